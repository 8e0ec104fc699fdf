#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh

BUILD=build-run
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESH_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)"

PROGRAM="$PWD/$BUILD/out/keshdumper"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. To run the program on a virtual screen:"
  echo "  xvfb-run -a $PROGRAM"
  exit 1
fi
exec "$PROGRAM" "$@"
