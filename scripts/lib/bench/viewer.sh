#!/usr/bin/env bash
# Ledgerly.exe on "所有记录": the time from its start to the record count in
# the status bar on a large and a small database (both include the Wine
# start, so their ratio is what the goal limits), the first screen of rows
# after the window appears, and the memory once it shows them. The two
# databases are run in turn, pair by pair, so a drift in the machine's
# speed falls on both.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

large_and_small_databases

open_viewer() {  # FOLDER ROWS OUT
  wine_run "$probe" open "$(windows_path "$1")" "$2" | tr -d '\r' >"$3"
}
# Warm-up: the first starts after a pause are slow whatever the rows.
open_viewer "$large_folder" "$large" /dev/null
open_viewer "$small_folder" "$small" /dev/null
for run in $(seq "$runs"); do
  open_viewer "$large_folder" "$large" "$BENCH_WORK/viewer-large-$run"
  open_viewer "$small_folder" "$small" "$BENCH_WORK/viewer-small-$run"
  cat "$BENCH_WORK/viewer-large-$run" "$BENCH_WORK/viewer-small-$run" >&2
done

# each NAME SIZE: the value NAME of every run on the large or small database.
each() {
  for run in $(seq "$runs"); do value "$1" <"$BENCH_WORK/viewer-$2-$run"; done
}
# ratios NAME: the large run's value over the small one's, pair by pair.
ratios() {
  for run in $(seq "$runs"); do
    awk -v a="$(value "$1" <"$BENCH_WORK/viewer-large-$run")" \
      -v b="$(value "$1" <"$BENCH_WORK/viewer-small-$run")" 'BEGIN { printf "%.3f\n", a / b }'
  done
}

label="$large vs $small rows"
count_ratio=$(ratios count_ms | median)
first_screen=$(each first_screen_ms large | median)
private_ratio=$(ratios private_mb | median)
figure "Ledgerly start to record count, $large rows" "$(each count_ms large | median) ms"
figure "Ledgerly start to record count, $small rows" "$(each count_ms small | median) ms"
figure "Ledgerly start to record count, ratio $label" "$count_ratio" 1.5 \
  "$(verdict "$count_ratio" 1.5)"
figure "Ledgerly first screen after the window, $large rows" "$first_screen ms" "300 ms" \
  "$(verdict "$first_screen" 300)"
figure "Ledgerly first screen after the window, $small rows" \
  "$(each first_screen_ms small | median) ms"
figure "Ledgerly private memory, $large rows" "$(each private_mb large | median) MB"
figure "Ledgerly private memory, $small rows" "$(each private_mb small | median) MB"
figure "Ledgerly private memory, ratio $label" "$private_ratio" 1.3 \
  "$(verdict "$private_ratio" 1.3)"
figure "Ledgerly working set, $large rows" "$(each working_set_mb large | median) MB"
figure "Ledgerly working set, $small rows" "$(each working_set_mb small | median) MB"
echo "runs: $runs of each, medians" >&2
