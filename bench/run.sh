#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench), mounts the simulated
# dumper's drive for each benchmark cartridge and prints one table. Needs FUSE.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

BUILD=build-bench
LOG="$BUILD/bench-build.log"
mkdir -p "$BUILD"
if ! { cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESH_BUILD_BENCH=ON -DKESH_BUILD_TESTS=OFF &&
       cmake --build "$BUILD" --target keshbench -j "${JOBS:-2}"; } >"$LOG" 2>&1; then
  cat "$LOG"
  exit 1
fi

OUT="$PWD/$BUILD/out"
WORK=$(mktemp -d -t keshbench.XXXXXX)
DRIVES=()
cleanup() {
  for drive in ${DRIVES[@]+"${DRIVES[@]}"}; do
    fusermount3 -u "$drive" 2>/dev/null || true
    rmdir "$drive" 2>/dev/null || true
  done
  rm -f "$WORK"/*.nes "$WORK"/*.nut
  rmdir "$WORK" 2>/dev/null || true
}
trap cleanup EXIT

for image in $("$OUT/keshbench" images "$WORK"); do
  drive="$WORK/${image%.nes}.drive"
  mkdir "$drive"
  DRIVES+=("$drive")
  "$OUT/keshsim" --counters --cart "$WORK/$image" "$drive"
done

"$OUT/keshbench" table "$WORK"
