#!/usr/bin/env bash
# A CUPS scheduler of the tests' own, never the machine's:
#   private-cups.sh start DIR [PID]   configures and starts it in DIR, reached
#                                     through the socket DIR/cups.sock
#                                     (CUPS_SERVER=DIR/cups.sock); it ends by
#                                     itself once process PID has ended
#   private-cups.sh stop DIR          ends it
# Three queues: "zb-raw" (no driver), "zb-ps" (Generic PostScript) and
# "zb-closed" (rejects every job). Every job
# of queue Q lands, as its printer would receive it, in DIR/out/Q/job-N.prn;
# the scheduler keeps each job's documents in DIR/spool (d0000N-001).
set -euo pipefail

fail() { echo "private-cups: $*" >&2; exit 1; }
[ $# -ge 2 ] || fail "usage: $0 start|stop DIR [PID]"
verb=$1
dir=$(realpath -m "$2")
PATH=$PATH:/usr/sbin:/sbin
export LC_ALL=C LANG=C

if [ "$verb" = stop ]; then
  [ -f "$dir/cupsd.pid" ] || exit 0
  pid=$(cat "$dir/cupsd.pid")
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
  rm -f "$dir/cupsd.pid"
  exit 0
fi
[ "$verb" = start ] || fail "unknown verb $verb"
owner=${3:-$PPID}
command -v cupsd >/dev/null || fail "cupsd is not installed (Debian package cups-daemon)"
command -v lpadmin >/dev/null || fail "lpadmin is not installed (Debian package cups-client)"
[ -d /usr/lib/cups/filter ] || fail "no CUPS filters in /usr/lib/cups/filter"

mkdir -p "$dir"/{etc/ppd,spool,tmp,state,cache,log,bin/backend,out/zb-raw,out/zb-ps,out/zb-closed}
chmod 0755 "$dir" "$dir/bin" "$dir/bin/backend"
chmod 0777 "$dir/out" "$dir/out/zb-raw" "$dir/out/zb-ps" "$dir/out/zb-closed"
# The machine's filters and helper programs, but a backend folder of our own.
for part in filter daemon cgi-bin monitor notifier driver; do
  [ -e "/usr/lib/cups/$part" ] && ln -sfn "/usr/lib/cups/$part" "$dir/bin/$part"
done
cat >"$dir/bin/backend/zbfile" <<'BACKEND'
#!/bin/sh
# zbfile:/FOLDER - each job into FOLDER/job-ID.prn, complete or not at all.
if [ $# -eq 0 ]; then
  echo 'file zbfile "Unknown" "Zettlbox test output"'
  exit 0
fi
out=${DEVICE_URI#zbfile:}/job-$1
if [ -n "$6" ]; then cat -- "$6"; else cat; fi >"$out.part" && mv -f -- "$out.part" "$out.prn"
BACKEND
# Mode 0700: the scheduler runs it as its own user, which may write the folder.
chmod 0700 "$dir/bin/backend/zbfile"

if [ "$(id -u)" -eq 0 ]; then user=lp; group=lp; system=root; else
  user=$(id -un); group=$(id -gn); system=$group; fi
# The filters run as that user and write their temporary files here.
chgrp "$group" "$dir/tmp"
chmod 1770 "$dir/tmp"
cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/tmp
StateDir $dir/state
CacheDir $dir/cache
ServerBin $dir/bin
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
User $user
Group $group
SystemGroup $system
FileDevice No
CONF
cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel debug
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
PreserveJobFiles Yes
PreserveJobHistory Yes
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

cupsd -t -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/check" 2>&1 ||
  fail "the configuration is refused: $(cat "$dir/log/check")"
setsid cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >>"$dir/log/cupsd.out" 2>&1 &
echo $! >"$dir/cupsd.pid"
cupsd_pid=$!
# Ends the scheduler when the test that started it is gone, however it ended.
setsid bash -c "while kill -0 $owner 2>/dev/null && kill -0 $cupsd_pid 2>/dev/null; do sleep 1; done
  kill $cupsd_pid 2>/dev/null" </dev/null >/dev/null 2>&1 &

export CUPS_SERVER=$dir/cups.sock
for _ in $(seq 1 300); do lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
lpstat -r >/dev/null 2>&1 || fail "the scheduler does not answer: $(tail -5 "$dir/log/error_log" 2>/dev/null)"
lpadmin -p zb-raw -E -v "zbfile:$dir/out/zb-raw" -m raw 2>"$dir/log/lpadmin" ||
  lpadmin -p zb-raw -E -v "zbfile:$dir/out/zb-raw" || fail "no raw queue: $(cat "$dir/log/lpadmin")"
lpadmin -p zb-ps -E -v "zbfile:$dir/out/zb-ps" -m drv:///sample.drv/generic.ppd ||
  fail "no PostScript queue"
lpadmin -p zb-closed -E -v "zbfile:$dir/out/zb-closed" -m raw 2>/dev/null ||
  lpadmin -p zb-closed -E -v "zbfile:$dir/out/zb-closed" || fail "no third queue"
cupsreject -r "closed for the test" zb-closed || fail "the third queue still takes jobs"
