#!/usr/bin/env bash
# The export of "所有记录" on a large database through the real Ledgerly.exe,
# as .xls, .csv and .json: its save dialog filled in by the probe (the typed
# extension picks the format), the viewer's private memory sampled
# throughout and compared with the idle viewer's; then a .csv export
# cancelled part way, which must leave no file.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

rows=1000000
[ "$BENCH_QUICK" = 1 ] && rows=20000
folder=$(records_folder "$rows")
probe=$BENCH_BUILD/tests/win32/bench/ledgerly_probe.exe

declare -A seconds
for format in xls csv json; do
  file=$BENCH_WORK/export-$rows.$format
  rm -f "$file"
  out=$(wine_run "$probe" export "$(windows_path "$folder")" "$rows" "$(windows_path "$file")" |
    tr -d '\r')
  echo "$out" >&2
  idle=$(value idle_private_mb <<<"$out")
  peak=$(value peak_private_mb <<<"$out")
  above=$(awk -v p="$peak" -v i="$idle" 'BEGIN { printf "%.1f", p - i }')
  seconds[$format]=$(value export_s <<<"$out")
  figure "Ledgerly idle private memory before the .$format export" "$idle MB"
  figure "Ledgerly .$format export of $rows rows, peak private memory" "$peak MB"
  figure "Ledgerly .$format export of $rows rows, above the idle viewer" "$above MB" "50 MB" \
    "$(verdict "$above" 50)"
  figure "Ledgerly .$format export of $rows rows, time" "${seconds[$format]} s"
  figure "Ledgerly .$format export of $rows rows, file size" \
    "$(awk -v b="$(value file_bytes <<<"$out")" 'BEGIN { printf "%.1f MB", b / 1048576 }')"
  if [ "$(value gauge_moved <<<"$out")" = 1 ]; then
    figure "Ledgerly .$format export shows progress in the gauge" yes yes ok
  else
    figure "Ledgerly .$format export shows progress in the gauge" no yes MISS
  fi
done

ratio=$(awk -v c="${seconds[csv]}" -v x="${seconds[xls]}" 'BEGIN { printf "%.2f", c / x }')
figure "Ledgerly .csv export time over the .xls export's, $rows rows" "$ratio" 2 \
  "$(verdict "$ratio" 2)"

file=$BENCH_WORK/cancelled-$rows.csv
rm -f "$file"
out=$(wine_run "$probe" cancel "$(windows_path "$folder")" "$rows" "$(windows_path "$file")" |
  tr -d '\r')
echo "$out" >&2
figure "Ledgerly .csv export cancelled: cancel to its end" "$(value cancel_ms <<<"$out") ms"
if [ "$(value file_left <<<"$out")" = 0 ] && [ ! -e "$file" ]; then
  figure "Ledgerly .csv export cancelled leaves no file" yes yes ok
else
  figure "Ledgerly .csv export cancelled leaves no file" no yes MISS
fi
