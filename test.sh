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

# The Debian package builds, unpacks and starts.
bash scripts/check-package.sh "$BUILD"

cd "$BUILD"
ctest --output-on-failure -j "$(nproc)"
