#!/usr/bin/env bash
# Cross-builds keshdumper.exe and keshdump.exe for 64-bit Windows from Debian
# packages only and packs them into OUTDIR/keshdumper-VERSION-win64.zip.
#
#   scripts/build-windows.sh OUTDIR
#
# A static Qt (Core, Gui, Widgets and the Windows platform and style plugins)
# and Squirrel 3.1 are built from Debian's source packages with mingw-w64 and
# kept in $KESH_WIN_CACHE (default ~/.cache/keshdumper/win), so only the first
# run takes long (about 40 minutes on two cores); later runs take minutes.
set -euo pipefail
OUT=$(mkdir -p "${1:?usage: scripts/build-windows.sh OUTDIR}" && cd "$1" && pwd)
cd "$(dirname "$0")/.."
SRC=$(pwd)
CACHE=${KESH_WIN_CACHE:-$HOME/.cache/keshdumper/win}
JOBS=${KESH_WIN_JOBS:-$(nproc)}
QT_VERSION=5.15.8
QT_WIN=$CACHE/qt-win
SQ_WIN=$CACHE/sq-win
TC=$CACHE/tc
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

step() { echo "== $*"; }
mkdir -p "$CACHE"

toolchain() {
  # The posix thread model provides std::thread and std::mutex; the default
  # win32 one does not. A private folder keeps the system's choice as it is.
  mkdir -p "$TC"
  for t in gcc g++ c++ cpp; do ln -sf "/usr/bin/x86_64-w64-mingw32-$t-posix" "$TC/x86_64-w64-mingw32-$t"; done
  for t in ar ranlib windres strip objcopy nm ld as dlltool; do
    ln -sf "/usr/bin/x86_64-w64-mingw32-$t" "$TC/x86_64-w64-mingw32-$t"
  done
  cat >"$CACHE/mingw-toolchain.cmake" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER   x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER  x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 $QT_WIN $SQ_WIN)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -s")
EOF
}

# Source entries of Debian 12 (Qt) and Debian 11 (Squirrel 3.1), for the
# duration of the download only.
SOURCES_ENTRY=/etc/apt/sources.list.d/keshdumper-winbuild-src.sources
fetch_sources() {
  step "Fetching the sources of Qt $QT_VERSION and Squirrel 3.1 from Debian's archive"
  # The same archives as the machine's own Debian 12 entries.
  . "$SRC/scripts/debian-sources.sh"
  local uris
  uris=$(debian_archive_uris bookworm | tr '\n' ' ')
  if [ -z "$uris" ]; then
    echo "error: no apt source of Debian 12 (bookworm) was found in /etc/apt to fetch the sources from" >&2
    exit 1
  fi
  printf 'Types: deb-src\nURIs: %s\nSuites: bookworm bullseye\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uris" | $SUDO tee "$SOURCES_ENTRY" >/dev/null
  trap '$SUDO rm -f "$SOURCES_ENTRY"; $SUDO apt-get update -qq || true' EXIT
  $SUDO apt-get update -qq
  mkdir -p "$CACHE/src"
  (cd "$CACHE/src" && [ -d qtbase-opensource-src-$QT_VERSION+dfsg ] || apt-get source -q qtbase-opensource-src)
  # Only the upstream tarball of Squirrel 3.1 is still served; it builds as it is.
  (cd "$CACHE/src" && { ls squirrel3_3.1.orig.tar.gz >/dev/null 2>&1 || apt-get source -q --download-only squirrel3 || true; })
  [ -f "$CACHE/src/squirrel3_3.1.orig.tar.gz" ] || { echo "error: Squirrel 3.1's source could not be fetched" >&2; exit 1; }
  $SUDO rm -f "$SOURCES_ENTRY"
  $SUDO apt-get update -qq || true
  trap - EXIT
}

