#!/usr/bin/env bash
# Runs the device link's Windows build under Wine against the simulated
# dumper: a probe built with mingw-w64 from device/ (scripts/windowsdeviceprobe.cpp)
# finds keshsim's drive as E:, a removable drive with its volume label, reads
# the identity, session keys, CPU $E000 and PPU $0000 and compares them with
# the cartridge image. Without the removable type, discovery must find nothing.
#
#   scripts/check-windows-device.sh BUILD_DIR     keshsim is taken from BUILD_DIR/out
#
# Skips, with the reason, where FUSE cannot mount. Wine gets a fresh prefix and
# home in a temporary folder and never an X display.
set -euo pipefail
BUILD=$(cd "${1:?usage: scripts/check-windows-device.sh BUILD_DIR}" && pwd)
cd "$(dirname "$0")/.."
KESHSIM=$BUILD/out/keshsim

skip() {
  echo "Windows device check skipped: $*"
  exit 0
}

[ -x "$KESHSIM" ] || { echo "error: $KESHSIM is missing: build keshsim first" >&2; exit 1; }
WINE=$(command -v wine64 || true)
[ -n "$WINE" ] || WINE=/usr/lib/wine/wine64
WINESERVER=$(dirname "$(readlink -f "$WINE")")/wineserver
if [ ! -x "$WINE" ] || [ ! -x "$WINESERVER" ]; then
  echo "error: wine64 is missing: run scripts/install-deps.sh" >&2
  exit 1
fi
[ -e /dev/fuse ] || skip "FUSE cannot mount here (no /dev/fuse)"

# Other programs on this machine look for simulated dumpers in the mount table;
# where a private mount namespace is to be had, the drive is mounted in one.
if [ -z "${KESH_PRIVATE_MOUNTS:-}" ] && [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
  KESH_PRIVATE_MOUNTS=1 exec unshare -m --propagation private bash scripts/check-windows-device.sh "$BUILD"
fi

CXX=x86_64-w64-mingw32-g++
command -v "$CXX-posix" >/dev/null && CXX="$CXX-posix"
TMP=$(mktemp -d -t kesh-wine.XXXXXX)
DRIVE="$TMP/drive"
LABEL=KESHWINE
export WINEPREFIX="$TMP/prefix" HOME="$TMP/home" WINEDEBUG=-all
# No downloads of Wine's browser and .NET runtimes, no menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  "$WINESERVER" -k 2>/dev/null || true
  fusermount3 -u "$DRIVE" 2>/dev/null || true
  rm -rf "$TMP"
}
trap cleanup EXIT

fail() {
  echo "Windows device check failed: $*" >&2
  exit 1
}

# NROM, 32 KiB PRG and 8 KiB CHR of random bytes.
{ printf 'NES\032\002\001\001\000\000\000\000\000\000\000\000\000'; head -c 40960 /dev/urandom; } >"$TMP/game.nes"
mkdir "$DRIVE" "$HOME"
"$KESHSIM" --counters --cart "$TMP/game.nes" --label "$LABEL" "$DRIVE" 2>"$TMP/keshsim.log" ||
  skip "FUSE cannot mount here: $(cat "$TMP/keshsim.log")"

# Wine's label file is served beside the device files and is no exchange.
before=$(cat "$DRIVE/COUNTERS.TXT")
[ "$(cat "$DRIVE/.windows-label")" = "$LABEL" ] || fail ".windows-label does not hold the label"
[ "$(cat "$DRIVE/COUNTERS.TXT")" = "$before" ] || fail "reading .windows-label was counted as an exchange"

sources=()
for src in device/*.cpp; do
  [[ $src == *_posix.cpp ]] || sources+=("$src")
done
$CXX -std=c++17 -O1 -Wall -Wextra -Werror -I. "${sources[@]}" operations/crc32.cpp scripts/windowsdeviceprobe.cpp \
  -static -o "$TMP/probe.exe"

"$WINE" wineboot -i >/dev/null 2>&1 || fail "wineboot could not make a prefix"
ln -s "$DRIVE" "$WINEPREFIX/dosdevices/e:"

# Unless the registry says so, Wine takes the drive for a fixed disk.
"$WINE" "$TMP/probe.exe" --none || fail "discovery took a fixed drive for the dumper"

"$WINE" reg add 'HKLM\Software\Wine\Drives' /v e: /t REG_SZ /d floppy /f >/dev/null ||
  fail "the drive type could not be set"
# The server reads the drive types at its start.
"$WINESERVER" -k
"$WINESERVER" -w
image="Z:${TMP//\//\\}\\game.nes"
"$WINE" "$TMP/probe.exe" "$LABEL" "$image" || fail "the probe could not read the dumper through Wine"
echo "The device link finds and reads the dumper under Wine."
