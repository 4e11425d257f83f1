#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# As root it installs what is missing; otherwise it prints the one line to run.
#   scripts/setup.sh          the native game and its tests
#   scripts/setup.sh --fuzz   also clang with libFuzzer for scripts/fuzz.sh
#   scripts/setup.sh --bench  also a display in memory (Xvfb) for the benchmarks run in a window
#   scripts/setup.sh --web    also the web build: emscripten, Chromium, and the source packages'
#                             entries that scripts/web-deps.sh fetches the libraries' sources from
set -euo pipefail
PACKAGES=(build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-unifont fonttools
  libbox2d-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev zlib1g-dev python3)
web=0
for arg in "$@"; do
  case "$arg" in
    # libclang-rt-14-dev holds libFuzzer and the sanitizer runtimes; llvm-14 the symbolizer.
    --fuzz) PACKAGES+=(clang-14 libclang-rt-14-dev llvm-14) ;;
    --bench) PACKAGES+=(xvfb xauth) ;;
    --web) web=1 ;;
    *) echo "setup.sh: unknown option \"$arg\"" >&2; exit 2 ;;
  esac
done
if [ $web -eq 1 ]; then
  PACKAGES+=(emscripten dpkg-dev xz-utils bzip2 chromium)
  command -v node >/dev/null || PACKAGES+=(nodejs)
  command -v npm >/dev/null || PACKAGES+=(npm)
fi

# The web libraries are built from Debian's own sources: the deb-src twin of each deb entry.
SRC_LIST=/etc/apt/sources.list.d/brastovel-deb-src.sources
need_src=0
if [ $web -eq 1 ] && ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_src=1
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ] && [ $need_src -eq 0 ]; then exit 0; fi
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  if [ $need_src -eq 1 ]; then
    {
      for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && [ "$f" != "$SRC_LIST" ] && sed -n 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb-src/;p' "$f" && echo
      done
    } | awk 'BEGIN{RS="";ORS="\n\n"} /Types: deb-src/' >"$SRC_LIST"
    if [ -f /etc/apt/sources.list ]; then
      sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list >/etc/apt/sources.list.d/brastovel-deb-src.list
    fi
  fi
  apt-get update -qq
  [ ${#missing[@]} -eq 0 ] || apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run:" >&2
  [ ${#missing[@]} -eq 0 ] || echo "  sudo apt-get install -y ${missing[*]}" >&2
  [ $need_src -eq 0 ] || echo "  and add deb-src entries to /etc/apt/sources.list.d for the web libraries' sources" >&2
  exit 1
fi
