#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
cmake -S . -B build-asan -DTOWN_SANITIZE=ON -DTOWN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" >/dev/null
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir build-asan -j"$jobs" --output-on-failure -LE browser "$@"
# The browser test (there when emscripten and Chromium are installed) comes after the desktop
# tests: it builds the browser version first.
if ctest --test-dir build-asan -N -L browser "$@" | grep -q "Total Tests: [1-9]"; then
    ctest --test-dir build-asan --output-on-failure -L browser "$@"
fi
