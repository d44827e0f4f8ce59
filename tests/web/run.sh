#!/usr/bin/env bash
# The browser test as CTest runs it: builds (or brings up to date) build-web/ with
# scripts/web.sh, fetches puppeteer-core from npm once into the web cache (node_dir.sh), runs the hotel
# room tour headless on the desktop program for comparison, then drives the page in
# headless Chromium. Screenshots go to OUT (default out/browser-test).
#
#   tests/web/run.sh DESKTOP_TOWN [OUT]
set -euo pipefail
cd "$(dirname "$0")/../.."
town=${1:?usage: tests/web/run.sh DESKTOP_TOWN [OUT]}
out=$(realpath -m "${2:-out/browser-test}")
mkdir -p "$out"

scripts/web.sh >"$out/web-build.txt" 2>&1 || { tail -30 "$out/web-build.txt"; exit 1; }

# The same tour on the desktop, headless, for the comparison.
desk=$(mktemp -d)
trap 'rm -rf "$desk"' EXIT
SDL_AUDIODRIVER=dummy "$town" --headless --place 3.HotelRoom --seed 1 \
    --script tests/web/hotel_room_tour.txt --data-dir "$desk/data" --trace "$out/desktop-trace.jsonl"

dir=$(tests/web/node_dir.sh test tests/web/browser_test.mjs tests/web/page.mjs)
node "$dir/browser_test.mjs" "$(pwd)/build-web" "$out" "$out/desktop-trace.jsonl" \
    tests/web/hotel_room_tour.txt
