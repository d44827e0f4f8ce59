#!/usr/bin/env bash
# Builds the game for release and installs it under PREFIX (default ~/.local): the program in
# PREFIX/bin, its design data in PREFIX/share/town, a desktop entry and its icon. Saved
# progress stays in the user's data folder ($XDG_DATA_HOME/town).
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=${1:-$HOME/.local}
scripts/deps.sh
cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DTOWN_TESTS=OFF -DTOWN_BENCH=OFF >/dev/null
cmake --build build-rel -j"$(nproc)" --target town
cmake --install build-rel --prefix "$prefix"
echo "Installed: $prefix/bin/town (design data in $prefix/share/town)"
