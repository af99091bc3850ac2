#!/usr/bin/env bash
# Vorlane's one script: `demo` runs an import as a host would, `test` runs every test
# (`test native`: the native build and its tests alone), `fuzz` runs the fuzz targets longer,
# `bench` runs the benchmarks (natively and under Wine) and prints their table, `shots`
# takes the screenshots of the dialogs (tools/dialog-shot).
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
JOBS=$(nproc 2>/dev/null || echo 2)

NATIVE_PACKAGES="cmake ninja-build g++ googletest libgtest-dev libgmock-dev"
CROSS_PACKAGES="g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 binutils-mingw-w64-x86-64"
WINE_PACKAGES="wine64 wine32:i386 xvfb x11-utils fonts-wqy-zenhei locales"
SHOT_PACKAGES="imagemagick"  # its `import` takes the screenshots; only the dialog screenshots need it

log() { printf '\n== %s\n' "$*"; }

# Installs the Debian packages that are missing (of the lists given; all by default), when
# running as root on Debian.
install_missing() {
    local missing=()
    for p in ${*:-$NATIVE_PACKAGES $CROSS_PACKAGES $WINE_PACKAGES}; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" != 0 ] || ! command -v apt-get >/dev/null; then
        echo "missing packages (install them as root): ${missing[*]}" >&2
        return 1
    fi
    log "installing ${missing[*]}"
    dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

# The users' locales: zh_CN.GBK, and zh_CN.UTF-8, which the Wine runs use (code page 936 for
# the user interface, while Wine keeps the file names on Linux in UTF-8, so that a Windows
# file name of any script can exist, as on the users' disks): generated when the system lacks
# them.
ensure_locale() {
    local charset name
    for charset in GBK UTF-8; do
        name="zh_CN.$charset"
        locale -a 2>/dev/null | grep -qix "zh_CN.$(echo "$charset" | tr -d - | tr 'A-Z' 'a-z')" && continue
        if [ "$(id -u)" != 0 ]; then
            echo "the locale $name is missing (as root: localedef -i zh_CN -f $charset $name)" >&2
            return 1
        fi
        log "generating the locale $name"
        localedef -i zh_CN -f "$charset" "$name"
    done
}

configure() {  # dir [cmake args...]
    local dir=$1; shift
    cmake -S "$ROOT" -B "$ROOT/build/$dir" -G Ninja "$@" >/dev/null
}

build() {  # dir [targets...]
    local dir=$1; shift
    cmake --build "$ROOT/build/$dir" -j "$JOBS" ${1:+--target "$@"}
}

build_native() {
    configure native -DCMAKE_BUILD_TYPE=RelWithDebInfo
    build native
}

build_sanitized() {
    configure sanitize -DCMAKE_BUILD_TYPE=Debug -DVORLANE_SANITIZE=ON
    build sanitize
}

# clang and the libFuzzer runtime of its version.
install_fuzz_tools() {
    install_missing clang
    install_missing "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
}

build_fuzz() {
    install_fuzz_tools
    CC=clang CXX=clang++ configure fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLANE_FUZZ=ON
    build fuzz
}

build_windows() {  # arch
    configure "$1" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-$1-w64-mingw32.cmake"
    build "$1"
}

run_ctest() {  # dir label
    log "$2 tests"
    ctest --test-dir "$ROOT/build/$1" --output-on-failure -j "$JOBS" --timeout 300
}

# The native tests come first, as soon as their build is done.
cmd_test() {
    case "${1:-}" in
        native)
            install_missing "$NATIVE_PACKAGES"
            log "building native"
            build_native
            run_ctest native "native"
            return ;;
        "") ;;
        *) echo "usage: $0 test [native]" >&2; exit 2 ;;
    esac
    install_missing
    ensure_locale
    log "building native"
    build_native
    run_ctest native "native"
    log "building sanitized, fuzz, i686 and x86_64"
    build_sanitized
    build_fuzz
    build_windows i686
    build_windows x86_64
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_ctest sanitize "AddressSanitizer and UndefinedBehaviorSanitizer"
    run_ctest fuzz "fuzz targets (short runs)"
    log "Windows DLL under Wine"
    "$ROOT/tools/wine-run.sh" test
}

cmd_demo() {
    install_missing
    ensure_locale
    build_windows i686
    "$ROOT/tools/wine-run.sh" demo
}

# The dialogs' screenshots (tools/dialog-shot/shoot.sh) of the i686 DLL under Wine.
cmd_shots() {  # [out-dir]
    install_missing
    install_missing "$SHOT_PACKAGES"
    ensure_locale
    build_windows i686
    "$ROOT/tools/dialog-shot/shoot.sh" "$@"
}

