#!/usr/bin/env bash
# Runs the Windows builds under Wine in a private prefix and an Xvfb display of their own.
#
#   tools/wine-run.sh test   registers both DLLs, runs the Wine test host of each bitness and
#                            the script-host smoke tests, unregisters one bitness and runs the
#                            other's smoke tests (each way), checks the keys are gone; then
#                            registers both for the user alone and side by side with the
#                            machine's, unregistering each in turn
#   tools/wine-run.sh host i686|x86_64 [GTEST-OPTIONS...]
#                            registers that DLL and runs its Wine test host alone, with the
#                            options given (--gtest_filter=FaultSweep.* for one suite)
#   tools/wine-run.sh demo   registers the i686 DLL and imports the forward-text sample as a
#                            host would, printing each curve that Copy(n) put on the clipboard
#   tools/wine-run.sh bench RECORDS [NAME PROGRAM PATH ROWS]...
#                            the Wine benchmark rows of the i686 DLL (vorlane-bench rows
#                            wine lists them), on all processors and on one, appended to RECORDS
#                            (./vorlane.sh bench wine gives them their files)
#
# The builds are build/i686 and build/x86_64 (VORLANE_BUILD_I686, VORLANE_BUILD_X86_64), the
# prefix build/wine-prefix (VORLANE_WINE_PREFIX). Every Wine program runs with the Chinese
# ANSI code page (936). A crash ends its program at once: no debugger is started.
set -uo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)  # also when sourced (dialog-shot)
BUILD_I686=${VORLANE_BUILD_I686:-$ROOT/build/i686}
BUILD_X86_64=${VORLANE_BUILD_X86_64:-$ROOT/build/x86_64}
TEST_TIMEOUT=${VORLANE_WINE_TIMEOUT:-300}

export WINEPREFIX=${VORLANE_WINE_PREFIX:-$ROOT/build/wine-prefix}
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"

PASSED=0
FAILED=0
SKIPPED=0
XVFB_PID=

log() { printf '\n== %s\n' "$*"; }
pass() { PASSED=$((PASSED + 1)); printf 'ok: %s\n' "$*"; }
fail() { FAILED=$((FAILED + 1)); printf 'FAILED: %s\n' "$*"; }

# Every Wine program runs with the code page of the users' systems (936): Wine rewrites the
# prefix's font list whenever the code page changes, so one code page for all keeps it. The
# locale's UTF-8 is what Wine names the files on Linux in, so that a Windows name of any
# script (Korean, accented, emoji) can exist, as on the users' disks; under zh_CN.GBK only
# names code page 936 can spell could.
wcp() { env LC_ALL=zh_CN.UTF-8 "$@"; }
w() { wcp timeout "$TEST_TIMEOUT" wine "$@"; }
# The 64-bit loader: `wine` is the 32-bit one, which runs a program of system32 named by its
# path from syswow64 (the 32-bit script host), as Windows redirects a 32-bit caller.
WINE64=${VORLANE_WINE64:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
w64() { wcp timeout "$TEST_TIMEOUT" "$WINE64" "$@"; }
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" >/dev/null 2>&1 || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
}
trap cleanup EXIT

# One run at a time per prefix: runs that share it would share its wineserver and registry.
lock_prefix() {
    mkdir -p "$(dirname "$WINEPREFIX")"
    exec 9>"$WINEPREFIX.lock"
    flock 9
}

# The prefix locked and made, a display, and a wineserver that stays up between the commands.
start_wine() {
    lock_prefix
    make_prefix || exit 1
    start_xvfb || exit 1
    wineserver -p 30
}

start_xvfb() {
    local n
    for n in $(seq 90 190); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
        XVFB_PID=$!
        local i
        for i in $(seq 1 50); do
            if [ -e "/tmp/.X11-unix/X$n" ]; then
                export DISPLAY=":$n"
                return 0
            fi
            kill -0 "$XVFB_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill "$XVFB_PID" >/dev/null 2>&1 || true
        XVFB_PID=
    done
    echo "no display could be started" >&2
    return 1
}

