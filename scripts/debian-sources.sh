# Sourced by the scripts that add an apt source: the archive addresses come
# from the machine's own Debian sources, so that a mirror or a proxy the user
# has set keeps working and no address is written into this repository.
#
#   debian_archive_uris [SUITE]
#
# prints, one a line, the URIs of the enabled "deb" or "deb-src" entries that
# serve SUITE (default: this system's release, e.g. bookworm) from
# /etc/apt/sources.list and /etc/apt/sources.list.d/*.list and *.sources.
# It prints nothing when no entry serves it.

debian_release() {
  (. /etc/os-release && echo "${VERSION_CODENAME:-}")
}

debian_archive_uris() {
  debian_source_uris "${1:-$(debian_release)}" | awk 'NF && !seen[$0]++'
}

debian_source_uris() {
  local suite=$1
  local etc=${KESH_APT_ETC:-/etc/apt}
  local files=()
  [ -f "$etc/sources.list" ] && files+=("$etc/sources.list")
  for f in "$etc"/sources.list.d/*.list; do [ -f "$f" ] && files+=("$f"); done
  [ "${#files[@]}" -gt 0 ] && awk -v suite="$suite" '
    { sub(/#.*/, "") }
    $1 == "deb" || $1 == "deb-src" {
      i = 2
      if ($i ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
      if ($(i + 1) == suite) print $i
    }' "${files[@]}"
  files=()
  for f in "$etc"/sources.list.d/*.sources; do [ -f "$f" ] && files+=("$f"); done
  [ "${#files[@]}" -gt 0 ] && awk -v suite="$suite" '
    function flush() {
      if (types ~ /(^| )deb(-src)?( |$)/ && (" " suites " ") ~ (" " suite " ") && tolower(enabled) != "no")
        print uris
      types = ""; uris = ""; suites = ""; enabled = ""; field = ""
    }
    FNR == 1 { flush() }
    /^#/ { next }
    /^[ \t]*$/ { flush(); next }
    /^[ \t]/ { value = $0; sub(/^[ \t]+/, "", value); add(field, value); next }
    {
      field = tolower($0); sub(/:.*/, "", field)
      value = $0; sub(/^[^:]*:[ \t]*/, "", value)
      add(field, value)
    }
    function add(name, text) {
      if (name == "types") types = types " " text
      else if (name == "uris") uris = uris " " text
      else if (name == "suites") suites = suites " " text
      else if (name == "enabled") enabled = text
    }
    END { flush() }' "${files[@]}" | tr ' \t' '\n\n'
  return 0
}
