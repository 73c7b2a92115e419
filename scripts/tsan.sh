#!/usr/bin/env bash
# Builds the tests whose work crosses threads with ThreadSanitizer and runs them. A race
# reported in our code fails the run; races inside the libraries listed in tests/tsan.supp
# are theirs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-tsan}
# The mail result racing the page, the mail library, the language import, backup and
# restore, the logic service the recorder worker talks to and the daily device-time check.
# tst_QCloseRSBOX (the recorder worker, a QThread) is not among them yet: its tests check the
# worker's end with QThread::isRunning()/wait(), whose hand-off lies inside QtCore where the
# sanitizer cannot see it, so every access of the ended worker is reported against the main
# thread's next use of that memory. TSAN_TESTS=tst_QCloseRSBOX runs it.
tests=${TSAN_TESTS:-'^(tst_QSystemMailBlock|tst_QSystemMailTest|tst_NetApp|tst_NetAppShutdown|tst_LanguagePackageImport|tst_QRestoreAndBackup|tst_BackupVersions|tst_AutoBackupScheduler|tst_BackupShell|tst_DeviceTimeCheckScheduler|tst_KestrelLogicService)$'}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHARRIER_TSAN=ON \
    -DHARRIER_BUILD_BENCH=OFF >/dev/null
# Each test's target carries its name; build only those. The listing also names the step that
# clears the test homes, which has none.
mapfile -t names < <(ctest --test-dir "$build" -N -R "$tests" | sed -n 's/^ *Test *#[0-9]*: *//p' | grep -E "$tests")
if [ ${#names[@]} -eq 0 ]; then
    echo "tsan: no test matches $tests" >&2
    exit 1
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${names[@]}" harrier_tsan_qt_sync
# Qt's locks, made visible to the sanitizer (tests/TsanQtSync.cpp).
export LD_PRELOAD="$build/tests/libharrier_tsan_qt_sync.so${LD_PRELOAD:+:$LD_PRELOAD}"
export QT_QPA_PLATFORM=offscreen
# Qt is not built with the sanitizer: its loads and stores are never seen, but its libc calls
# (memcpy, memmove on its posted-event lists) are, without the inline locks that guard them.
# ignore_noninstrumented_modules leaves libc calls from unbuilt code unchecked; with GCC's
# runtime on Linux that is every module's, ours too. Our own loads, stores and locks are seen.
export TSAN_OPTIONS="suppressions=$root/tests/tsan.supp ignore_noninstrumented_modules=1 halt_on_error=0 exitcode=66 second_deadlock_stack=1 report_signal_unsafe=0 ${TSAN_OPTIONS:-}"
ctest --test-dir "$build" --output-on-failure -j "${JOBS:-$(nproc)}" -R "$tests"