# Every fuzz target at once for the given seconds. Each grows its corpus in build/fuzz/work;
# an input that breaks a property lands in fuzz/corpus/<target>/, which the tests replay.
cmd_fuzz() {
    local seconds=${1:-60} failed=() pids=() names=()
    case "$seconds" in *[!0-9]*|"") echo "usage: $0 fuzz [seconds]" >&2; exit 2 ;; esac
    build_fuzz
    local seeds=("$ROOT/samples")
    [ -d "$ROOT/../shared/testdata" ] && seeds+=("$ROOT/../shared/testdata")
    log "fuzzing for ${seconds}s"
    for exe in "$ROOT"/build/fuzz/fuzz-*; do
        local name=${exe##*/fuzz-} work="$ROOT/build/fuzz/work/${exe##*/fuzz-}"
        mkdir -p "$work" "$ROOT/fuzz/corpus/$name"
        "$exe" -max_total_time="$seconds" -max_len=65536 -timeout=20 -print_final_stats=1 \
            -artifact_prefix="$ROOT/fuzz/corpus/$name/" "$work" "$ROOT/fuzz/corpus/$name" "${seeds[@]}" \
            >"$work.log" 2>&1 &
        pids+=($!); names+=("$name")
    done
    for i in "${!pids[@]}"; do
        if wait "${pids[$i]}"; then
            echo "ok: ${names[$i]} ($(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$ROOT/build/fuzz/work/${names[$i]}.log" | grep -o '[0-9]*$') runs)"
        else
            failed+=("${names[$i]}")
            echo "FAILED: ${names[$i]} (build/fuzz/work/${names[$i]}.log; the input is in fuzz/corpus/${names[$i]}/)"
        fi
    done
    [ ${#failed[@]} -eq 0 ]
}

# The benchmark files: generated once into build/bench (a million rows; the 1 GB and 1.1 GB
# files for the 32-bit host only when Wine runs), again when their generator changed.
bench_file() {  # kind [records] -> prints "path records"
    local dir="$ROOT/build/bench" kind=$1 records=${2:-}
    local path="$dir/$kind${records:+-$records}.txt"
    mkdir -p "$dir"
    if [ ! -f "$path.meta" ] || [ ! -f "$path" ] || [ "$ROOT/bench/BenchFiles.cpp" -nt "$path.meta" ]; then
        "$ROOT/build/native/vorlane-bench" file "$kind" "$path" $records >"$path.meta" || return 1
    fi
    printf '%s %s\n' "$path" "$(cut -d' ' -f2 "$path.meta")"
}

# The rows of a host as the benchmark program lists them (name, program, file kind,
# records), each with the path and records of its generated file: "name program path records".
bench_rows() {  # native|wine
    local name program kind records path n
    "$ROOT/build/native/vorlane-bench" rows "$1" | while read -r name program kind records; do
        [ "$records" = 0 ] && records=
        read -r path n < <(bench_file "$kind" $records)
        printf '%s %s %s %s\n' "$name" "$program" "$path" "$n"
    done
}

# One round of the native rows, each in a process of its own, on every processor and on
# one, appended to the records.
bench_native_round() {  # records
    local records=$1 bench="$ROOT/build/native/vorlane-bench" name program path n cpus
    while read -r name program path n; do
        for cpus in all 1; do
            "$bench" run "$name" "$path" "$n" "$cpus" | tee -a "$records" || true
        done
    done < <(bench_rows native)
}

# One round of the Wine rows, appended to the records.
bench_wine_round() {  # records
    local rows
    mapfile -t rows < <(bench_rows wine)
    # shellcheck disable=SC2086
    "$ROOT/tools/wine-run.sh" bench "$1" ${rows[*]} || true
}

# Every row runs BENCH_ROUNDS times (3 unless set), a round of all rows after another, so
# that a moment of load on a shared machine does not decide a row; the table keeps each
# row's fastest run beside every round's and its largest peak, fails a row any run of which
# failed, and fails the command when a row fails or misses its target.
cmd_bench() {  # [native|wine]
    local what=${1:-all} records="$ROOT/build/bench/records.tsv" rounds=${BENCH_ROUNDS:-3} round
    if [ "$what" = native ]; then
        install_missing "$NATIVE_PACKAGES"  # the native rows need no Wine and no cross compilers
    else
        install_missing
    fi
    build_native
    [ "$what" = native ] || build_windows i686
    mkdir -p "$ROOT/build/bench"
    : >"$records"
    for round in $(seq "$rounds"); do
        if [ "$what" != wine ]; then
            log "native benchmarks, round $round of $rounds (one process a row)"
            bench_native_round "$records"
        fi
        if [ "$what" != native ]; then
            log "Wine benchmarks, round $round of $rounds (i686 DLL through COM)"
            bench_wine_round "$records"
        fi
    done
    log "benchmark table"
    "$ROOT/build/native/vorlane-bench" table <"$records"
}

case "${1:-}" in
    test) shift; cmd_test "$@" ;;
    demo) cmd_demo ;;
    bench) shift; cmd_bench "$@" ;;
    fuzz) shift; cmd_fuzz "$@" ;;
    shots) shift; cmd_shots "$@" ;;
    *) echo "usage: $0 demo|test [native]|bench [native|wine]|fuzz [seconds]|shots [out-dir]" >&2; exit 2 ;;
esac
