#!/usr/bin/env bash
# Runs every fuzz target of the build folder $1 for $2 seconds from its seeds
# in fuzz/corpus/<target>/; fails when a target finds a crash, a hang (an
# input that runs longer than TIMEOUT seconds) or an input that takes more
# than RSS_MB megabytes. Further arguments go to every target as they are.
set -euo pipefail
build=${1:?usage: run.sh BUILD SECONDS [libFuzzer options]}
seconds=${2:?usage: run.sh BUILD SECONDS [libFuzzer options]}
shift 2
timeout=${TIMEOUT:-10}
rss_mb=${RSS_MB:-2048}
here=$(cd "$(dirname "$0")" && pwd)
artifacts="$here/artifacts"
mkdir -p "$artifacts"
targets=(collection_reader_fuzz settings_decoder_fuzz init_string_fuzz collection_load_fuzz settings_load_fuzz
         csv_import_fuzz json_import_fuzz file_dialog_paths_fuzz zbtool_command_line_fuzz)

status=0
for target in "${targets[@]}"; do
  exe="$build/fuzz/$target"
  if [ ! -x "$exe" ]; then
    echo "fuzz: $exe is missing" >&2
    exit 1
  fi
  # New inputs go to a scratch folder so that the committed seeds stay as they are.
  work=$(mktemp -d)
  echo "== $target for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1 "$exe" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb="$rss_mb" \
      -print_final_stats=1 -artifact_prefix="$artifacts/$target-" "$@" "$work" "$here/corpus/$target" 2>"$work.log"; then
    tail -n 40 "$work.log" >&2
    echo "fuzz: $target found a crash, a hang or too much memory; see $artifacts" >&2
    status=1
  else
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)' "$work.log" || true
  fi
  rm -rf "$work" "$work.log"
done
exit $status