# The prefix's settings, as a UTF-16 .reg file:
# - the dialogs' font (SimSun, "宋体") drawn with an installed Chinese font, for both registry
#   views, and the same font standing in for SimSun where Wine's own user-interface fonts
#   lead to it (message boxes: MS Shell Dlg -> SimSun), which a substitute alone does not
#   follow. The face is the "Sharp" one, with bitmaps for small sizes as SimSun has: at the
#   dialogs' 9 points (12 pixels) the outline face drops strokes (终止 reads 终上);
# - Wine's Marlett, which draws the caption buttons, where Wine has it but does not load it
#   (Debian's fonts-wine): without it the close box shows an "r";
# - windows left unmanaged, since there is no window manager on the display (a managed
#   window that closes waits 2 s for one).
DIALOG_FONT="WenQuanYi Zen Hei Sharp"
MARLETT=/usr/share/wine/fonts/marlett.ttf
import_prefix_settings() {
    local reg="$WINEPREFIX/vorlane-settings.reg" key
    {
        printf 'Windows Registry Editor Version 5.00\r\n\r\n'
        for key in 'Software' 'Software\Wow6432Node'; do
            printf '[HKEY_LOCAL_MACHINE\\%s\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\r\n' "$key"
            printf '"SimSun"="%s"\r\n"宋体"="%s"\r\n\r\n' "$DIALOG_FONT" "$DIALOG_FONT"
        done
        printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
        printf '"SimSun"="%s"\r\n"宋体"="%s"\r\n\r\n' "$DIALOG_FONT" "$DIALOG_FONT"
        if [ -f "$MARLETT" ]; then
            printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]\r\n'
            printf '"Marlett (TrueType)"="%s"\r\n\r\n' "$(winpath "$MARLETT" | sed 's/\\/\\\\/g')"
        fi
        printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n\r\n'
    } | iconv -f UTF-8 -t UTF-16 >"$reg"
    wcp wine regedit /S "$(winpath "$reg")"
}

# A prefix made before the 32-bit Wine was installed lacks syswow64: make it anew. The mark
# names the settings version, so a prefix of older settings gets the current ones.
SETTINGS_VERSION=3
make_prefix() {
    local mark="$WINEPREFIX/.vorlane-ready"
    if [ -f "$mark" ] && [ -d "$WINEPREFIX/drive_c/windows/syswow64" ]; then
        [ "$(cat "$mark")" = "$SETTINGS_VERSION" ] && return 0
        import_prefix_settings || { echo "prefix settings not imported" >&2; return 1; }
        wineserver -w
        echo "$SETTINGS_VERSION" >"$mark"
        return 0
    fi
    log "making the Wine prefix $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    wcp wineboot -i >/dev/null 2>&1 || { echo "wineboot failed" >&2; return 1; }
    [ -d "$WINEPREFIX/drive_c/windows/syswow64" ] || { echo "the prefix has no 32-bit part" >&2; return 1; }
    import_prefix_settings || { echo "prefix settings not imported" >&2; return 1; }
    wineserver -w
    echo "$SETTINGS_VERSION" >"$mark"
}

register() {  # build-dir label [regsvr32 options...]: for the machine, or as the options say
    local dir=$1 label=$2
    shift 2
    if w regsvr32 /s "$@" "$(winpath "$dir/Vorlane.dll")"; then
        pass "regsvr32 $* $label"
    else
        fail "regsvr32 $* $label (exit $?)"
    fi
}

unregister() {  # build-dir label [regsvr32 options...]
    local dir=$1 label=$2
    shift 2
    register "$dir" "$label" /u "$@"
}

# The user's registration: DllInstall with "user" alone, as a user without administrator
# rights registers.
USER_OPTIONS=(/n /i:user)

CLASS_KEYS=('Vorlane.CurveData' 'Vorlane.CoreData' 'CLSID\{E6B6A573-E8F4-47E2-A359-F2796454DC01}\InprocServer32')

# How many of CLASS_KEYS the hive's classes hold, in either view.
count_keys() {  # hive (HKLM or HKCU)
    local n=0 key view
    for key in "${CLASS_KEYS[@]}"; do
        for view in /reg:64 /reg:32; do
            wcp wine reg query "$1\\Software\\Classes\\$key" "$view" >/dev/null 2>&1 && { n=$((n + 1)); break; }
        done
    done
    echo "$n"
}

expect_keys() {  # hive present|absent what
    local n
    n=$(count_keys "$1")
    if { [ "$2" = present ] && [ "$n" = "${#CLASS_KEYS[@]}" ]; } || { [ "$2" = absent ] && [ "$n" = 0 ]; }; then
        pass "$3"
    else
        fail "$3 ($n of ${#CLASS_KEYS[@]} keys in $1)"
    fi
}

# The ProgIDs and both views of the CLSID keys are gone after unregistration, from both hives.
check_unregistered() {
    expect_keys HKLM absent "the machine's registration removed"
    expect_keys HKCU absent "the user's registration removed"
}

# Whether the system finds the user's classes under HKEY_CLASSES_ROOT, as Windows does (it
# merges HKCU\Software\Classes into it); Wine 8 does not, and a script host there cannot
# create an object that only the user's registration names.
user_classes_merged() {
    wcp wine reg query 'HKCR\Vorlane.CurveData' >/dev/null 2>&1
}

