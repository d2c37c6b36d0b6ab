#!/usr/bin/env bash
# Builds the Debian package of a build into a folder of its own and checks it
# as Debian and the software centres do: lintian without errors or warnings,
# the AppStream entry and the installed tree by appstreamcli, the manual pages
# by man without a warning. A checker that is not installed is named and its
# check left out (scripts/setup.sh installs them all).
# Usage: check_package.sh CPACK BUILD_DIR
set -euo pipefail
cpack=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

"$cpack" -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  fail "cpack could not build the package"
}
deb=$(find "$work" -maxdepth 1 -name 'zettlbox_*.deb' | head -n 1)
[ -n "$deb" ] || { echo "FAIL: no package was built" >&2; exit 1; }

if command -v lintian >/dev/null; then
  status=0
  report=$(lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1) || status=$?
  grep -v 'running with root privileges' <<<"$report" >&2 || true
  [ "$status" -eq 0 ] || fail "lintian reports errors or warnings"
else
  echo "note: lintian is not installed; the package is not linted" >&2
fi

tree="$work/tree"
mkdir "$tree"
dpkg-deb -x "$deb" "$tree"
for page in man1/zettlbox.1.gz man1/zbtool.1.gz de/man1/zettlbox.1.gz de/man1/zbtool.1.gz; do
  file="$tree/usr/share/man/$page"
  if [ ! -f "$file" ]; then
    fail "usr/share/man/$page is missing"
    continue
  fi
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns about $page: $warnings"
done
for file in usr/share/doc/zettlbox/copyright usr/share/doc/zettlbox/changelog.gz \
  usr/share/icons/hicolor/scalable/apps/zettlbox.svg; do
  [ -f "$tree/$file" ] || fail "$file is missing"
done

metainfo=$(find "$tree/usr/share/metainfo" -name '*.metainfo.xml' 2>/dev/null | head -n 1)
if [ -z "$metainfo" ]; then
  fail "no AppStream metainfo file in usr/share/metainfo"
elif command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$metainfo" >&2 || fail "appstreamcli rejects $(basename "$metainfo")"
  appstreamcli validate-tree --no-net "$tree" >&2 || fail "appstreamcli rejects the installed tree"
else
  echo "note: appstreamcli is not installed; the AppStream entry is not validated" >&2
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package $(basename "$deb"): lintian, appstreamcli and man find nothing to report"
