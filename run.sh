#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. Unless a real
# dumper is attached or --no-sim is given, it first mounts the simulated
# dumper with a sample cartridge on a temporary folder, and unmounts it when
# the program ends.
set -euo pipefail
cd "$(dirname "$0")"

HEADLESS=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  HEADLESS=1
  echo "No display found: the window cannot open here. Without a display, work with"
  echo "keshdump, which this build makes as well (build-run/out/keshdump --help;"
  echo "see \"Command line\" in README.md)."
fi

bash scripts/install-deps.sh

BUILD=build-run
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESH_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)"

PROGRAM="$PWD/$BUILD/out/keshdumper"
SIMULATOR="$PWD/$BUILD/out/keshsim"
ROMS="$(cd .. && pwd)/shared/roms"

SIM=1
ARGS=()
for arg in "$@"; do
  if [ "$arg" = "--no-sim" ]; then SIM=0; else ARGS+=("$arg"); fi
done

# A dumper is attached when some mounted volume shows the dumper's reply file.
dumper_attached() {
  local mount_point
  while read -r _ _ _ _ mount_point _; do
    mount_point=$(printf '%b' "${mount_point//\\/\\0}")
    [ -e "$mount_point/V-DRIVER.DMP" ] && return 0
  done </proc/self/mountinfo
  return 1
}

# A free test image with CHR ROM when one is at hand, else the built-in one.
CART=(--sample-cart)
for name in ca65-example.nes nrom-template.nes dpcmletterbox.nes hm_M1_P128K_C32K.nes; do
  if [ -f "$ROMS/$name" ]; then
    CART=(--cart "$ROMS/$name")
    break
  fi
done

if [ "$HEADLESS" = 1 ]; then
  echo "Built. Work without a display with keshdump, for example:"
  echo "  $PWD/$BUILD/out/keshdump drives"
  echo "Or run the window on an invisible screen:"
  echo "  xvfb-run -a ./run.sh $*"
  exit 0
fi

if [ "$SIM" = 1 ] && [ -x "$SIMULATOR" ] && ! dumper_attached; then
  MOUNT_POINT=$(mktemp -d -t keshsim.XXXXXX)
  if "$SIMULATOR" "${CART[@]}" "$MOUNT_POINT"; then
    trap 'fusermount3 -u "$MOUNT_POINT" 2>/dev/null || true; rmdir "$MOUNT_POINT" 2>/dev/null || true' EXIT
    echo "Simulated dumper mounted on $MOUNT_POINT"
  else
    rmdir "$MOUNT_POINT"
    echo "Could not mount the simulated dumper; starting without it."
  fi
fi

"$PROGRAM" ${ARGS[@]+"${ARGS[@]}"}
