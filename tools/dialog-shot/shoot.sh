#!/usr/bin/env bash
# Screenshots of the DLL's four dialogs under Wine, as a user sees them, each opened by the
# real import on a sample file of this folder.
#
#   ./vorlane.sh shots [OUT-DIR]             installs what is missing, builds, then runs this
#   tools/dialog-shot/shoot.sh [OUT-DIR]     (default: build/dialog-shots)
#
# Each dialog runs in a Wine desktop window of its own (explorer /desktop draws the captions
# that a display without a window manager lacks), dialog-shot.exe checks the dialog and
# holds it open, and `import` takes the dialog's part of the display. Writes
# dialog-8000.png, dialog-8001.png, dialog-8003.png and dialog-8005.png, and prints what
# dialog-shot saw. The build is build/i686 (VORLANE_SHOT_BUILD); the Wine prefix is the
# runner's (VORLANE_WINE_PREFIX). Exit code 1 when a check failed or a picture is missing.
set -uo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../wine-run.sh
source "$HERE/../wine-run.sh"
BUILD=${VORLANE_SHOT_BUILD:-$BUILD_I686}
OUT=${1:-$ROOT/build/dialog-shots}
DESKTOP=1000x720
SHOT_TIMEOUT=60

wait_for() {  # file pid
    local i
    for i in $(seq 1 $((SHOT_TIMEOUT * 10))); do
        [ -f "$1" ] && return 0
        kill -0 "$2" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# The desktop window's place on the display.
desktop_origin() {
    xwininfo -root -tree 2>/dev/null | awk '/"shot - / { split($NF, a, "+"); print a[2], a[3]; exit }'
}

shoot() {  # kind template sample [column=name ...]
    local kind=$1 id=$2 sample=$3
    shift 3
    local state
    state=$(mktemp -d)
    [ $# = 0 ] || printf '%s\n' "$@" | iconv -f UTF-8 -t GBK >"$state/names"
    log "dialog $id ($kind) from $(basename "$sample")"
    wcp timeout $((SHOT_TIMEOUT + 30)) wine explorer "/desktop=shot,$DESKTOP" \
        "$(winpath "$BUILD/dialog-shot.exe")" "$(winpath "$BUILD/Vorlane.dll")" "$kind" \
        "$(winpath "$sample")" "$(winpath "$state")" >/dev/null 2>&1 &
    local pid=$!
    if wait_for "$state/ready" "$pid"; then
        local x y w h dx dy
        read -r x y w h <"$state/ready"
        read -r dx dy <<<"$(desktop_origin)"
        import -window root -crop "${w}x${h}+$((${dx:-0} + x))+$((${dy:-0} + y))" +repage \
            "$OUT/dialog-$id.png" || fail "screenshot of $id"
    fi
    touch "$state/done"
    wait "$pid"
    wineserver -w
    if [ -f "$state/result" ]; then
        iconv -f GBK -t UTF-8 -c "$state/result"
        if head -1 "$state/result" | grep -qx ok && [ -f "$OUT/dialog-$id.png" ]; then
            pass "dialog $id"
        else
            fail "dialog $id"
        fi
    else
        fail "dialog $id: no result"
    fi
    rm -rf "$state"
}

[ -f "$BUILD/Vorlane.dll" ] && [ -f "$BUILD/dialog-shot.exe" ] ||
    { echo "not built: $BUILD (./vorlane.sh shots builds it)" >&2; exit 1; }
for tool in import xwininfo; do
    command -v "$tool" >/dev/null ||
        { echo "needs $tool: ./vorlane.sh shots installs the packages (imagemagick, x11-utils, Wine)" >&2; exit 1; }
done
mkdir -p "$OUT"
rm -f "$OUT"/dialog-800[0135].png
lock_prefix
make_prefix || exit 1
start_xvfb || exit 1

S=$HERE/samples
shoot names 8000 "$S/gr.txt"
shoot curve 8001 "$S/curve.las"
shoot discrete 8003 "$S/discrete.txt"
shoot text 8005 "$S/tops.txt"  # a tops table: the header names its columns

echo
echo "dialogs: $PASSED passed, $FAILED failed"
[ "$FAILED" = 0 ]
