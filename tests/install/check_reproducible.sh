#!/usr/bin/env bash
# Builds the programs a second time, from the same sources into a build folder
# elsewhere, packages both builds and expects the same bytes.
# Usage: check_reproducible.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
other="$work/elsewhere/build"
cmake -S "$source_dir" -B "$other" -G Ninja -DZB_TESTS=OFF -DZB_BENCH=OFF \
  -DCMAKE_BUILD_TYPE="$(cache CMAKE_BUILD_TYPE)" -DCMAKE_CXX_COMPILER="$(cache CMAKE_CXX_COMPILER)" >/dev/null
cmake --build "$other" --target zettlbox zbtool zb_packaging_docs >"$work/build.log" 2>&1 || {
  cat "$work/build.log" >&2
  echo "FAIL: the second build failed" >&2
  exit 1
}
bash "$source_dir/packaging/build-deb.sh" "$build" "$work/first" >/dev/null
bash "$source_dir/packaging/build-deb.sh" "$other" "$work/second" >/dev/null

status=0
for first in "$work"/first/*; do
  second="$work/second/$(basename "$first")"
  if cmp -s "$first" "$second"; then
    echo "$(sha256sum "$first" | cut -c1-16)…  $(basename "$first"): the same in both builds"
  else
    echo "FAIL: $(basename "$first") differs between the two builds" >&2
    status=1
  fi
done
exit $status
