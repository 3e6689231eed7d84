#!/usr/bin/env bash
# Builds the game for the browser with emscripten: first the libraries it links (SDL2, SDL2_ttf,
# SDL2_image, SDL2_mixer, freetype, SQLite) from Debian's source packages into .cache/web-deps/
# (kept across runs and keyed by package version, so a second run rebuilds only the game), then
# the desktop build's resources tree (the art tools run natively; the page only loads their PNG,
# WAV, TTF and JSON files), then the game itself into build-web/ (the CMake preset "web").
#   scripts/web.sh            build
#   scripts/web.sh --serve    build, then serve build-web/site/ on http://localhost:8080/
#   scripts/web.sh --serve-only [PORT]   serve what was built
#   scripts/web.sh --deps     only the libraries
# Nothing is downloaded but Debian source packages (apt-get source).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cache="$root/.cache/web-deps"
jobs="${KLONDIKE_WEB_JOBS:-3}"
serve=0
build=1
deps_only=0
port=8080
case "${1:-}" in
  --serve) serve=1 ;;
  --serve-only) serve=1; build=0 ;;
  --deps) deps_only=1 ;;
  "") ;;
  *) echo "usage: scripts/web.sh [--serve | --serve-only [PORT] | --deps]" >&2; exit 2 ;;
esac
[ -n "${2:-}" ] && port="$2"

# emscripten's node tools find their modules (acorn and friends) in Debian's node folder.
export NODE_PATH=/usr/share/nodejs
export EM_CACHE="${EM_CACHE:-$cache/em-cache}"

log() { echo "web: $*"; }

# The cache of emscripten's own system libraries starts as a copy of Debian's prebuilt one, so
# nothing there needs root and no run rebuilds libc.
prepare_em_cache() {
  if [ ! -d "$EM_CACHE" ]; then
    mkdir -p "$(dirname "$EM_CACHE")"
    cp -r /usr/share/emscripten/cache "$EM_CACHE"
  fi
}

# Unpacks Debian's source package $1 into $cache/src once; prints its directory.
source_dir() {
  local pkg="$1" version dir
  version="$(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -V | tail -1)"
  version="${version#*:}"
  mkdir -p "$cache/src"
  dir="$(find "$cache/src" -maxdepth 1 -type d -name "${pkg}-${version%-*}" | head -1)"
  if [ -z "$dir" ]; then
    (cd "$cache/src" && apt-get source -qq "$pkg" >/dev/null 2>"$cache/src/$pkg.log") || {
      echo "web: apt-get source $pkg failed (is a deb-src list present? scripts/deps.sh adds one):" >&2
      cat "$cache/src/$pkg.log" >&2
      exit 1
    }
    dir="$(find "$cache/src" -maxdepth 1 -type d -name "${pkg}-${version%-*}" | head -1)"
  fi
  echo "$dir"
}

prefix="$cache/prefix"
# A library is rebuilt when its source version or its build options change.
stamp_ok() { [ -f "$prefix/stamps/$1" ] && [ "$(cat "$prefix/stamps/$1")" = "$2" ]; }
stamp_set() { mkdir -p "$prefix/stamps"; echo "$2" >"$prefix/stamps/$1"; }

# -pthread: the game runs its workers on wasm threads, and shared memory needs every object
# built with atomics.
common_cmake=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DCMAKE_C_FLAGS="-O2 -pthread" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

cmake_dep() {  # name, source dir, cmake options...
  local name="$1" src="$2"
  shift 2
  local key="$(basename "$src") $*"
  if stamp_ok "$name" "$key"; then return; fi
  log "building $name for wasm ($(basename "$src"))"
  rm -rf "$cache/build/$name"
  emcmake cmake -S "$src" -B "$cache/build/$name" "${common_cmake[@]}" "$@" >"$cache/build-$name.log" 2>&1 &&
    cmake --build "$cache/build/$name" -j"$jobs" >>"$cache/build-$name.log" 2>&1 &&
    cmake --install "$cache/build/$name" >>"$cache/build-$name.log" 2>&1 || {
    echo "web: building $name failed; the log is $cache/build-$name.log" >&2
    tail -30 "$cache/build-$name.log" >&2
    exit 1
  }
  stamp_set "$name" "$key"
}

# No extensions to load; no write-ahead log: it needs shared memory the browser's
# file system does not have, and a rollback journal is all one player's settings need.
sqlite_flags="-O2 -pthread -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_WAL"
build_sqlite() {
  local src="$1"
  local key="$(basename "$src") $sqlite_flags"
  if stamp_ok sqlite "$key"; then return; fi
  log "building sqlite for wasm ($(basename "$src"))"
  local b="$cache/build/sqlite"
  rm -rf "$b" && mkdir -p "$b"
  # The amalgamation is generated natively (tclsh), then compiled once for wasm.
  (cd "$b" && "$src/configure" >config.log 2>&1 && make -j"$jobs" sqlite3.c >make.log 2>&1) || {
    echo "web: generating sqlite3.c failed; see $b" >&2
    exit 1
  }
  # shellcheck disable=SC2086
  emcc -c "$b/sqlite3.c" -o "$b/sqlite3.o" $sqlite_flags
  mkdir -p "$prefix/lib" "$prefix/include"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/"
  stamp_set sqlite "$key"
}

build_deps() {
  prepare_em_cache
  mkdir -p "$cache/build"
  cmake_dep sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  cmake_dep freetype "$(source_dir freetype)" -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE \
    -DFT_DISABLE_PNG=TRUE -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
  cmake_dep sdl2_ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF
  cmake_dep sdl2_image "$(source_dir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF
  cmake_dep sdl2_mixer "$(source_dir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB
  build_sqlite "$(source_dir sqlite3)"
}

build_game() {
  # The art, sounds, fonts and deal files come from the desktop build's asset step, the icons
  # from the same art tool.
  log "building the resources tree natively (build/)"
  if [ ! -f "$root/build/build.ninja" ]; then
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$root/build" -j"$jobs" --target klondike_resources artgen
  # Copied once: a fresh copy would make every file that includes it build again.
  [ -d "$prefix/include/nlohmann" ] || cp -r /usr/include/nlohmann "$prefix/include/"
  log "building the game for wasm (build-web/)"
  (cd "$root" && cmake --preset web -DKLONDIKE_WEB_DEPS="$prefix" \
    -DKLONDIKE_WEB_RESOURCES="$root/build/resources" >/dev/null)
  cmake --build "$root/build-web" -j"$jobs"
  local icons="$root/build-web/icons"
  if [ ! -f "$icons/hicolor/512x512/apps/klondike.png" ]; then
    "$root/build/artgen" --icons "$icons" --icon-name klondike --fonts /usr/share/fonts/truetype/dejavu >/dev/null
  fi
  mkdir -p "$root/build-web/site/icons"
  for n in 128 256 512; do
    cp "$icons/hicolor/${n}x${n}/apps/klondike.png" "$root/build-web/site/icons/icon-$n.png"
  done
}

if [ "$build" = 1 ]; then
  command -v emcc >/dev/null || { echo "web: emcc is missing; run scripts/deps.sh" >&2; exit 1; }
  build_deps
  [ "$deps_only" = 1 ] && exit 0
  build_game
  log "the page is in build-web/site/"
fi
if [ "$serve" = 1 ]; then
  exec python3 "$root/web/serve.py" "$root/build-web/site" "$port"
fi
