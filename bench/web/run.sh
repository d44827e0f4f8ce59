#!/usr/bin/env bash
# The browser benchmark: builds build-web/ (scripts/web.sh) and prints page open to first
# picture, the first visit's download size, and frame times over the hotel room's tour.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web.sh >/dev/null
dir=$(tests/web/node_dir.sh bench bench/web/web_bench.mjs tests/web/page.mjs)
node "$dir/web_bench.mjs" "$(pwd)/build-web" tests/web/hotel_room_tour.txt
