"""make bench: every benchmark of a build folder, in interleaved rounds, and
a summary of each measure beside its yardstick.

A round runs each benchmark executable once, its benchmarks in a random
order; the executables take turns, round after round. So a measure and its
yardstick always run close together in time, whatever else the machine is
doing, and each round gives one ratio of the two. The summary shows the
median of those ratios and their spread (lowest to highest); a target counts
as met by the median.

The start-up and the table window are measured as real windows: the rounds
run with a private Xvfb and openbox (tests/e2e/xsession.py), the other
benchmarks on Qt's offscreen platform.

Usage: run.py BUILD-FOLDER [ROUNDS]; BENCH_MIN_TIME sets Google Benchmark's
minimum time per benchmark and round (0.1 s). The summary is printed and
written to BUILD-FOLDER/benchmarks.md; the rounds' JSON files are kept in
BUILD-FOLDER/bench-results/.
"""

import datetime
import glob
import json
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

from xsession import XSession  # noqa: E402

ON_DISPLAY = {"shell_startup_bench", "table_paint_bench"}
SCALE = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}


# ---- what the summary shows ----
# Rows: (what, measured, yardstick, value, target). value "time" compares
# the benchmarks' times, "counter:NAME" one of their counters; a yardstick of
# None shows the measured time alone. Memory rows compare by difference.

def pair(what, measured, yardstick, target=None, value="time"):
    return {"what": what, "measured": measured, "yardstick": yardstick, "target": target, "value": value}


def within(what, measured, limit_ms):
    """A time that must stay within limit_ms by itself (its median)."""
    return dict(pair(what, measured, None), limit_ms=limit_ms)


FRAME_MS = 16
KEY_COMMANDS = ("next record", "search \"Weiter\"", "table window", "sort through the dialog")


ROWS = [
    pair("Start-up to the main window / bare Qt program", "BM_StartUp_Program", "BM_StartUp_BareQt", 1.05),
    pair("  to the about box painted", "BM_StartUp_Program", "BM_StartUp_BareQt", None, "counter:about_ms"),
    pair("  then to the main window painted", "BM_StartUp_Program", "BM_StartUp_BareQt", None, "counter:main_ms"),
    pair("  processor time until then", "BM_StartUp_Program", "BM_StartUp_BareQt", None, "counter:cpu_ms"),
    pair("Start-up peak memory above the bare Qt program", "BM_StartUp_Program", "BM_StartUp_BareQt", 1.5,
         "memory:peak_MiB"),
    pair("Table window, 500 full records / QTableView, widths from a table of advances", "BM_OpenTableWindow",
         "BM_BareTableView", 0.8),
    "search",
    pair("Sort by language, quicksort / std::sort, ICU keys", "BM_SortMethod/Heap:0/Lexicographic:1",
         "BM_StdSortIcuKeys", 1.3),
    pair("Sort by language, heapsort / make_heap + sort_heap, ICU keys", "BM_SortMethod/Heap:1/Lexicographic:1",
         "BM_StdHeapSortIcuKeys", 1.3),
    pair("Sort by codes, quicksort / std::sort, folded keys", "BM_SortMethod/Heap:0/Lexicographic:0",
         "BM_StdSortFoldedKeys", 1.5),
    pair("Sort by codes, heapsort / make_heap + sort_heap, folded keys", "BM_SortMethod/Heap:1/Lexicographic:0",
         "BM_StdHeapSortFoldedKeys", 1.5),
    pair("Load 500 records / one read", "BM_LoadStartupCollection", "BM_ReadWholeFile", 1.5),
    pair("Save 500 records / the same write with fsync and rename", "BM_SaveCollection", "BM_WriteReplacingFile",
         1.5),
    pair("zbtool search, 200 × 500 records, found nowhere / rg -i -F", "BM_ZbtoolSearch/Query:0",
         "BM_RipgrepSearch/Query:0", 1.5),
    pair("zbtool search, 200 × 500 records, a few hits / rg -i -F", "BM_ZbtoolSearch/Query:1",
         "BM_RipgrepSearch/Query:1", 1.5),
    pair("zbtool search, 200 × 500 records, most records hit / rg -i -F", "BM_ZbtoolSearch/Query:2",
         "BM_RipgrepSearch/Query:2", 1.5),
    pair("Print List to a file / the same write with fsync and rename", "PrintJob/List", "ReplacingWrite/List", 1.5),
    pair("Print Form to a file / the same write with fsync and rename", "PrintJob/Form", "ReplacingWrite/Form", 1.5),
    pair("Table: measure 500 rows", "BM_MeasureTable", None),
    pair("Table: paint the whole window", "BM_PaintFullWindow", None),
    pair("Table: paint one scroll step", "BM_PaintScrollStep", None),
    pair("Main window: repaint", "BM_Repaint", None),
    pair("Main window: step through 500 records", "BM_StepThroughFullCollection", None),
] + [within(f"Key to screen, {what}, {where}", f"BM_KeyToScreen/Command:{c}/OneCore:{pinned}", FRAME_MS)
     for pinned, where in ((0, "any core"), (1, "one core")) for c, what in enumerate(KEY_COMMANDS)]
