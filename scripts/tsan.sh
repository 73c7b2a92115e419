#!/usr/bin/env bash
# Builds the tests whose work crosses threads with ThreadSanitizer and runs them. A race
# reported in our code fails the run; races inside the libraries listed in tests/tsan.supp
# are theirs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-tsan}
# The mail result racing the page, the mail library, the language import, backup and
# restore, the local recorder worker and the daily device-time check.
tests=${TSAN_TESTS:-'^(tst_QSystemMailBlock|tst_QSystemMailTest|tst_NetApp|tst_NetAppShutdown|tst_LanguagePackageImport|tst_QRestoreAndBackup|tst_AutoBackupScheduler|tst_BackupShell|tst_DeviceTimeCheckScheduler|tst_QCloseRSBOX|tst_KestrelLogicService)$'}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHARRIER_TSAN=ON \
    -DHARRIER_BUILD_BENCH=OFF >/dev/null
# Each test's target carries its name; build only those.
mapfile -t names < <(ctest --test-dir "$build" -N -R "$tests" | sed -n 's/^ *Test *#[0-9]*: *//p')
if [ ${#names[@]} -eq 0 ]; then
    echo "tsan: no test matches $tests" >&2
    exit 1
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${names[@]}" harrier_tsan_qt_sync
# Qt's locks, made visible to the sanitizer (tests/TsanQtSync.cpp).
export LD_PRELOAD="$build/tests/libharrier_tsan_qt_sync.so${LD_PRELOAD:+:$LD_PRELOAD}"
export QT_QPA_PLATFORM=offscreen
export TSAN_OPTIONS="suppressions=$root/tests/tsan.supp halt_on_error=0 exitcode=66 second_deadlock_stack=1 report_signal_unsafe=0 ${TSAN_OPTIONS:-}"
ctest --test-dir "$build" --output-on-failure -j "${JOBS:-$(nproc)}" -R "$tests"
