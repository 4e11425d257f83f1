#!/usr/bin/env bash
# Builds and runs the benchmarks, then rewrites the benchmark table of README.md (between its
# markers) with the figures of this one run beside their limits. Extra arguments go to the
# benchmark program (e.g. --benchmark_min_time=2).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --bench
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
cmake -S . -B "$BUILD_DIR" -DBRASTOVEL_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" --target brastovel brastovel_bench
# The game's run in a window needs a display: without one, a display in memory.
run=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  run=(xvfb-run -a -s "-screen 0 1920x1080x24")
fi
"${run[@]}" "$BUILD_DIR/brastovel_bench" --benchmark_out="$BUILD_DIR/bench.json" --benchmark_out_format=json "$@"
python3 scripts/bench_table.py "$BUILD_DIR/bench.json" "$BUILD_DIR" README.md
