#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh -DBRASTOVEL_TESTS=OFF -DBRASTOVEL_BENCH=OFF
exec build/brastovel "$@"
