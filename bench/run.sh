#!/usr/bin/env bash
# Runs every benchmark of the build folder $1 and prints their tables, then
# a summary: each measured operation beside its yardstick, as a ratio of
# their times, with the target where one is set. The summary is also written
# to docs/benchmarks.md.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
shopt -s nullglob
for exe in "$build"/bench/*_bench; do
  name=$(basename "$exe")
  echo "== $name"
  QT_QPA_PLATFORM=offscreen "$exe" --benchmark_min_time=0.2 \
    --benchmark_out="$results/$name.json" --benchmark_out_format=json
done

python3 - "$results" "$here/../docs/benchmarks.md" <<'PY'
import datetime, glob, json, os, platform, sys

results, doc = sys.argv[1], sys.argv[2]
SCALE = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
runs, context = {}, {}
for path in sorted(glob.glob(os.path.join(results, "*.json"))):
    data = json.load(open(path))
    context = data.get("context", context)
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            runs[b["name"]] = {"error": b.get("error_message", "error")}
        else:
            runs[b["name"]] = dict(b, ns=b["real_time"] * SCALE[b.get("time_unit", "ns")])

# (what, measured, yardstick or None, highest ratio allowed or None)
PAIRS = [
    ("Search, case ignored / plain find", "BM_SearchScan/MatchCase:0", "BM_PlainSubstringScan", 3.0),
    ("Search, exact case / plain find", "BM_SearchScan/MatchCase:1", "BM_PlainSubstringScan", 3.0),
    ("Quicksort by codes / std::sort, keys made", "BM_SortMethod/Heap:0/Lexicographic:0", "BM_StdSortMakingKeys/Lexicographic:0", 2.0),
    ("Heapsort by codes / std::sort, keys made", "BM_SortMethod/Heap:1/Lexicographic:0", "BM_StdSortMakingKeys/Lexicographic:0", 2.0),
    ("Quicksort by language / std::sort, keys made", "BM_SortMethod/Heap:0/Lexicographic:1", "BM_StdSortMakingKeys/Lexicographic:1", 2.0),
    ("Heapsort by language / std::sort, keys made", "BM_SortMethod/Heap:1/Lexicographic:1", "BM_StdSortMakingKeys/Lexicographic:1", 2.0),
    ("Quicksort by codes / std::sort, keys ready", "BM_SortMethod/Heap:0/Lexicographic:0", "BM_StdSortPrecomputedKeys/Lexicographic:0", None),
    ("Heapsort by codes / std::sort, keys ready", "BM_SortMethod/Heap:1/Lexicographic:0", "BM_StdSortPrecomputedKeys/Lexicographic:0", None),
    ("Quicksort by language / std::sort, keys ready", "BM_SortMethod/Heap:0/Lexicographic:1", "BM_StdSortPrecomputedKeys/Lexicographic:1", None),
    ("Heapsort by language / std::sort, keys ready", "BM_SortMethod/Heap:1/Lexicographic:1", "BM_StdSortPrecomputedKeys/Lexicographic:1", None),
    ("Read collection, memory / one block", "BM_ReadIntoStore_Memory", "BM_ReadOneBlock_Memory", 2.0),
    ("Read collection, file / one block", "BM_ReadIntoStore_File", "BM_ReadOneBlock_File", 2.0),
    ("Write collection, memory / one block", "BM_WriteFromStore_Memory", "BM_WriteOneBlock_Memory", 2.0),
    ("Write collection, file / one block", "BM_WriteFromStore_File", "BM_WriteOneBlock_File", 2.0),
    ("Print List / one write", "PrintJob/List", "OneWrite/List", 3.0),
    ("Print Form / one write", "PrintJob/Form", "OneWrite/Form", 3.0),
    ("Table: measure 500 rows", "BM_MeasureTable", None, None),
    ("Table: paint the whole window", "BM_PaintFullWindow", None, None),
    ("Table: paint one scroll step", "BM_PaintScrollStep", None, None),
    ("Start-up with 500 records / bare Qt window", "BM_StartUpWith500Records", "BM_BareQtWindowStartUp", 1.5),
]
MEMORY = ("Start-up peak memory above bare Qt window", "BM_PeakMemory/iterations:1", "extra_MiB", 10.0)


def time_text(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"


def verdict(value, limit):
    return "—" if limit is None else ("met" if value <= limit else "MISSED")


rows = []
for what, measured, yardstick, limit in PAIRS:
    m, y = runs.get(measured), runs.get(yardstick) if yardstick else None
    if not m or "error" in m or (yardstick and (not y or "error" in y)):
        problem = (m or y or {}).get("error", "not run")
        rows.append((what, problem, "", "", f"≤ {limit:g}×" if limit else "", "not measured" if limit else "—"))
        continue
    if y is None:
        rows.append((what, time_text(m["ns"]), "", "", "", "—"))
        continue
    ratio = m["ns"] / y["ns"]
    rows.append((what, time_text(m["ns"]), time_text(y["ns"]), f"{ratio:.2f}×",
                 f"≤ {limit:g}×" if limit else "", verdict(ratio, limit)))
what, name, counter, limit = MEMORY
m = runs.get(name)
if m and "error" not in m and counter in m:
    extra = m[counter]
    rows.append((what, f"{m['program_MiB']:.1f} MiB", f"{m['bare_MiB']:.1f} MiB", f"+{extra:.1f} MiB",
                 f"≤ {limit:g} MiB", verdict(extra, limit)))
else:
    rows.append((what, (m or {}).get("error", "not run"), "", "", f"≤ {limit:g} MiB", "not measured"))

header = ("Measure", "Time", "Yardstick", "Ratio", "Target", "Result")
table = [header, ("---",) * 6] + rows
lines = ["| " + " | ".join(r) + " |" for r in table]
print("\n== summary")
print("\n".join(lines))

when = datetime.datetime.now().strftime("%Y-%m-%d %H:%M")
machine = (f"{context.get('num_cpus', '?')} CPUs at {context.get('mhz_per_cpu', '?')} MHz, {platform.system()}, "
           f"load average {os.getloadavg()[0]:.1f}")
with open(doc, "w") as f:
    f.write(f"""# Benchmarks

The latest figures of `make bench` ({when}, {machine}). Each operation is
measured beside a yardstick that does the least the same job needs: a plain
substring search, `std::sort` over keys made once per record (inside the
timed pass; beside it, for information, the same sort of keys made before
it, "keys ready"), one block read or written, one write call, a bare Qt
window with as many controls.
The ratio is the operation's time over the yardstick's; a target, where one
is set, is the highest ratio allowed.

""")
    f.write("\n".join(lines) + "\n")
    f.write("""
To reproduce: `make bench` builds everything, runs every benchmark in
`bench/` with Google Benchmark on the offscreen platform, prints their own
tables and this summary, and rewrites this page. One benchmark alone:
`build/bench/shell_startup_bench --benchmark_filter=StartUp`.

- Start-up: the application object, the about box answered, the settings
  file read, its collection of 500 records loaded and the main window painted
  for the first time, all deleted again; against a bare Qt window of 14
  labels, 6 line edits and 16 buttons, shown and painted. The window
  system's own application object lives through both, and both run with
  the heap warm (fixed allocator thresholds, so that freed window images
  are reused, not faulted in afresh each pass); `page_faults` in the
  benchmark's own table counts the faults per pass.
- Peak memory: the high-water mark of the resident size of a fresh process
  that does one start (`shell_startup_bench --peak-rss=program`) beside one
  that shows the bare window (`--peak-rss=bare`).
""")
print(f"\nwritten to {os.path.relpath(doc)}")
PY