# Registration for the user alone, then side by side with the machine's: each written to its
# own hive, and unregistering one leaves the other working.
test_user_registration() {
    log "registration for the user alone"
    register "$BUILD_I686" i686 "${USER_OPTIONS[@]}"
    register "$BUILD_X86_64" x86_64 "${USER_OPTIONS[@]}"
    expect_keys HKCU present "the user's classes written"
    expect_keys HKLM absent "nothing written for the machine"
    if user_classes_merged; then
        run_smoke i686 "i686 registered for the user"
        run_smoke x86_64 "x86_64 registered for the user"
    else
        SKIPPED=$((SKIPPED + 1))
        echo "skipped: script hosts on the user's registration alone (this Wine does not merge HKCU\\Software\\Classes into HKEY_CLASSES_ROOT)"
    fi

    log "the user's and the machine's registration side by side"
    register "$BUILD_I686" i686
    register "$BUILD_X86_64" x86_64
    unregister "$BUILD_I686" i686 "${USER_OPTIONS[@]}"
    unregister "$BUILD_X86_64" x86_64 "${USER_OPTIONS[@]}"
    expect_keys HKCU absent "the user's registration removed"
    expect_keys HKLM present "the machine's registration left whole"
    run_smoke i686 "i686 after unregistering the user's"
    run_smoke x86_64 "x86_64 after unregistering the user's"
    register "$BUILD_I686" i686 "${USER_OPTIONS[@]}"
    register "$BUILD_X86_64" x86_64 "${USER_OPTIONS[@]}"
    unregister "$BUILD_I686" i686
    unregister "$BUILD_X86_64" x86_64
    expect_keys HKLM absent "the machine's registration removed"
    expect_keys HKCU present "the user's registration left whole"
    if user_classes_merged; then
        run_smoke x86_64 "x86_64 after unregistering the machine's"
    fi
    unregister "$BUILD_I686" i686 "${USER_OPTIONS[@]}"
    unregister "$BUILD_X86_64" x86_64 "${USER_OPTIONS[@]}"
    check_unregistered
}

run_test_host() {  # build-dir label [gtest options...]
    local out="$1/wine-tests.log" dir=$1 label=$2
    shift 2
    log "Wine test host, $label"
    w "$dir/vorlane_wine_tests.exe" "$@" 2>&1 | tee "$out"
    local rc=${PIPESTATUS[0]}
    local passed failed skipped
    passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) test.*/\1/p' "$out" | tail -1)
    failed=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) test.*/\1/p' "$out" | tail -1)
    skipped=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) test.*/\1/p' "$out" | tail -1)
    PASSED=$((PASSED + ${passed:-0}))
    FAILED=$((FAILED + ${failed:-0}))
    SKIPPED=$((SKIPPED + ${skipped:-0}))
    if [ "$rc" != 0 ] && [ -z "$failed" ]; then
        fail "the $label test host ended with exit code $rc"  # a crash or a time-out
    fi
    echo "$label: ${passed:-0} passed, ${failed:-0} failed, ${skipped:-0} skipped"
}

# Each script passes when it exits 0 and its last line says it got to the end (the script
# host also exits 0 on a script error, such as an object it could not create).
run_smoke() {  # i686|x86_64 label: the script host of that bitness
    local sample script out last rc
    sample=$(winpath "$ROOT/samples/forward.txt")
    for script in smoke.vbs smoke.js example.vbs; do
        if [ "$1" = x86_64 ]; then
            out=$(w64 'C:\windows\system32\cscript.exe' //nologo "$(winpath "$ROOT/tests/script/$script")" "$sample" 2>&1)
        else
            out=$(w 'C:\windows\syswow64\cscript.exe' //nologo "$(winpath "$ROOT/tests/script/$script")" "$sample" 2>&1)
        fi
        rc=$?
        printf '%s\n' "$out"
        last=$(printf '%s\n' "$out" | tr -d '\r' | sed '/^$/d' | tail -1)
        if [ $rc = 0 ] && { [ "$last" = "all checks passed" ] || [ "$last" = "3 curves imported" ]; }; then
            pass "cscript $script $2"
        else
            fail "cscript $script $2"
        fi
    done
}

cmd_test() {
    local b
    for b in "$BUILD_I686" "$BUILD_X86_64"; do
        [ -f "$b/Vorlane.dll" ] && [ -f "$b/vorlane_wine_tests.exe" ] || { echo "not built: $b" >&2; exit 1; }
    done
    start_wine

    log "registering both DLLs"
    register "$BUILD_I686" i686
    register "$BUILD_X86_64" x86_64

    run_test_host "$BUILD_I686" i686
    run_test_host "$BUILD_X86_64" x86_64

    log "smoke tests through Wine's script host"
    run_smoke i686 i686
    run_smoke x86_64 x86_64

    log "unregistering one bitness leaves the other working"
    unregister "$BUILD_X86_64" x86_64
    run_smoke i686 "i686 after unregistering x86_64"
    register "$BUILD_X86_64" x86_64
    unregister "$BUILD_I686" i686
    run_smoke x86_64 "x86_64 after unregistering i686"
    unregister "$BUILD_X86_64" x86_64
    check_unregistered

    test_user_registration

    echo
    echo "wine: $PASSED passed, $FAILED failed, $SKIPPED skipped"
    [ "$FAILED" = 0 ]
}

cmd_host() {  # i686|x86_64 [gtest options...]
    local b
    case "${1:-}" in
        i686) b=$BUILD_I686 ;;
        x86_64) b=$BUILD_X86_64 ;;
        *) echo "usage: $0 host i686|x86_64 [gtest options...]" >&2; exit 2 ;;
    esac
    local label=$1
    shift
    [ -f "$b/Vorlane.dll" ] && [ -f "$b/vorlane_wine_tests.exe" ] || { echo "not built: $b" >&2; exit 1; }
    start_wine
    register "$b" "$label"
    run_test_host "$b" "$label" "$@"
    unregister "$b" "$label"
    [ "$FAILED" = 0 ]
}

