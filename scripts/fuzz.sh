#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each one for a bounded
# time from its seed corpus in fuzz/<target>/corpus. A crash fails the run; the input that
# caused it is left in fuzz-crashes/<target>/ of the build folder, to be fixed and kept as a
# regression case in fuzz/<target>/regressions (replayed by the normal tests).
# FUZZ_SECONDS (default 45) is the time per target; FUZZ_TARGETS picks targets; FUZZ_CXX the
# compiler (clang++).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-45}
targets=${FUZZ_TARGETS:-settings_file backup_check language_listing mail_record backup_cipher}
"$root/scripts/install-deps.sh"
CXX=${FUZZ_CXX:-clang++} cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHARRIER_FUZZ=ON >/dev/null
fuzzers=()
for t in $targets; do fuzzers+=("fuzz_$t"); done
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${fuzzers[@]}"

export ASAN_OPTIONS="detect_odr_violation=0:detect_leaks=1:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$build/no-session-bus"
status=0
for t in $targets; do
    work="$build/fuzz-work/$t"
    crashes="$build/fuzz-crashes/$t"
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/home" "$crashes"
    echo "fuzz: $t for ${seconds}s"
    # Qt 5.15's JSON parser leaks on malformed input, and its frames (built without frame
    # pointers) hide from the quick unwinder what tests/lsan.supp would need to see: where
    # JSON is read, leaks are left to the replay tests of the sanitizer build, which unwind
    # fully.
    leaks=1
    case $t in settings_file | backup_check) leaks=0 ;; esac
    # An encrypted stream of more than one chunk is over 128 KiB.
    max_len=65536
    case $t in backup_cipher) max_len=200000 ;; esac
    # New inputs go to the work corpus; the seeds in the repository stay as they are.
    if ! ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=$leaks" HARRIER_DESK_HOME="$work/home" "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -detect_leaks=$leaks \
            -rss_limit_mb=4096 -max_len=$max_len -print_final_stats=1 -artifact_prefix="$crashes/" \
            "$work/corpus" "$root/fuzz/$t/corpus" 2>"$work/log"; then
        tail -n 60 "$work/log" >&2
        echo "fuzz: $t failed; the input is in $crashes" >&2
        status=1
    else
        grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$work/log" | tail -n 2 || true
    fi
done
exit $status
