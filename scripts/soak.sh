#!/usr/bin/env bash
# The soak: the demo player plays each stage for a while, once alone and once driving both
# tanks of a two-player battle, in the build with AddressSanitizer and UndefinedBehaviorSanitizer,
# and every frame of each run's trace is checked (scripts/soak-check.py). A sanitizer report, a crash or a failed check fails the soak.
#
#   scripts/soak.sh                              every stage, 5 minutes of game time each
#   scripts/soak.sh --stages "1 13 36" --seconds 60   a few stages, shorter (.ci/run)
#
# Runs JOBS stages at a time (default 2). Uses the sanitizer build in $BUILD_DIR (default
# build-sanitize), configuring and building the game there if needed. Keeps the traces and
# logs in $SOAK_DIR (default: a fresh temporary folder, named at the end).
set -euo pipefail
cd "$(dirname "$0")/.."

stages=$(seq 1 36)
seconds=300
while [ $# -gt 0 ]; do
  case "$1" in
    --stages) stages=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) echo "soak.sh: unknown argument \"$1\" (--stages \"N ...\", --seconds S)" >&2; exit 2 ;;
  esac
done
case "$seconds" in ''|*[!0-9]*) echo "soak.sh: --seconds takes a whole number" >&2; exit 2 ;; esac
for s in $stages; do
  case "$s" in ''|*[!0-9]*) echo "soak.sh: a stage is a number from 1 to 36, not \"$s\"" >&2; exit 2 ;; esac
  if [ "$s" -lt 1 ] || [ "$s" -gt 36 ]; then echo "soak.sh: no stage $s" >&2; exit 2; fi
done

BUILD_DIR=${BUILD_DIR:-build-sanitize}
JOBS=${JOBS:-2}
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  scripts/setup.sh
  cmake -S . -B "$BUILD_DIR" -DBRASTOVEL_SANITIZE=ON -DBRASTOVEL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$BUILD_DIR" -j "$JOBS" --target brastovel >/dev/null

SOAK_DIR=${SOAK_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/brastovel-soak-XXXXXX")}
mkdir -p "$SOAK_DIR"
export SOAK_DIR BUILD_DIR seconds
# A small quarantine, so that freed memory held back for use-after-free checks does not look
# like growth; leaks are reported at exit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=8:detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# One stage, first with one player, then with two (the demo player drives both tanks).
soak_one() {
  local s=$1
  for players in 1 2; do
    local dir="$SOAK_DIR/stage$s-players$players"
    mkdir -p "$dir"
    if ! "$BUILD_DIR/brastovel" --headless --autoplay --stage "$s" --players "$players" --seed "$s" \
        --frames $((seconds * 60)) --data-dir "$dir/data" --trace "$dir/trace.jsonl" --log "$dir/game.log" \
        >"$dir/out.txt" 2>&1; then
      echo "stage $s, $players players: the game failed (exit code $?); see $dir/out.txt"
      tail -n 20 "$dir/out.txt"
      return 1
    fi
    python3 scripts/soak-check.py "$dir/trace.jsonl" || return 1
  done
}
export -f soak_one

echo "soak: stages $(echo $stages), $seconds s each, $JOBS at a time, in $SOAK_DIR"
if printf '%s\n' $stages | xargs -P "$JOBS" -I{} bash -c 'soak_one {}'; then
  echo "soak: passed"
else
  echo "soak: FAILED (traces and logs in $SOAK_DIR)"
  exit 1
fi