cmd_demo() {
    local b=$BUILD_I686
    [ -f "$b/Vorlane.dll" ] && [ -f "$b/vorlane-cli.exe" ] || { echo "not built: $b" >&2; exit 1; }
    start_wine
    w regsvr32 /s "$(winpath "$b/Vorlane.dll")" || { echo "regsvr32 failed" >&2; exit 1; }
    local out="$b/demo-clipboard.txt"
    rm -f "$out"
    log "a host imports samples/forward.txt (i686 DLL under Wine)"
    w 'C:\windows\syswow64\cscript.exe' //nologo "$(winpath "$ROOT/tests/script/demo.vbs")" \
        "$(winpath "$ROOT/samples/forward.txt")" "$(winpath "$b/vorlane-cli.exe")" "$(winpath "$out")"
    local rc=$?
    log "what each Copy(n) put on the clipboard, decoded"
    [ -f "$out" ] && cat "$out"
    return $rc
}

# The Wine benchmarks of the i686 DLL, each row on every processor and on one: the rows
# given as "name program path records" after the records file (vorlane-bench rows wine),
# run by the benchmark host, or by the bare clipboard program with the block sizes of the
# row run before it (the sequence's two, a plain loader's two and its raw text's). Records
# are appended to the given file.
cmd_bench() {  # records [name program path records]...
    local records=$1 b=$BUILD_I686 line cpus sizes
    shift
    [ -f "$b/Vorlane.dll" ] && [ -f "$b/vorlane-bench-host.exe" ] && [ -f "$b/clipboard-cost.exe" ] ||
        { echo "not built: $b" >&2; exit 1; }
    start_wine
    w regsvr32 /s "$(winpath "$b/Vorlane.dll")" || { echo "regsvr32 failed" >&2; exit 1; }
    local -A blocks=()  # the block sizes of the last row that gave them, by processors
    local format text raw
    while [ $# -ge 4 ]; do
        for cpus in all 1; do
            if [ "$2" = clipboard ]; then
                [ -n "${blocks[$cpus]:-}" ] || continue
                read -r format text raw <<<"${blocks[$cpus]}"
                # shellcheck disable=SC2086
                w "$b/clipboard-cost.exe" "$1" "$format" "$text" "$(stat -c %s "$3")" "$cpus" $raw |
                    tr -d '\r' | tee -a "$records"
                continue
            fi
            line=$(w "$b/vorlane-bench-host.exe" "$1" "$(winpath "$3")" "$4" "$cpus" | tr -d '\r')
            printf '%s\n' "$line" | tee -a "$records"
            sizes=$(printf '%s\n' "$line" | sed -n 's/.*blocks \([0-9]*\) \([0-9]*\)\( [0-9]*\)\{0,1\}.*/\1 \2\3/p')
            [ -n "$sizes" ] && blocks[$cpus]=$sizes
        done
        shift 4
    done
    w regsvr32 /u /s "$(winpath "$b/Vorlane.dll")"
}

# Sourced (tools/dialog-shot/shoot.sh), the runner only lends its functions.
[ "${BASH_SOURCE[0]}" = "$0" ] || return 0

case "${1:-}" in
    test) cmd_test ;;
    host) shift; cmd_host "$@" ;;
    demo) cmd_demo ;;
    bench) shift; cmd_bench "$@" ;;
    *) echo "usage: $0 test|host i686|x86_64 [gtest options...]|demo|bench RECORDS [NAME PROGRAM PATH ROWS]..." >&2; exit 2 ;;
esac
