#!/usr/bin/env bash
# Ledgerly.exe on "所有记录" with the chart pane shown: the time from the
# grid's first row readable to the chart's bars on screen, on a large and a
# small database, run in turn pair by pair; the goal limits how much longer
# the large one takes.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

large_and_small_databases

# The chart shown while this section runs, as the other sections found it after.
with_chart() { printf '[Options]\r\nISP=21\r\n[ChartOptions]\r\nShown=%s\r\n' "$2" >"$1/Tallyra.ini"; }
restore() { with_chart "$large_folder" 0 && with_chart "$small_folder" 0; }
trap restore EXIT
with_chart "$large_folder" 1
with_chart "$small_folder" 1

chart() {  # FOLDER ROWS OUT
  wine_run "$probe" chart "$(windows_path "$1")" "$2" | tr -d '\r' >"$3"
}
chart "$large_folder" "$large" /dev/null  # warm-up
for run in $(seq "$runs"); do
  chart "$large_folder" "$large" "$BENCH_WORK/chart-large-$run"
  chart "$small_folder" "$small" "$BENCH_WORK/chart-small-$run"
  cat "$BENCH_WORK/chart-large-$run" "$BENCH_WORK/chart-small-$run" >&2
done

each() {  # SIZE: chart_ms of every run on the large or small database
  for run in $(seq "$runs"); do value chart_ms <"$BENCH_WORK/chart-$1-$run"; done
}
differences() {
  for run in $(seq "$runs"); do
    awk -v a="$(value chart_ms <"$BENCH_WORK/chart-large-$run")" \
      -v b="$(value chart_ms <"$BENCH_WORK/chart-small-$run")" 'BEGIN { printf "%.1f\n", a - b }'
  done
}
more=$(differences | median)
figure "Ledgerly first screen to chart drawn, $large rows" "$(each large | median) ms"
figure "Ledgerly first screen to chart drawn, $small rows" "$(each small | median) ms"
figure "Ledgerly chart, $large rows over $small rows" "$more ms" "150 ms" "$(verdict "$more" 150)"
echo "runs: $runs of each, medians" >&2
