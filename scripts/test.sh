#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and runs every test,
# then builds the thread tests (dispatcher queue, simulated ad networks) under
# ThreadSanitizer and runs them, the fuzz targets, and last the browser test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=${JOBS:-$(nproc)}  # JOBS limits parallel compiles on a shared machine
cmake -S . -B build-asan -DTOWN_SANITIZE=ON -DTOWN_BENCH=OFF -DTOWN_BROWSER_TEST=ON -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" >/dev/null
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir build-asan -j"$jobs" --output-on-failure -LE browser "$@"
cmake -S . -B build-tsan -DTOWN_TSAN=ON -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" >/dev/null
cmake --build build-tsan -j"$jobs" --target tsan_tests
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
ctest --test-dir build-tsan -j"$jobs" --output-on-failure "$@"

# The fuzz targets (tests/fuzz) in their own clang tree, each for a fixed number of inputs;
# only when the run is not narrowed to some tests.
if [ $# -eq 0 ]; then
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -DTOWN_FUZZ=ON -DTOWN_TESTS=OFF \
          -DTOWN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" >/dev/null
    cmake --build build-fuzz -j"$jobs"
    ctest --test-dir build-fuzz -j"$jobs" --output-on-failure
fi

# The browser test (there when emscripten and Chromium are installed) comes after the desktop
# tests: it builds the browser version first (scripts/web.sh).
if ctest --test-dir build-asan -N -L browser "$@" | grep -q "Total Tests: [1-9]"; then
    ctest --test-dir build-asan --output-on-failure -L browser "$@"
fi
