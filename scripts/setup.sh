#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# As root it installs what is missing; otherwise it prints the one line to run.
#   scripts/setup.sh          what the build and the tests need
#   scripts/setup.sh --fuzz   that, and clang with libFuzzer for scripts/fuzz.sh
set -euo pipefail
PACKAGES=(build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-unifont fonttools
  libbox2d-dev libcli11-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev zlib1g-dev python3)
if [ "${1:-}" = "--fuzz" ]; then
  # libclang-rt-14-dev holds libFuzzer and the sanitizer runtimes; llvm-14 the symbolizer.
  PACKAGES+=(clang-14 libclang-rt-14-dev llvm-14)
fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
