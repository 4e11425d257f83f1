#!/usr/bin/env bash
# The game in a browser: installs what is missing, builds the libraries once (kept in
# build-web/deps), builds the game to WebAssembly, gathers the page in build-web/site and serves
# it on 127.0.0.1.
#   scripts/web.sh            build and serve (port 8080, or $PORT)
#   scripts/web.sh --build    build only
#   scripts/web.sh --smoke    build, then play the page in headless Chromium (web/smoke)
#   scripts/web.sh --bench    build, then measure the page's frame times and loading, and write
#                             them into README.md's web table
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-serve}
scripts/setup.sh --web
JOBS=${JOBS:-$(nproc)}
export JOBS

# The sounds at half the desktop's rate: a phone's speaker loses little, the download halves.
cmake -S . -B build-web/native -DBRASTOVEL_TESTS=OFF -DBRASTOVEL_BENCH=OFF -DBRASTOVEL_SOUND_RATE=11025 >/dev/null
# The pictures, sounds, the font and the app's icons come from the native tools.
cmake --build build-web/native -j "$JOBS" --target brastovel_resources brastovel_font brastovel_web_icons >/dev/null

scripts/web-deps.sh build-web/deps
source scripts/web-env.sh
emcmake cmake -S . -B build-web/game -DCMAKE_BUILD_TYPE=Release \
  -DBRASTOVEL_WEB_PREFIX="$PWD/build-web/deps/prefix" \
  -DBRASTOVEL_NATIVE_RESOURCES="$PWD/build-web/native/resources" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" >/dev/null
cmake --build build-web/game -j "$JOBS" --target brastovel

rm -rf build-web/site
mkdir -p build-web/site
cp web/index.html web/storage.js web/manifest.webmanifest build-web/native/web-icons/icon-192.png \
  build-web/native/web-icons/icon-512.png build-web/game/brastovel.js build-web/game/brastovel.wasm \
  build-web/game/brastovel.data build-web/site/
# The offline copy's cache is named by the files it keeps: a changed file makes a new version.
version=$(cat $(ls -d build-web/site/* | sort) web/sw.js | sha256sum | cut -c1-16)
sed "s/@VERSION@/$version/" web/sw.js > build-web/site/sw.js
echo "web: the page is in build-web/site ($(du -sh build-web/site | cut -f1), version $version)"

case "$mode" in
  --build) ;;
  --smoke)
    (cd web/smoke && npm ci --no-audit --no-fund --silent)
    node web/smoke/smoke.mjs build-web/site ;;
  --bench)
    (cd web/smoke && npm ci --no-audit --no-fund --silent)
    node web/smoke/bench.mjs build-web/site README.md ;;
  serve|--serve) exec node web/serve.mjs build-web/site "${PORT:-8080}" ;;
  *) echo "web.sh: unknown mode \"$mode\" (--build, --smoke, or none to serve)" >&2; exit 2 ;;
esac