build_qt() {
  local qtsrc=$CACHE/src/qtbase-opensource-src-$QT_VERSION+dfsg build=$CACHE/qt-build
  export PATH=$TC:$PATH
  step "Configuring a static Qt for Windows"
  rm -rf "$build" && mkdir -p "$build" && cd "$build"
  "$qtsrc/configure" -xplatform win32-g++ -device-option CROSS_COMPILE="$TC/x86_64-w64-mingw32-" \
    -prefix "$QT_WIN" -opensource -confirm-license -release -static -static-runtime \
    -nomake examples -nomake tests -nomake tools -no-opengl -no-dbus -no-icu \
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-pcre -qt-harfbuzz \
    -no-feature-tabletevent -no-feature-sql -no-feature-testlib -no-feature-xml \
    -no-feature-concurrent -no-openssl >"$build/configure.log" 2>&1 ||
    { tail -30 "$build/configure.log" >&2; exit 1; }
  step "Building Qt Core, Gui and Widgets ($JOBS jobs)"
  mkdir -p src && cd src
  "$build/bin/qmake" -o Makefile "$qtsrc/src/src.pro"
  make -s -j"$JOBS" sub-widgets sub-winmain sub-platformsupport >"$build/build.log" 2>&1 ||
    { tail -30 "$build/build.log" >&2; exit 1; }
  for p in platforms/windows styles/windowsvista; do
    step "Building the Qt plugin $p"
    mkdir -p "$build/src/plugins/$p" && cd "$build/src/plugins/$p"
    "$build/bin/qmake" -o Makefile "$qtsrc/src/plugins/$p/$(basename $p).pro"
    make -s -j"$JOBS" >>"$build/build.log" 2>&1 || { tail -30 "$build/build.log" >&2; exit 1; }
  done
  step "Installing the parts of Qt that were built"
  cd "$build"
  make -s install_fixqt4headers install_syncqt install_mkspecs sub-qmake-qmake-aux-pro-install_subtargets >>"$build/install.log" 2>&1
  cd src
  for t in bootstrap moc rcc uic tracegen qlalr qvkgen 3rdparty-pcre2 3rdparty-harfbuzzng 3rdparty-libpng \
    3rdparty-freetype corelib gui widgets winmain platformsupport platformheaders; do
    make -s sub-$t-install_subtargets >>"$build/install.log" 2>&1
  done
  for p in platforms/windows styles/windowsvista; do make -s -C "$build/src/plugins/$p" install >>"$build/install.log" 2>&1; done
  # The build tree is large and not needed once Qt is installed.
  cd "$CACHE" && rm -rf "$build"
}

build_squirrel() {
  step "Building Squirrel 3.1 for Windows"
  local dir=$CACHE/squirrel-build
  rm -rf "$dir" && mkdir -p "$dir"
  tar xzf "$CACHE/src/squirrel3_3.1.orig.tar.gz" -C "$dir"
  local top
  top=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1)
  cmake -S "$top" -B "$dir/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$CACHE/mingw-toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$SQ_WIN" >/dev/null
  cmake --build "$dir/build" -j "$JOBS" >/dev/null
  cmake --install "$dir/build" >/dev/null
  # Its install step leaves the headers out.
  mkdir -p "$SQ_WIN/include" && cp "$top"/include/*.h "$SQ_WIN/include/"
  rm -rf "$dir"
}

toolchain
if [ ! -f "$QT_WIN/lib/libQt5Widgets.a" ] || [ ! -f "$SQ_WIN/include/squirrel.h" ]; then
  fetch_sources
fi
[ -f "$QT_WIN/lib/libQt5Widgets.a" ] || build_qt
[ -f "$SQ_WIN/include/squirrel.h" ] || build_squirrel
step "Qt and Squirrel for Windows are in $CACHE"

[ "${KESH_WIN_DEPS_ONLY:-}" = 1 ] && exit 0

export PATH=$TC:$PATH
BUILD=$SRC/build-win
step "Cross-building keshdumper.exe and keshdump.exe"
cmake -S "$SRC" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$CACHE/mingw-toolchain.cmake" -DCMAKE_PREFIX_PATH="$QT_WIN" \
  -DKESH_WIN_SQUIRREL="$SQ_WIN" >/dev/null
cmake --build "$BUILD" -j "$JOBS"

VERSION=$(sed -n 's/^project(keshdumper VERSION \([0-9.]*\).*/\1/p' "$SRC/CMakeLists.txt")
STAGE=$(mktemp -d)
trap 'rm -rf "$STAGE"' EXIT
PKG=$STAGE/keshdumper-$VERSION-win64
mkdir -p "$PKG"
cp "$BUILD/out/keshdumper.exe" "$BUILD/out/keshdump.exe" "$BUILD/out/keshscript.exe" "$PKG/"
cp -r "$BUILD/out/mapper" "$PKG/"
cp "$BUILD"/out/*.qm "$PKG/"
cp "$SRC/README.md" "$PKG/README.md"
cp "$SRC/packaging/windows/LICENSES.txt" "$PKG/LICENSES.txt"
ZIP=$OUT/keshdumper-$VERSION-win64.zip
rm -f "$ZIP"
(cd "$STAGE" && python3 -m zipfile -c "$ZIP" "keshdumper-$VERSION-win64")
step "Wrote $ZIP"