SEARCH_WORST, SEARCH_MEDIAN = 2.5, 1.5


# ---- running the rounds ----

def base_name(name):
    """The benchmark's name without Google Benchmark's run options."""
    return re.sub(r"/(iterations:\d+|manual_time|real_time|min_time:[\d.]+)", "", name)


def run_rounds(build, rounds, min_time, out_dir):
    executables = sorted(glob.glob(os.path.join(build, "bench", "*_bench")))
    if not executables:
        sys.exit(f"no benchmarks in {build}/bench: build with ZB_BENCH=ON")
    runs = {}  # base name -> list of (round, benchmark entry)
    context = {}
    with tempfile.TemporaryDirectory(prefix="zbbench.") as scratch, XSession(scratch) as session:
        # The program's settings, state and recovery copies go to the scratch
        # folder, not to the user's.
        own_folders = {name: os.path.join(scratch, name.lower()) for name in
                       ("XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME")}
        for folder in own_folders.values():
            os.makedirs(folder)
        for r in range(rounds):
            turn = executables[r % len(executables):] + executables[:r % len(executables)]
            done = []
            for exe in turn:
                name = os.path.basename(exe)
                out = os.path.join(out_dir, f"{name}.{r + 1}.json")
                env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
                env.pop("DISPLAY", None)
                if name in ON_DISPLAY:
                    env = session.env(QT_QPA_PLATFORM="xcb")
                env.update(own_folders)
                with open(os.path.join(out_dir, f"{name}.log"), "a") as log:
                    log.write(f"== round {r + 1}\n")
                    log.flush()
                    result = subprocess.run(
                        [exe, f"--benchmark_min_time={min_time}", "--benchmark_enable_random_interleaving=true",
                         f"--benchmark_out={out}", "--benchmark_out_format=json"],
                        env=env, stdout=log, stderr=subprocess.STDOUT)
                if result.returncode != 0 or not os.path.exists(out):
                    done.append(f"{name} FAILED ({result.returncode})")
                    continue
                data = json.load(open(out))
                context = data.get("context", context)
                for b in data["benchmarks"]:
                    if b.get("run_type") == "aggregate":
                        continue
                    runs.setdefault(base_name(b["name"]), []).append((r, b))
                done.append(name.replace("_bench", ""))
            print(f"round {r + 1}/{rounds}: {', '.join(done)}", flush=True)
    return runs, context


# ---- the summary ----

def per_round(runs, name, value):
    """{round: value} of one benchmark; an error message instead when it failed."""
    values = {}
    for r, b in runs.get(name, []):
        if b.get("error_occurred"):
            return b.get("error_message", "error")
        if value == "time":
            values[r] = b["real_time"] * SCALE[b.get("time_unit", "ns")]
        else:
            counter = value.split(":", 1)[1]
            if counter not in b:
                return f"no counter {counter}"
            values[r] = b[counter]
    return values if values else "not run"


