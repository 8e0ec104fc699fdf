#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh

BUILD=build-test
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESH_SANITIZE=ON
cmake --build "$BUILD" -j "$(nproc)"

# The device link must keep compiling for Windows, and find and read the
# simulated dumper under Wine.
bash scripts/check-windows-build.sh
bash scripts/check-windows-device.sh "$BUILD"

# The Windows programs, where the Windows Qt has been built once into the
# cache (scripts/build-windows.sh; its first run takes long).
WIN_CACHE=${KESH_WIN_CACHE:-$HOME/.cache/keshdumper/win}
if [ -f "$WIN_CACHE/qt-win/lib/libQt5Widgets.a" ] && [ -f "$WIN_CACHE/sq-win/include/squirrel.h" ]; then
  bash scripts/build-windows.sh "$BUILD/windows"
  bash scripts/check-windows-program.sh "$BUILD/windows/keshdumper-"*"-win64.zip" "$BUILD"
else
  echo "Windows program check skipped: no Windows Qt in $WIN_CACHE (scripts/build-windows.sh OUTDIR builds it once)."
fi

# The Debian package, as users get it from a Release build, builds, unpacks and
# starts; it stays in build-pkg/.
cmake -S . -B build-pkg -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESH_BUILD_TESTS=OFF >/dev/null
bash scripts/check-package.sh build-pkg

cd "$BUILD"
ctest --output-on-failure -j "$(nproc)"
