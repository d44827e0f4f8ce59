#!/usr/bin/env bash
# Prints the web cache's node folder, with puppeteer-core from npm installed there once, and
# copies the given .mjs files beside it (node finds packages from a script's own folder).
#
#   dir=$(tests/web/node_dir.sh SUBDIR FILE...)    ->  the folder the files were copied to
set -euo pipefail
node_dir=${TOWN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/town-web}/node
if [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
    mkdir -p "$node_dir"
    (cd "$node_dir" && npm install --no-audit --no-fund --silent puppeteer-core@24 >/dev/null)
fi
sub=$1
shift
mkdir -p "$node_dir/$sub"
cp "$@" "$node_dir/$sub/"
echo "$node_dir/$sub"
