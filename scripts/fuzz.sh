#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (or $FUZZ_BUILD_DIR) and runs each
# for a few seconds on a copy of its seed corpus in fuzz/corpus/. Any crash, hang, leak or
# broken check stops with an error; the input that did it is kept in build-fuzz/findings/.
#   scripts/fuzz.sh                 every target, $FUZZ_SECONDS (10) seconds each
#   scripts/fuzz.sh map_text 60     one target, longer
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --fuzz
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
SECONDS_EACH=${2:-${FUZZ_SECONDS:-10}}
TARGETS=(save_data map_text preferences animation_machine stage_picture input_script picture wave_file font
  ad_settings roster_line replay_file)
if [ $# -ge 1 ]; then TARGETS=("$1"); fi

# Light optimisation, line tables for the reports, and the code's own assertions kept.
CC=${CC:-clang-14} CXX=${CXX:-clang++-14} cmake -S . -B "$BUILD_DIR" -DBRASTOVEL_FUZZ=ON \
  -DBRASTOVEL_TESTS=OFF -DBRASTOVEL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" --target brastovel_fuzzers

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Leaks of the system's libraries are theirs (fuzz/lsan.supp); the game's own are still found.
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
mkdir -p "$BUILD_DIR/findings"
for t in "${TARGETS[@]}"; do
  seeds=fuzz/corpus/$t
  work=$BUILD_DIR/corpus/$t
  mkdir -p "$work"
  echo "fuzz $t: ${SECONDS_EACH}s"
  # New inputs go to the work folder; the committed seeds are only read.
  if ! "$BUILD_DIR/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=5 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=0 -artifact_prefix="$BUILD_DIR/findings/$t-" \
      "$work" "$seeds" >"$BUILD_DIR/fuzz-$t.log" 2>&1; then
    tail -n 60 "$BUILD_DIR/fuzz-$t.log" >&2
    echo "fuzz $t: failed; the input is in $BUILD_DIR/findings/" >&2
    exit 1
  fi
  grep -E '^(#[0-9]+\s+DONE|Done)' "$BUILD_DIR/fuzz-$t.log" | tail -n 1 || true
done
