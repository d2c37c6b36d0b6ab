#!/usr/bin/env bash
# Runs every fuzz target of the build folder $1 for $2 seconds from its seeds
# in fuzz/corpus/<target>/; fails when a target finds a crash.
set -euo pipefail
build=${1:?usage: run.sh BUILD SECONDS}
seconds=${2:?usage: run.sh BUILD SECONDS}
here=$(cd "$(dirname "$0")" && pwd)
artifacts="$here/artifacts"
mkdir -p "$artifacts"

status=0
for target in collection_reader_fuzz settings_decoder_fuzz init_string_fuzz; do
  exe="$build/fuzz/$target"
  if [ ! -x "$exe" ]; then
    echo "fuzz: $exe is missing" >&2
    exit 1
  fi
  # New inputs go to a scratch folder so that the committed seeds stay as they are.
  work=$(mktemp -d)
  echo "== $target for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1 "$exe" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$artifacts/$target-" "$work" "$here/corpus/$target" 2>"$work.log"; then
    tail -n 40 "$work.log" >&2
    echo "fuzz: $target found a crash; see $artifacts" >&2
    status=1
  else
    grep -E '^(stat::number_of_executed_units|#[0-9]+ +DONE)' "$work.log" || true
  fi
  rm -rf "$work" "$work.log"
done
exit $status
