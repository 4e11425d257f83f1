#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
export BUILD_DIR
scripts/build.sh -DBRASTOVEL_TESTS=ON -DBRASTOVEL_BENCH=ON -DBRASTOVEL_WERROR=ON "$@"
cd "$BUILD_DIR"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j "${JOBS:-$(nproc)}"
