#!/usr/bin/env bash
# Builds the game and runs it: in a window when a display is there, otherwise a short
# headless tour that writes a screenshot. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOWN_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target town
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ $# -gt 0 ]; then
    exec build/town "$@"
fi
mkdir -p out
echo "No display: running a short headless tour."
build/town --headless --script data/scripts/tour.txt --screenshot out/tour.png --data-dir out/data
echo "Screenshot written to $(pwd)/out/tour.png"