def time_text(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"


def value_text(v, value):
    if value == "time":
        return time_text(v)
    if value.startswith("memory:"):
        return f"{v:.1f} MiB"
    return f"{v:.3g} ms"


def spread_text(values, fmt):
    return f"{fmt(min(values))} – {fmt(max(values))}"


def ratio_row(what, m, y, target, value):
    """A table row from two {round: value} maps."""
    common = sorted(set(m) & set(y))
    memory = value.startswith("memory:")
    if memory:
        rounds = [m[r] - y[r] for r in common]
        fmt = lambda d: f"{d:+.1f} MiB"  # noqa: E731
    else:
        rounds = [m[r] / y[r] for r in common if y[r] > 0]
        fmt = lambda q: f"{q:.2f}×"  # noqa: E731
    if not rounds:
        return [what, "no common round", "", "", "", "", "not measured" if target else "—"]
    mid = statistics.median(rounds)
    target_text = "" if target is None else (f"≤ +{target:g} MiB" if memory else f"≤ {target:g}×")
    verdict = "—" if target is None else ("met" if mid <= target else "MISSED")
    return [what, value_text(statistics.median(m.values()), value), value_text(statistics.median(y.values()), value),
            fmt(mid), spread_text(rounds, fmt), target_text, verdict]


def failed_row(what, problem, target):
    return [what, problem, "", "", "", "" if target is None else f"≤ {target:g}", "not measured" if target else "—"]


YARDSTICK_METHODS = ("find", "memmem", "Horspool")


def best_of(runs, names):
    """{round: the least time of the named benchmarks}; an error message
    instead when one of them failed."""
    each = [per_round(runs, name, "time") for name in names]
    failed = next((e for e in each if isinstance(e, str)), None)
    if failed:
        return failed
    common = set.intersection(*(set(e) for e in each))
    return {r: min(e[r] for e in each) for r in common}


def search_rows(runs):
    """One row per query and case rule, then the worst and the median query."""
    rows, ratios = [], {}  # (query, case) -> {round: ratio}
    names = sorted({n for n in runs if n.startswith("BM_SearchScan/")})
    for name in names:
        query = re.search(r"Query:(\d+)", name).group(1)
        match_case = name.endswith("MatchCase:1")
        case = "exact case" if match_case else "case ignored"
        m = per_round(runs, name, "time")
        y = best_of(runs, [f"BM_PlainSubstringScan/Query:{query}/MatchCase:{int(match_case)}/Method:{k}"
                           for k in range(len(YARDSTICK_METHODS))])
        label = next((b.get("label", "") for _, b in runs[name]), "")
        what = f"Search \"{label}\", {case} / best of {', '.join(YARDSTICK_METHODS)}"
        if isinstance(m, str) or isinstance(y, str):
            rows.append(failed_row(what, m if isinstance(m, str) else y, SEARCH_WORST))
            continue
        rows.append(ratio_row(what, m, y, None, "time"))
        ratios[name] = {r: m[r] / y[r] for r in set(m) & set(y)}
    if not ratios:
        return rows + [failed_row("Search", "not run", SEARCH_WORST)]
    common = sorted(set.intersection(*(set(v) for v in ratios.values())))
    worst = {r: max(v[r] for v in ratios.values()) for r in common}
    middle = {r: statistics.median(v[r] for v in ratios.values()) for r in common}
    for what, values, target in (("Search, worst of the queries", worst, SEARCH_WORST),
                                 ("Search, median of the queries", middle, SEARCH_MEDIAN)):
        mid = statistics.median(values.values())
        rows.append([what, "", "", f"{mid:.2f}×", spread_text(list(values.values()), lambda q: f"{q:.2f}×"),
                     f"≤ {target:g}×", "met" if mid <= target else "MISSED"])
    return rows


def summary_rows(runs):
    rows = []
    for row in ROWS:
        if row == "search":
            rows += search_rows(runs)
            continue
        value = "counter:" + row["value"].split(":", 1)[1] if row["value"].startswith("memory:") else row["value"]
        m = per_round(runs, row["measured"], value)
        if isinstance(m, str):
            rows.append(failed_row(row["what"], m, row["target"] or row.get("limit_ms")))
            continue
        if row["yardstick"] is None:
            mid = statistics.median(m.values())
            limit = row.get("limit_ms")
            verdict = "—" if limit is None else ("met" if mid <= limit * 1e6 else "MISSED")
            rows.append([row["what"], value_text(mid, value), "", "",
                         spread_text(list(m.values()), lambda v: value_text(v, value)),
                         "" if limit is None else f"≤ {limit:g} ms", verdict])
            continue
        y = per_round(runs, row["yardstick"], value)
        if isinstance(y, str):
            rows.append(failed_row(row["what"], y, row["target"]))
            continue
        rows.append(ratio_row(row["what"], m, y, row["target"], row["value"]))
    return rows


def write_summary(rows, context, rounds, load_before, build):
    header = ["Measure", "Median", "Yardstick", "Ratio", "Spread", "Target", "Result"]
    lines = ["| " + " | ".join(r) + " |" for r in [header, ["---"] * len(header)] + rows]
    table = "\n".join(lines)
    print("\n== summary\n" + table)
    when = datetime.datetime.now().strftime("%Y-%m-%d %H:%M")
    commit = subprocess.run(["git", "-C", os.path.dirname(os.path.abspath(__file__)), "describe", "--always", "--dirty"],
                            capture_output=True, text=True).stdout.strip() or "unknown"
    load_after = os.getloadavg()[0]
    machine = (f"{context.get('num_cpus', '?')} CPUs at {context.get('mhz_per_cpu', '?')} MHz, {platform.system()}, "
               f"load average {load_before:.1f} at the start and {load_after:.1f} at the end")
    text = f"""# Benchmarks

The figures of `make bench` of {when} at commit {commit}: {rounds}
interleaved rounds on {machine}.

Each operation is measured beside a yardstick that does the same job by
the plainest means. In every round each benchmark runs once, in a random
order, so that a measure and its yardstick meet the same load; a round
gives one ratio of their times. "Median" and "Yardstick" are the median
times, "Ratio" the median of the rounds' ratios and "Spread" their lowest
and highest; a target is met when the median ratio stays within it.

{table}

- Start-up: a fresh process on Xvfb with openbox, three in each round, from
  its start until the about box is on the screen, then from the moment the
  box closes (a key press sent by xdotool) until the main window is on the
  screen with a collection of 500 records loaded; against a bare Qt Widgets program that reads the same settings
  and collection files in one read each and shows a box and a window with
  as many controls. "On the screen": painted, flushed and a round trip to
  the X server later, as each program reports it (`ZETTLBOX_PAINT_REPORT`).
  The peak memory is the resident high-water mark when the main window is
  up.
- Table window: from the table command's measuring to the window painted,
  on the X display, with 500 records whose fields are full; against a
  `QTableView` over a model of the same texts whose columns are as wide as
  their widest text, summed from a table of the 256 characters' advances.
- Search: queries found nowhere, some of which share their first letters
  with words of the texts, against the fastest of `std::string_view::find`,
  `memmem` and Boyer–Moore–Horspool over the same field texts, in each
  round; with case ignored these fold every letter pair of code page 1252
  as the search does (find and memmem through a folded copy of each field).
- Sort: the program's two methods over 500 records, keys made inside the
  timed pass, against the standard library's same algorithm over keys made
  once per record (quicksort against `std::sort`, heapsort against
  `std::make_heap` and `std::sort_heap`): ICU's sort keys of each text
  converted in one go, or the texts folded.
- zbtool search: the program started afresh over 200 collection files of
  500 records each, its hits written to a file, against `rg -i -F` over the
  same records as text (a file a collection, a line a record), started the
  same way; for a text found nowhere, one in every 97th record and one in
  most records.
- Key to screen: in the started program with its 500 records on the X
  display, from the key of a command users repeat to its window painted
  and flushed (the next record; a search of the full set for "Weiter"; the
  table window; a sort through its dialog, the dialogs answered at once);
  then the same with the process held on one core, as `taskset` holds it.
  Each must stay within one frame at 60 Hz.
- Load and save: the start-up load and the save command themselves. The
  load against the same work by plain means: the file opened and its
  `fstat` taken, read in one `readv` (the header into a buffer, the records
  straight into 500 records kept from load to load, as the store keeps
  them), the header checked, every byte hashed for the save's check against
  outside changes, and the state folder looked through for other running
  instances that hold the file. The save against one write with the
  `fsync` and rename that replacing a file safely needs, with the `stat`
  of the old file that tells an outside change and the copy of its mode
  and extended attributes (ACL among them) that the save keeps.
- Printing to a file: the print run of a List and of a Form into an export
  file, against the same bytes in one write with `fsync` and rename and the
  copy of the old file's mode and extended attributes, as the run replaces
  the file with the program's one writer, which keeps them.

To reproduce: `make bench` (rounds: `make bench BENCH_ROUNDS=21`) prints
this summary and writes it to the build folder; `make bench-docs` runs it and
puts it here.
"""
    path = os.path.join(build, "benchmarks.md")
    with open(path, "w") as f:
        f.write(text)
    print(f"\nwritten to {path}")


def print_misses(rows):
    """The targets missed or not measured, last, where they are seen."""
    misses = [r for r in rows if r[-1] in ("MISSED", "not measured")]
    if not misses:
        print("\nevery target met")
        return
    print(f"\n{len(misses)} target{'s' if len(misses) > 1 else ''} not met:")
    for r in misses:
        ratio = f"{r[3]} (spread {r[4]})" if r[3] else r[1]
        print(f"  {r[-1]}: {r[0].strip()}: {ratio}, target {r[5]}")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 11
    min_time = os.environ.get("BENCH_MIN_TIME", "0.1")
    out_dir = os.path.join(build, "bench-results")
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)
    load_before = os.getloadavg()[0]
    runs, context = run_rounds(build, rounds, min_time, out_dir)
    rows = summary_rows(runs)
    write_summary(rows, context, rounds, load_before, build)
    print_misses(rows)


if __name__ == "__main__":
    main()
