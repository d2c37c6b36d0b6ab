#!/usr/bin/env bash
# Runs every benchmark of the build folder $1 in interleaved rounds ($2, 11
# by default) and writes their summary to $1/benchmarks.md (see run.py).
set -euo pipefail
exec python3 "$(dirname "$0")/run.py" "${1:-build}" ${2:+"$2"}
