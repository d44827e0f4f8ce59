#!/usr/bin/env bash
# Builds the browser version of the game into build-web/: town.js, town.wasm, town.data (the
# design data) and our page index.html. With --serve it then serves build-web/ on a loopback
# port and prints the address.
#
# The libraries of the desktop build (SDL2, SDL2_image, SDL2_ttf with FreeType, SDL2_mixer,
# Box2D, SQLite) are built for the browser from Debian's source packages of the same versions
# as the installed -dev packages, once per machine, into a cache folder outside the checkout
# keyed by their versions: $TOWN_WEB_CACHE, by default ~/.cache/town-web.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

serve=0
port=${TOWN_WEB_PORT:-8765}
for a in "$@"; do
    case "$a" in
        --serve) serve=1 ;;
        --port=*) port=${a#--port=} ;;
        *) echo "web.sh: unknown argument $a (known: --serve, --port=N)" >&2; exit 2 ;;
    esac
done

scripts/deps.sh
pkgs=(emscripten dpkg-dev tcl xz-utils)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
# The packaged compiler finds its JavaScript parser only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
emver=$(dpkg-query -W -f='${Version}' emscripten)

# Each library: the -dev package whose version it matches.
libs=(sdl2:libsdl2-dev freetype:libfreetype-dev sdl2_image:libsdl2-image-dev
      sdl2_ttf:libsdl2-ttf-dev sdl2_mixer:libsdl2-mixer-dev box2d:libbox2d-dev
      sqlite:libsqlite3-dev)
key="emscripten-$emver"
for l in "${libs[@]}"; do
    key+=" ${l%%:*}-$(dpkg-query -W -f='${Version}' "${l#*:}")"
done
key_hash=$(echo "$key" | sha256sum | cut -c1-16)
cache=${TOWN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/town-web}
prefix="$cache/deps-$key_hash"
work="$cache/work-$key_hash"
jobs=$(nproc)

# Source packages need deb-src entries; add Debian's own when apt has none. Only looked at
# when some library is still to be built: a warm cache needs no network.
have_sources() { apt-get source --print-uris -qq "$1" >/dev/null 2>&1; }
all_built=1
for l in "${libs[@]}"; do [ -f "$prefix/.built-${l%%:*}" ] || all_built=0; done
if [ "$all_built" -eq 0 ] && ! have_sources libsdl2; then
    echo "Adding Debian's source package lists (deb-src)"
    . /etc/os-release
    $SUDO tee /etc/apt/sources.list.d/town-web-src.sources >/dev/null <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME $VERSION_CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $VERSION_CODENAME-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    $SUDO apt-get update -qq
fi

# Unpacks the source package of a -dev package at its installed version; prints its folder.
unpack() {
    local dev=$1 src ver dir
    src=$(dpkg-query -W -f='${source:Package}' "$dev")
    ver=$(dpkg-query -W -f='${source:Version}' "$dev")
    dir="$work/$src-$ver"
    if [ ! -d "$dir" ]; then
        mkdir -p "$work/dl-$src"
        (cd "$work/dl-$src" && apt-get source -qq --download-only "$src=$ver" >/dev/null 2>&1 &&
         dpkg-source -x --no-check ./*.dsc "$dir" >/dev/null)
    fi
    echo "$dir"
}

# emcmake with our prefix searched first; static libraries only.
cmake_lib() {
    local name=$1 srcdir=$2
    shift 2
    emcmake cmake -S "$srcdir" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/log-$name.txt" 2>&1
    cmake --build "$work/build-$name" -j"$jobs" >>"$work/log-$name.txt" 2>&1
    cmake --install "$work/build-$name" >>"$work/log-$name.txt" 2>&1
}

build_lib() {
    local name=$1 dev=$2 stamp="$prefix/.built-$1"
    [ -f "$stamp" ] && return 0
    echo "Building $name for the browser (once; log: $work/log-$name.txt)"
    local dir
    dir=$(unpack "$dev")
    case "$name" in
        sdl2)
            cmake_lib sdl2 "$dir" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
                -DSDL_THREADS=OFF -DSDL2_DISABLE_SDL2MAIN=ON ;;
        freetype)
            cmake_lib freetype "$dir" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
                -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON ;;
        sdl2_image)
            cmake_lib sdl2_image "$dir" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
                -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF \
                -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF ;;
        sdl2_ttf)
            cmake_lib sdl2_ttf "$dir" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
                -DSDL2TTF_SAMPLES=OFF ;;
        sdl2_mixer)
            cmake_lib sdl2_mixer "$dir" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
                -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
                -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF ;;
        box2d)
            cmake_lib box2d "$dir" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
                -DBOX2D_BUILD_DOCS=OFF ;;
        sqlite)
            # The source tree makes its one-file amalgamation with host tools; that file
            # is then compiled for the browser.
            (cd "$dir" && { [ -f sqlite3.c ] || { ./configure >"$work/log-sqlite.txt" 2>&1 &&
                make -j"$jobs" sqlite3.c >>"$work/log-sqlite.txt" 2>&1; }; })
            mkdir -p "$prefix/lib" "$prefix/include"
            emcc -O2 -c "$dir/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION \
                -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 >>"$work/log-sqlite.txt" 2>&1
            emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
            cp "$dir/sqlite3.h" "$dir/sqlite3ext.h" "$prefix/include/" ;;
    esac
    touch "$stamp"
}

mkdir -p "$prefix" "$work"
for l in "${libs[@]}"; do
    if ! build_lib "${l%%:*}" "${l#*:}"; then
        echo "web.sh: building ${l%%:*} failed; see $work/log-${l%%:*}.txt" >&2
        tail -20 "$work/log-${l%%:*}.txt" >&2 || true
        exit 1
    fi
done
# Header-only libraries: their headers, without the host's include folder.
mkdir -p "$prefix/include"
[ -d "$prefix/include/nlohmann" ] || cp -r /usr/include/nlohmann "$prefix/include/"
[ -d "$prefix/include/CLI" ] || cp -r /usr/include/CLI "$prefix/include/"

echo "Building the game for the browser into build-web/ (log: build-web/build.log)"
mkdir -p build-web
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DTOWN_TESTS=OFF -DTOWN_BENCH=OFF \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DTOWN_WEB_DEPS="$prefix" \
    >build-web/build.log 2>&1 || { tail -30 build-web/build.log >&2; exit 1; }
cmake --build build-web -j"$jobs" --target town >>build-web/build.log 2>&1 ||
    { grep -E "error|Error" build-web/build.log | head -30 >&2; exit 1; }
echo "Built: $root/build-web/index.html"

if [ "$serve" -eq 1 ]; then
    echo "Serving the game at http://127.0.0.1:$port/ (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
fi
