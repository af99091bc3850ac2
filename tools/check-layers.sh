#!/usr/bin/env bash
# Checks that includes point down the layers only, that above the seam no source names a
# Windows header or tests _WIN32, that each back end includes only platform/ (never the other
# back end), and that the native tests include nothing of the server or the Windows back end.
# Prints each offending line; fails when there is one. tools/check-layers-test.sh breaks each
# rule on purpose and sees it fail.
#
#   tools/check-layers.sh [root]     (root: the repository, by default this script's parent)
set -uo pipefail
ROOT=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$ROOT" || exit 2

# A layer and the folders of src/ its files may include from (its own among them).
LAYERS=(
    "platform:platform"
    "text:platform text"
    "kit:platform text kit"
    "grid:platform text kit grid"
    "dialogs:platform text kit grid dialogs"
    "automation:platform text kit grid dialogs automation"
    "server:platform text kit grid dialogs automation server"
)
# Headers of the Windows SDK, by name.
WINDOWS_HEADERS='#[[:space:]]*include[[:space:]]*<(windows|winbase|winuser|winreg|winsock2|ole2|oleauto|oaidl|objbase|unknwn|commctrl|olectl|shellapi)\.h>'

bad=0
report() { printf '%s\n' "$1"; bad=1; }

for entry in "${LAYERS[@]}"; do
    layer=${entry%%:*}
    allowed=" ${entry#*:} "
    # the back ends below platform/ are checked on their own
    while IFS= read -r hit; do
        report "upward include: $hit"
    done < <(grep -rnE '^#[[:space:]]*include[[:space:]]*"[^/"]+/' "src/$layer" --include='*.h' --include='*.cpp' \
                 --exclude-dir=headless --exclude-dir=win32 |
             awk -v allowed="$allowed" '{
                 folder = $0; sub(/^[^"]*"/, "", folder); sub(/\/.*/, "", folder)
                 if (index(allowed, " " folder " ") == 0) print
             }')
done

# Only the server and the Windows back end reach into the back ends' folders.
while IFS= read -r hit; do
    report "back-end include above the seam: $hit"
done < <(grep -rnE '#[[:space:]]*include[[:space:]]*"platform/(headless|win32)/' src --include='*.h' --include='*.cpp' \
             | grep -vE '^src/(server|platform/win32|platform/headless)/')

# Windows headers and _WIN32: only the server, the Windows back end, the Wine tests and tools.
while IFS= read -r hit; do
    report "Windows above the seam: $hit"
done < <(grep -rnE "$WINDOWS_HEADERS|_WIN32" src tests/unit tests/scenarios tests/native \
             --include='*.h' --include='*.cpp' | grep -vE '^src/(server|platform/win32)/')

# The back ends: each includes only platform/ (its own folder among it) and the system.
for backend in headless win32; do
    other=headless
    [ "$backend" = headless ] && other=win32
    while IFS= read -r hit; do
        report "back end above platform/: $hit"
    done < <(grep -rnE '^#[[:space:]]*include[[:space:]]*"' "src/platform/$backend" --include='*.h' --include='*.cpp' |
                 grep -vE '#[[:space:]]*include[[:space:]]*"platform/')
    while IFS= read -r hit; do
        report "back end includes the other back end: $hit"
    done < <(grep -rnE "^#[[:space:]]*include[[:space:]]*\"platform/$other/" "src/platform/$backend" --include='*.h' --include='*.cpp')
done

# The native tests (and the scenarios, which the Wine host runs too) reach the server only
# through the automation layer, and no Windows back end at all.
while IFS= read -r hit; do
    report "server or Windows back end in the native tests: $hit"
done < <(grep -rnE '^#[[:space:]]*include[[:space:]]*"(server|platform/win32)/' tests/unit tests/scenarios tests/native \
             --include='*.h' --include='*.cpp')

[ "$bad" = 0 ] && echo "layers: every include points down"
exit "$bad"
