#!/usr/bin/env bash
# Makes a print spooler ready for the printer test: starts the CUPS scheduler
# when it is not running, creates the raw queue zettlbox-test whose jobs land
# in a file, and makes that queue the default destination. Prints the path of the
# file where the jobs arrive. Needs root; exits non-zero with a reason on
# standard error when the spooler cannot be set up.
set -euo pipefail

queue=zettlbox-test
outdir=/tmp/zettlbox-cups
out=$outdir/out.prn
backend=zettlbox-file
backend_dir=/usr/lib/cups/backend

fail() { echo "cups-test-queue: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "needs root to configure the spooler"
for tool in cupsd lpadmin lpstat lp; do
  command -v "$tool" >/dev/null 2>&1 || [ -x "/usr/sbin/$tool" ] || fail "$tool is not installed (Debian packages cups, cups-client)"
done
PATH=$PATH:/usr/sbin
export LC_ALL=C LANG=C

scheduler_running() { lpstat -r 2>/dev/null | grep -qx "scheduler is running"; }

if ! scheduler_running; then
  mkdir -p /run/cups
  cupsd || fail "cupsd did not start"
  for _ in $(seq 1 100); do scheduler_running && break; sleep 0.1; done
  scheduler_running || fail "the scheduler does not answer after 10 s"
fi

# A raw queue on a file: device gets no output from CUPS 2.4 (no filter and no
# backend run), so a small backend copies each job into the file instead. It
# writes beside the file and renames, so a reader never sees half a job.
mkdir -p "$backend_dir" "$outdir"
chmod 0777 "$outdir"
cat >"$backend_dir/$backend" <<'BACKEND'
#!/bin/sh
if [ $# -eq 0 ]; then
  echo 'file zettlbox-file "Unknown" "Zettlbox test output"'
  exit 0
fi
umask 022
out=${DEVICE_URI#*:}
if [ -n "$6" ]; then cat -- "$6"; else cat; fi >"$out.part" && mv -f -- "$out.part" "$out"
BACKEND
chmod 0755 "$backend_dir/$backend"
# Older schedulers take the raw model; newer ones make a queue without one raw.
if ! lpadmin -p "$queue" -E -v "$backend:$out" -m raw 2>/dev/null; then
  lpadmin -p "$queue" -E -v "$backend:$out" || fail "lpadmin could not create the queue $queue"
fi
cupsenable "$queue" 2>/dev/null || /usr/sbin/cupsenable "$queue" 2>/dev/null || true
cupsaccept "$queue" 2>/dev/null || /usr/sbin/cupsaccept "$queue" 2>/dev/null || true
lpadmin -d "$queue" || fail "lpadmin could not make $queue the default destination"
lpstat -d | grep -q "system default destination: $queue" || fail "$queue did not become the default destination"
echo "$out"
