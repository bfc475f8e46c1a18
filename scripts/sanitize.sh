#!/usr/bin/env bash
# Builds the tests with sanitizers into a build folder of their own and runs them:
#   scripts/sanitize.sh address   ASan + UBSan (LeakSanitizer included) in build-asan/
#   scripts/sanitize.sh thread    TSan in build-tsan/
# Further arguments go to ctest (e.g. -R StateChunk). KW_JOBS sets the parallel jobs (default 4).
# Too slow for CI; run it before changes to threads, state loading or memory handling.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

kind=${1:-}
case "$kind" in
    address) build=build-asan ;;
    thread)  build=build-tsan ;;
    *) echo "usage: scripts/sanitize.sh address|thread [ctest arguments...]" >&2; exit 2 ;;
esac
shift
jobs=${KW_JOBS:-4}

# The same options for the test discovery that runs during the build and for the tests.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$repo/scripts/ubsan.supp"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:history_size=4"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKW_SANITIZE="$kind" -DKW_BUILD_BENCH=OFF
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
