#!/usr/bin/env bash
# Recstash.dll as Tallyra uses it: load by full path, InsertData, unload,
# timed call by call by the records driver in a program folder of its own.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

runs=300
[ "$BENCH_QUICK" = 1 ] && runs=30
folder=$BENCH_WORK/recstash
mkdir -p "$folder"
cp "$BENCH_BUILD/tests/win32/recstash/recstash_driver.exe" "$BENCH_BIN/Recstash.dll" "$folder/"
wine_run "$folder/recstash_driver.exe" create >&2
# Exits 1 when a call failed; its figures still come.
report=$(wine_run "$folder/recstash_driver.exe" bench "$runs" | tr -d '\r') || true
echo "$report" >&2

# "<what>  runs N  median X ms  p95 Y ms  max Z ms  failed F"
field() { grep "^$1 " <<<"$report" | sed -n "s/.* $2 \([0-9.]*\)\( ms\)\{0,1\}.*/\1/p"; }
p95=$(field 'load, InsertData, unload' p95)
[ -n "$p95" ] || exit 1
figure "Recstash load+InsertData+unload, median ($runs calls)" \
  "$(field 'load, InsertData, unload' median) ms"
figure "Recstash load+InsertData+unload, p95" "$p95 ms" "25 ms" "$(verdict "$p95" 25)"
figure "Recstash load+unload alone, median" "$(field 'load, unload' median) ms"
failed=$(field 'load, InsertData, unload' failed)
figure "Recstash InsertData calls that stored no row" "$failed of $runs" 0 "$(verdict "$failed" 0)"
