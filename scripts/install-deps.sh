#!/usr/bin/env bash
# Installs everything the build, the tests and the simulated dumper need on Debian 12.
# Safe to run again: it only installs what is missing and upgrades nothing else.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qtbase5-dev qttools5-dev qttools5-dev-tools qttranslations5-l10n
  fonts-wqy-microhei fontconfig
  libfuse3-dev fuse3
  libssl-dev zlib1g-dev
  g++-mingw-w64-x86-64 libz-mingw-w64-dev wine64
  xvfb xauth x11-utils xdotool imagemagick
  librsvg2-bin appstream desktop-file-utils dpkg-dev
  help2man lintian man-db bash-completion
  # For the tests only: the independent emulator the boards are checked against.
  mame
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# Squirrel 3.1 is packaged for Debian 11 only; its library runs on Debian 12 as it is.
# A low pin keeps every other package on the machine on its Debian 12 version.
BULLSEYE_LIST=/etc/apt/sources.list.d/bullseye-squirrel.list
BULLSEYE_PIN=/etc/apt/preferences.d/bullseye-squirrel
need_squirrel=0
dpkg-query -W -f='${Status}' libsquirrel-dev 2>/dev/null | grep -q 'install ok installed' || need_squirrel=1

. "$(dirname "$0")/debian-sources.sh"
if [ "$need_squirrel" = 1 ] && [ ! -f "$BULLSEYE_LIST" ] && [ -z "$(debian_archive_uris bullseye)" ]; then
  # Debian 11 from the same archives as the machine's Debian 12.
  uris=$(debian_archive_uris)
  if [ -z "$uris" ]; then
    echo "error: no apt source of this Debian release ($(debian_release)) was found in /etc/apt," >&2
    echo "       so the archive to take Squirrel 3.1 (Debian 11) from is unknown. Add a Debian source" >&2
    echo "       or install libsquirrel-dev from Debian 11 by hand, and run this script again." >&2
    exit 1
  fi
  sed 's/.*/deb & bullseye main/' <<<"$uris" | $SUDO tee "$BULLSEYE_LIST" >/dev/null
fi
if [ "$need_squirrel" = 1 ] && [ ! -f "$BULLSEYE_PIN" ]; then
  printf 'Package: *\nPin: release n=bullseye\nPin-Priority: 100\n' | $SUDO tee "$BULLSEYE_PIN" >/dev/null
fi

if [ "${#missing[@]}" -gt 0 ] || [ "$need_squirrel" = 1 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
  if [ "$need_squirrel" = 1 ]; then
    echo "Installing Squirrel 3.1 from Debian 11"
    $SUDO apt-get install -y -q --no-install-recommends -t bullseye libsquirrel-dev
  fi
fi

if ! pkg-config --exists squirrel3; then
  echo "error: the Squirrel 3.1 engine was not found (pkg-config squirrel3)." >&2
  echo "       Install libsquirrel-dev from Debian 11 (bullseye) and run this script again." >&2
  exit 1
fi
