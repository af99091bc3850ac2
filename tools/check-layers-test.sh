#!/usr/bin/env bash
# Tries each rule of tools/check-layers.sh: a copy of the sources passes it, and the copy with
# one offending line added fails it with that rule's message, for every rule.
#
#   tools/check-layers-test.sh [root]     (root: the repository, by default this script's parent)
set -uo pipefail
ROOT=${1:-$(cd "$(dirname "$0")/.." && pwd)}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vorlane-layers-XXXXXX")
trap 'rm -rf "$WORK"' EXIT

failed=0
copy() {  # a fresh copy of the sources the check reads
    rm -rf "$WORK/tree"
    mkdir -p "$WORK/tree"
    cp -r "$ROOT/src" "$ROOT/tests" "$WORK/tree/"
}

# file (made when missing), line added to it, part of the message the check must give
CASES=(
    "src/text/Bytes.h|#include \"kit/KitBlock.h\"|upward include"
    "src/grid/CellIndex.cpp|#include \"automation/RawText.h\"|upward include"
    "src/kit/KitBlock.cpp|#include \"platform/headless/Headless.h\"|back-end include above the seam"
    "src/grid/CellIndex.cpp|#include <windows.h>|Windows above the seam"
    "tests/unit/GridTest.cpp|#ifdef _WIN32|Windows above the seam"
    "src/platform/win32/Win32File.cpp|#include \"automation/RawText.h\"|back end above platform/"
    "src/platform/headless/HeadlessSys.cpp|#include \"dialogs/CPasteDialog.h\"|back end above platform/"
    "src/platform/headless/HeadlessSys.cpp|#include \"platform/win32/UniqueHandle.h\"|back end includes the other back end"
    "src/platform/win32/Win32File.cpp|#include \"platform/headless/Headless.h\"|back end includes the other back end"
    "tests/unit/GridTest.cpp|#include \"server/ServerClasses.h\"|server or Windows back end in the native tests"
    "tests/native/NativeHost.cpp|#include \"platform/win32/UniqueHandle.h\"|server or Windows back end in the native tests"
    "tests/scenarios/Scenario.h|#include \"server/DispatchObject.h\"|server or Windows back end in the native tests"
)

copy
if ! out=$("$ROOT/tools/check-layers.sh" "$WORK/tree" 2>&1); then
    echo "FAILED: the sources as they are: $out"
    failed=1
fi
for c in "${CASES[@]}"; do
    IFS='|' read -r file line message <<<"$c"
    copy
    printf '%s\n' "$line" >>"$WORK/tree/$file"
    if out=$("$ROOT/tools/check-layers.sh" "$WORK/tree" 2>&1); then
        echo "FAILED: $file with '$line' passes the check"
        failed=1
    elif ! grep -qF "$message: $file:" <<<"$out"; then
        echo "FAILED: $file with '$line' fails, but not as \"$message\": $out"
        failed=1
    else
        echo "ok: $message ($file)"
    fi
done
exit "$failed"
