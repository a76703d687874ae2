#!/usr/bin/env bash
# The .xls export of "所有记录" on a large database through the real
# Ledgerly.exe: its save dialog filled in by the probe, the viewer's private
# memory sampled throughout and compared with the idle viewer's.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

rows=1000000
[ "$BENCH_QUICK" = 1 ] && rows=20000
folder=$(records_folder "$rows")
file=$BENCH_WORK/export-$rows.xls
rm -f "$file"
out=$(wine_run "$BENCH_BUILD/tests/win32/bench/ledgerly_probe.exe" export "$(windows_path "$folder")" \
  "$rows" "$(windows_path "$file")" | tr -d '\r')
echo "$out" >&2

idle=$(value idle_private_mb <<<"$out")
peak=$(value peak_private_mb <<<"$out")
above=$(awk -v p="$peak" -v i="$idle" 'BEGIN { printf "%.1f", p - i }')
figure "Ledgerly idle private memory before the export" "$idle MB"
figure "Ledgerly .xls export of $rows rows, peak private memory" "$peak MB"
figure "Ledgerly .xls export of $rows rows, above the idle viewer" "$above MB" "50 MB" \
  "$(verdict "$above" 50)"
figure "Ledgerly .xls export of $rows rows, time" "$(value export_s <<<"$out") s"
figure "Ledgerly .xls export of $rows rows, file size" \
  "$(awk -v b="$(value file_bytes <<<"$out")" 'BEGIN { printf "%.1f MB", b / 1048576 }')"
if [ "$(value gauge_moved <<<"$out")" = 1 ]; then
  figure "Ledgerly .xls export shows progress in the gauge" yes yes ok
else
  figure "Ledgerly .xls export shows progress in the gauge" no yes MISS
fi
