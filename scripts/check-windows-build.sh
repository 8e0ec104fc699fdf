#!/usr/bin/env bash
# Compiles the device link, which has no Qt, for Windows with mingw-w64 and
# links it into a DLL, so that the Windows platform layer never silently stops
# building and leaves no symbol unresolved.
set -euo pipefail
cd "$(dirname "$0")/.."
# The posix thread model provides std::mutex; the win32 one does not.
CXX=x86_64-w64-mingw32-g++
command -v "$CXX-posix" >/dev/null && CXX="$CXX-posix"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
sources=$(ls device/*.cpp 2>/dev/null | grep -v '_posix\.cpp$' || true)
[ -n "$sources" ] || exit 0
objects=()
for src in $sources; do
  obj="$out/$(basename "$src").o"
  $CXX -std=c++17 -Wall -Wextra -Werror -I. -c "$src" -o "$obj"
  objects+=("$obj")
done
$CXX -shared -static -o "$out/device.dll" "${objects[@]}" -Wl,--no-undefined
echo "device/ compiles for Windows."
