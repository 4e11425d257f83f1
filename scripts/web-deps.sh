#!/usr/bin/env bash
# Builds the libraries the web version links (zlib, libpng, freetype, SDL2 and its image, mixer
# and ttf companions, Box2D) with emscripten from Debian's own source packages, into one prefix.
# The prefix is kept between runs: a stamp per library skips what is already built.
#   usage: scripts/web-deps.sh [PREFIX]   (default build-web/deps)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
DEPS=$(realpath -m "${1:-${WEB_DEPS:-$ROOT/build-web/deps}}")  # the builds below change folder
PREFIX=$DEPS/prefix
SRC=$DEPS/src
JOBS=${JOBS:-$(nproc)}
mkdir -p "$PREFIX" "$SRC"
source scripts/web-env.sh

# Debian's source package of each library; a version is pinned only when the newest one's files
# are missing from the mirror (a security update's sources are published later than its binaries).
PACKAGES=(zlib libpng1.6 freetype libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf box2d)

fetch() {  # fetch PACKAGE: unpacks its upstream tarball under $SRC, prints the folder
  local pkg=$1 dir=$SRC/$1
  if [ ! -f "$dir/.fetched" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    (
      cd "$dir"
      local ok=0
      # Newest first, then every older version the archive lists.
      for v in "" $(apt-cache showsrc "$pkg" 2>/dev/null | sed -n 's/^Version: //p' | sort -ruV); do
        if apt-get source -qq --download-only "$pkg${v:+=$v}" >/dev/null 2>&1; then ok=1; break; fi
        rm -f ./*
      done
      [ $ok -eq 1 ] || { echo "web-deps: no source of $pkg could be fetched (deb-src entries missing?)" >&2; exit 1; }
      local orig
      orig=$(ls ./*.orig.tar.* | grep -v -e '\.asc$' -e '-ft2demos' -e '-ft2docs' | head -1)
      tar xf "$orig"
    )
    touch "$dir/.fetched"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

built() { [ -f "$PREFIX/.built-$1" ]; }
mark() { touch "$PREFIX/.built-$1"; }

cmake_build() {  # cmake_build SOURCE BUILD_NAME ARGS...
  local src=$1 name=$2
  shift 2
  emcmake cmake -S "$src" -B "$DEPS/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" "$@" >"$DEPS/build-$name.log" 2>&1 ||
    { tail -30 "$DEPS/build-$name.log" >&2; exit 1; }
  cmake --build "$DEPS/build/$name" -j "$JOBS" --target install >>"$DEPS/build-$name.log" 2>&1 ||
    { tail -30 "$DEPS/build-$name.log" >&2; exit 1; }
}

if ! built zlib; then
  src=$(fetch zlib)
  # zlib's CMake files fail on this source tree; its own configure script works.
  (cd "$src" && CHOST= emconfigure ./configure --static --prefix="$PREFIX" >"$DEPS/build-zlib.log" 2>&1 &&
    emmake make -j "$JOBS" install >>"$DEPS/build-zlib.log" 2>&1) || { tail -30 "$DEPS/build-zlib.log" >&2; exit 1; }
  mark zlib
fi
if ! built libpng; then
  cmake_build "$(fetch libpng1.6)" libpng -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$PREFIX" -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
  mark libpng
fi
if ! built freetype; then
  cmake_build "$(fetch freetype)" freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
  mark freetype
fi
# SDL's own text conversions (UTF-8, UTF-16, UCS-4, Latin-1) are all the game needs: the C
# library's iconv would bring its tables of every legacy Asian encoding into the page.
if ! built sdl2-own-iconv; then
  cmake_build "$(fetch libsdl2)" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_SYSTEM_ICONV=OFF
  mark sdl2-own-iconv
fi
if ! built sdl2-image; then
  cmake_build "$(fetch libsdl2-image)" sdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DPNG_PNG_INCLUDE_DIR="$PREFIX/include" -DPNG_LIBRARY="$PREFIX/lib/libpng16.a" \
    -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
  mark sdl2-image
fi
if ! built sdl2-mixer; then
  # The game's sounds are WAV files: no decoder libraries needed.
  cmake_build "$(fetch libsdl2-mixer)" sdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
  mark sdl2-mixer
fi
if ! built sdl2-ttf; then
  cmake_build "$(fetch libsdl2-ttf)" sdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" -Dfreetype_DIR="$PREFIX/lib/cmake/freetype"
  mark sdl2-ttf
fi
if ! built box2d; then
  cmake_build "$(fetch box2d)" box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
  mark box2d
fi
# The header-only libraries come from the machine's own Debian packages.
mkdir -p "$PREFIX/include"
for h in nlohmann; do
  [ -d "$PREFIX/include/$h" ] || cp -r "/usr/include/$h" "$PREFIX/include/$h"
done
echo "web-deps: ready in $PREFIX"
