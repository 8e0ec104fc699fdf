#!/usr/bin/env bash
# check-package.sh BUILD_DIR: builds the Debian package from a configured
# Release build folder, unpacks it into a scratch root and checks that it is
# complete and that its programs start from there, as they would once
# installed. The package stays in BUILD_DIR.
set -euo pipefail
if [ $# -ne 1 ] || [ ! -f "$1/CMakeCache.txt" ]; then
  echo "usage: $0 BUILD_DIR (a configured Release build folder)" >&2
  exit 2
fi
BUILD=$(cd "$1" && pwd)
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD/CMakeCache.txt"; }
install_dir=$(cache_value KESH_INSTALL_DIR)
install_dir=${install_dir:-lib/keshdumper}

# The package users install: a sanitizer build's depends on the sanitizer runtime.
build_type=$(cache_value CMAKE_BUILD_TYPE)
sanitize=$(cache_value KESH_SANITIZE)
if [ "$build_type" != Release ] || [[ "$sanitize" =~ ^(ON|1|TRUE|YES)$ ]]; then
  echo "error: $BUILD is a ${build_type:-default} build${sanitize:+ (KESH_SANITIZE=$sanitize)}; the package is" >&2
  echo "       checked as users get it, from a Release build without sanitizers:" >&2
  echo "       cmake -S . -B build-pkg -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESH_BUILD_TESTS=OFF" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build "$BUILD"
rm -f "$BUILD"/*.deb
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$BUILD" >/dev/null
debs=("$BUILD"/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || { echo "error: cpack made no single .deb" >&2; exit 1; }
deb=${debs[0]}
echo "Built $deb"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
grep -Eq "(^|[ ,|])lib(asan|ubsan)[0-9]*( |,|$)" <<<"$depends" && fail "Depends names a sanitizer runtime"

for package in libqt5core5a libqt5gui5 libqt5widgets5 libsquirrel3-0 libssl3 qttranslations5-l10n; do
  grep -Eq "(^|[ ,|])$package( |,|$)" <<<"$depends" || fail "Depends lacks $package"
done

# Chinese and Japanese texts need a font that has their glyphs.
grep -Eq "(^|[ ,|])(fonts-wqy-microhei|fonts-noto-cjk)( |,|$)" <<<"$depends" ||
  fail "Depends lacks a font with Chinese and Japanese glyphs"

root="$work/root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"
lib="$usr/$install_dir"

expect_file() { [ -f "$1" ] && [ -s "$1" ] || fail "missing ${1#"$root"}"; }

programs=(keshdumper)
for program in keshdump keshsim; do
  [ -x "$lib/$program" ] && programs+=("$program")
done
if [ -x "$lib/keshsim" ]; then
  for package in fuse3 libfuse3-3; do
    grep -Eq "(^|[ ,|])$package( |,|$)" <<<"$depends" || fail "Depends lacks $package"
  done
fi
for program in "${programs[@]}"; do
  [ -x "$lib/$program" ] || fail "missing program ${lib#"$root"}/$program"
  link="$usr/bin/$program"
  if [ ! -L "$link" ]; then
    fail "/usr/bin/$program is not a link"
  elif [[ "$(readlink "$link")" = /* ]]; then
    fail "/usr/bin/$program links to an absolute path: $(readlink "$link")"
  elif [ "$(readlink -f "$link")" != "$(readlink -f "$lib/$program")" ]; then
    fail "/usr/bin/$program does not lead to ${lib#"$root"}/$program"
  fi
done
# The script child runs every mapper script; it has no link in bin/.
[ -x "$lib/keshscript" ] || fail "missing program ${lib#"$root"}/keshscript"
for catalogue in fc3_chs.qm fc3_jpn.qm fc3_en.qm; do
  expect_file "$lib/$catalogue"
done
ls "$lib"/mapper/*.nut >/dev/null 2>&1 || fail "no mapper scripts in ${lib#"$root"}/mapper"
for side in 16 32 48 64 96 128 256; do
  expect_file "$usr/share/icons/hicolor/${side}x${side}/apps/keshdumper.png"
done
expect_file "$usr/share/icons/hicolor/scalable/apps/keshdumper.svg"
expect_file "$usr/share/applications/keshdumper.desktop"
expect_file "$usr/share/metainfo/keshdumper.metainfo.xml"
expect_file "$usr/share/doc/keshdumper/copyright"
expect_file "$usr/share/doc/keshdumper/changelog.gz"
for program in "${programs[@]}"; do
  page="$usr/share/man/man1/$program.1.gz"
  expect_file "$page"
  # The page renders without complaint and shows the program's options.
  if [ -f "$page" ]; then
    rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$work/man-warnings") ||
      fail "man cannot show $program.1"
    [ ! -s "$work/man-warnings" ] || fail "$program.1: $(head -3 "$work/man-warnings")"
    grep -q -- "--help" <<<"$rendered" || fail "$program.1 does not show --help"
    grep -q "^SYNOPSIS" <<<"$rendered" || fail "$program.1 has no SYNOPSIS"
    description=$(sed -n '/^DESCRIPTION/{n;p;q}' <<<"$rendered")
    grep -qi "usage:" <<<"$description" && fail "$program.1's DESCRIPTION starts with the usage line"
    # A list of boards in the help is one board a line on the page.
    boards=$(env -u LD_LIBRARY_PATH "$lib/$program" --help 2>/dev/null |
      sed -n '/^Boards (by iNES mapper number):/,$p' | grep -cE '^  [0-9]+ ' || true)
    if [ "$boards" -gt 0 ]; then
      shown=$(sed -n '/^BOARDS/,/^[A-Z]/p' <<<"$rendered" | grep -cE '^       [0-9]+ +[^ ]' || true)
      [ "$shown" -eq "$boards" ] || fail "$program.1 shows $shown of its $boards boards one a line"
    fi
  fi
done
if [ -x "$lib/keshdump" ]; then
  expect_file "$usr/share/bash-completion/completions/keshdump"
  bash -n "$usr/share/bash-completion/completions/keshdump" || fail "the bash completion does not parse"
fi

if command -v appstreamcli >/dev/null; then
  # The project has no domain of its own to name its component by.
  appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info \
    "$usr/share/metainfo/keshdumper.metainfo.xml" >/dev/null || fail "the AppStream metadata does not validate"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$usr/share/applications/keshdumper.desktop" || fail "the desktop entry does not validate"
fi

# Debian's own checks: any error fails the package, warnings are shown.
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" || fail "lintian reports errors"
else
  fail "lintian is not installed (scripts/install-deps.sh installs it)"
fi

# Run from the unpacked root, as a user would: no library path, an unrelated folder.
cd "$work"
if [ -x "$lib/keshdump" ]; then
  env -u LD_LIBRARY_PATH "$usr/bin/keshdump" --help >/dev/null || fail "keshdump --help failed"
fi
if [ -x "$lib/keshsim" ]; then
  env -u LD_LIBRARY_PATH "$usr/bin/keshsim" --help >/dev/null || fail "keshsim --help failed"
fi
# The program has no options: it must still be running when stopped (124).
status=0
env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen timeout 5 "$usr/bin/keshdumper" >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "keshdumper ended with status $status instead of running"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed for $(basename "$deb")" >&2
  exit 1
fi
echo "Package $(basename "$deb") is complete and its programs start."
