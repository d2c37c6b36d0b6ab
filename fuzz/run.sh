#!/usr/bin/env bash
# Runs every fuzz target of the build folder $1 for $2 seconds from its seeds
# in fuzz/corpus/<target>/; fails when a target finds a crash, a hang (an
# input that runs longer than TIMEOUT seconds) or an input that takes more
# than RSS_MB megabytes. Then the CSV importer on inputs of zbtool's limit of
# 16 MiB, made for the run: each of them once under LARGE_RSS_MB, which an
# input costing more than a small multiple of its size breaks, and then
# fuzzed from them with inputs up to that size.
# Further arguments go to every target as they are.
set -euo pipefail
build=${1:?usage: run.sh BUILD SECONDS [libFuzzer options]}
seconds=${2:?usage: run.sh BUILD SECONDS [libFuzzer options]}
shift 2
timeout=${TIMEOUT:-10}
rss_mb=${RSS_MB:-2048}
large_rss_mb=${LARGE_RSS_MB:-256}
large_bytes=$((16 * 1024 * 1024))
here=$(cd "$(dirname "$0")" && pwd)
artifacts="$here/artifacts"
mkdir -p "$artifacts"
targets=(collection_reader_fuzz settings_decoder_fuzz init_string_fuzz collection_load_fuzz settings_load_fuzz
         csv_import_fuzz json_import_fuzz file_dialog_paths_fuzz zbtool_command_line_fuzz)

status=0
# fuzz TARGET RSS_MB SEED_FOLDER [libFuzzer options]
fuzz() {
  local target=$1 limit=$2 seeds=$3
  shift 3
  local exe="$build/fuzz/$target"
  if [ ! -x "$exe" ]; then
    echo "fuzz: $exe is missing" >&2
    exit 1
  fi
  # New inputs go to a scratch folder so that the seeds stay as they are.
  local work
  work=$(mktemp -d)
  if ! ASAN_OPTIONS=detect_leaks=1 "$exe" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb="$limit" \
      -print_final_stats=1 -artifact_prefix="$artifacts/$target-" "$@" "$work" "$seeds" 2>"$work.log"; then
    tail -n 40 "$work.log" >&2
    echo "fuzz: $target found a crash, a hang or too much memory; see $artifacts" >&2
    status=1
  else
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)' "$work.log" || true
  fi
  rm -rf "$work" "$work.log"
}

for target in "${targets[@]}"; do
  echo "== $target for ${seconds}s"
  fuzz "$target" "$rss_mb" "$here/corpus/$target" "$@"
done

large=$(mktemp -d)
if "$build/fuzz/fuzz_seed_corpus" --large "$large"; then
  echo "== csv_import_fuzz on inputs of $large_bytes bytes, at most $large_rss_mb MB each"
  if ! ASAN_OPTIONS=detect_leaks=1 "$build/fuzz/csv_import_fuzz" -rss_limit_mb="$large_rss_mb" \
      -malloc_limit_mb="$large_rss_mb" -timeout="$timeout" -artifact_prefix="$artifacts/csv_import_fuzz-large-" \
      "$large"/* 2>"$large.log"; then
    tail -n 40 "$large.log" >&2
    echo "fuzz: csv_import_fuzz took too much memory or crashed on a large input; see $artifacts" >&2
    status=1
  fi
  rm -f "$large.log"
  echo "== csv_import_fuzz with inputs up to $large_bytes bytes for ${seconds}s"
  fuzz csv_import_fuzz "$rss_mb" "$large" -max_len="$large_bytes" -malloc_limit_mb="$large_rss_mb" "$@"
else
  echo "fuzz: the large seeds could not be written to $large" >&2
  status=1
fi
rm -rf "$large"
exit $status
