#!/usr/bin/env bash
# The archives the scripts add apt sources from are the machine's own: both
# source formats, options, continuation lines, disabled entries and other
# suites, read from a fixture apt folder.
set -euo pipefail
. "$1/scripts/debian-sources.sh"
etc=$(mktemp -d)
trap 'rm -rf "$etc"' EXIT
mkdir "$etc/sources.list.d"
cat >"$etc/sources.list" <<'LIST'
# deb file:/srv/commented bookworm main
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] file:/srv/a bookworm main
deb-src file:/srv/a bookworm main
deb file:/srv/security bookworm-security main
deb file:/srv/old bullseye main
LIST
cat >"$etc/sources.list.d/debian.sources" <<'SOURCES'
Types: deb deb-src
# a comment inside the entry
URIs: file:/srv/b
 mirror+file:/etc/apt/mirrors.txt
Suites: bookworm bookworm-updates
Components: main

Types: deb
URIs: file:/srv/off
Suites: bookworm
Enabled: no
SOURCES
printf 'Types: deb\nURIs: file:/srv/c\nSuites: trixie bookworm\n' >"$etc/sources.list.d/other.sources"
printf 'deb file:/srv/not-a-list bookworm main\n' >"$etc/sources.list.d/x.list.disabled"

failures=0
expect() {
  local suite=$1 expected=$2 got
  got=$(KESH_APT_ETC=$etc debian_archive_uris "$suite" | tr '\n' ' ')
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $suite: got '$got', expected '$expected'" >&2
    failures=$((failures + 1))
  fi
}
expect bookworm "file:/srv/a file:/srv/b mirror+file:/etc/apt/mirrors.txt file:/srv/c "
expect bullseye "file:/srv/old "
expect bookworm-security "file:/srv/security "
expect buster ""
exit "$failures"
