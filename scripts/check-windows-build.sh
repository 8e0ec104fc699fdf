#!/usr/bin/env bash
# Compiles the device link, which has no Qt, for Windows with mingw-w64, so
# that the Windows platform layer never silently stops building.
set -euo pipefail
cd "$(dirname "$0")/.."
CXX=x86_64-w64-mingw32-g++
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
sources=$(ls device/*.cpp 2>/dev/null | grep -v '_posix\.cpp$' || true)
[ -n "$sources" ] || exit 0
for src in $sources; do
  $CXX -std=c++17 -Wall -Wextra -Werror -I. -c "$src" -o "$out/$(basename "$src").o"
done
echo "device/ compiles for Windows."
