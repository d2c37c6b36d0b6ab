#!/usr/bin/env bash
# Runs every benchmark of the build folder $1 and prints their tables.
set -euo pipefail
build=${1:-build}
shopt -s nullglob
for exe in "$build"/bench/*_bench; do
  echo "== $(basename "$exe")"
  QT_QPA_PLATFORM=offscreen "$exe" --benchmark_min_time=0.2
done
