# shellcheck shell=bash
# Sourced by the sections of scripts/bench. Each section prints its figures
# one per line: "<figure>\t<value>\t<goal>\t<ok|MISS>", or "-" in place of
# the goal and verdict for a figure that only shows a piece of another.
# The driver hands over BENCH_WORK (a temporary folder of the run),
# BENCH_BUILD (the win64 build) and BENCH_QUICK (1 for a quick run), and
# the Wine prefix and display of the run.
set -euo pipefail
BENCH_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
BENCH_BIN=${BENCH_BIN:-$BENCH_BUILD/bin}

figure() { printf '%s\t%s\t%s\t%s\n' "$1" "$2" "${3:--}" "${4:--}"; }

# verdict VALUE LIMIT: ok when VALUE is at most LIMIT.
verdict() { awk -v v="$1" -v l="$2" 'BEGIN { print (v <= l) ? "ok" : "MISS" }'; }

# median: the median of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) exit 1
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

wine_run() { "$BENCH_ROOT/scripts/wine-run" "$@"; }

# windows_path PATH: the path as Wine programs see it (drive Z: is /).
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# value NAME: the value a probe printed as "NAME\tvalue" on standard input.
value() { awk -F'\t' -v n="$1" '$1 == n { print $2; found = 1 } END { exit !found }'; }

# records_folder ROWS: prints the path of a program folder holding
# Ledgerly.exe, a Tallyra.ini and data\conn.dat with ROWS sessions, made
# once per run. The real Recstash.dll creates the table; the rows are then
# written straight into it in one transaction (one session begun every five
# minutes up to now), far faster than a call per row.
records_folder() {
  local rows=$1 folder=$BENCH_WORK/records-$1
  if [ ! -f "$folder/data/conn.dat" ]; then
    mkdir -p "$folder"
    cp "$BENCH_BUILD/tests/win32/recstash/recstash_driver.exe" "$BENCH_BIN/Recstash.dll" "$folder/"
    wine_run "$folder/recstash_driver.exe" create >&2
    sqlite3 "$folder/data/conn.dat" >&2 <<SQL
begin;
with recursive n(i) as (select 0 union all select i + 1 from n where i < $rows - 1),
s(i, t, len, rec, sent) as (
  select i, unixepoch('now') - ($rows - i) * 300, 60 + i * 7919 % 7200,
         i * 104729 % 50000000, i * 1299709 % 5000000 from n)
insert into conn (BeginTime, EndTime, UseTimeI, UseTimeS, UseMin, NetName, DeviceName, ClientIP,
                  RecByteI, RecByteS, SentByteI, SentByteS, UserName, Date)
select strftime('%Y-%m-%d %H:%M:%f', t, 'unixepoch'),
       strftime('%Y-%m-%d %H:%M:%f', t + len, 'unixepoch'), len,
       printf('%02d:%02d:%02d', len / 3600, len % 3600 / 60, len % 60), (len + 59) / 60,
       '宽带连接', 'WAN Miniport (PPPOE)', '10.' || (i % 200) || '.1.' || (i % 250),
       rec, printf('%.2fMB', rec / 1048576.0), sent, printf('%.2fKB', sent / 1024.0),
       'user', date(t, 'unixepoch')
from s;
commit;
pragma wal_checkpoint(truncate);
SQL
    rm "$folder/recstash_driver.exe" "$folder/Recstash.dll"
    cp "$BENCH_BIN/Ledgerly.exe" "$folder/"
    printf '[Options]\r\nISP=21\r\n' >"$folder/Tallyra.ini"
  fi
  echo "$folder"
}

# large_and_small_databases: sets large and small (their rows), runs (how
# many runs of each), large_folder and small_folder (their program folders)
# and probe (the viewer's probe), for the sections that time the viewer on
# both in turn.
# shellcheck disable=SC2034 # set for the section that calls it
large_and_small_databases() {
  large=1000000 small=300 runs=7
  [ "$BENCH_QUICK" = 1 ] && large=20000 runs=1
  large_folder=$(records_folder "$large")
  small_folder=$(records_folder "$small")
  probe=$BENCH_BUILD/tests/win32/bench/ledgerly_probe.exe
}
