#!/usr/bin/env bash
# The shipped files' sizes, and whether they still carry a symbol table.
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

total=0
with_symbols=()
for file in Tallyra.exe Recstash.dll Ledgerly.exe Pagewarden.dll; do
  bytes=$(stat -c %s "$BENCH_BIN/$file")
  total=$((total + bytes))
  figure "$file size" "$((bytes / 1024)) KB"
  if x86_64-w64-mingw32-objdump -f "$BENCH_BIN/$file" | grep -q HAS_SYMS; then
    with_symbols+=("$file")
  fi
done
figure "four shipped files, total size" "$(awk -v b="$total" 'BEGIN { printf "%.2f MB", b / 1048576 }')"
if [ ${#with_symbols[@]} -eq 0 ]; then
  figure "shipped files stripped of symbols" yes yes ok
else
  figure "shipped files stripped of symbols" "no: ${with_symbols[*]}" yes MISS
fi
