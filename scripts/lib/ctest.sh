# shellcheck shell=bash
# Reading CTest's output (run with --output-on-failure). Sourced by
# scripts/test and scripts/soak.

# ctest_failures LOG: one line "<CTest name><tab><detail>" per failure in
# LOG: the CTest result ("(Failed)", "(Timeout)", ...), each gtest case
# that failed ("[  FAILED  ] Suite.Case") and each sanitizer summary, under
# the CTest test whose output holds it.
ctest_failures() {
  awk '
    match($0, /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: [^ ]+/) {
      current = $0; sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", current); sub(/ .*/, "", current)
      next
    }
    /^ *Start +[0-9]+: / || /tests passed, / { current = ""; next }
    /^\t *[0-9]+ - / {
      line = $0; sub(/^\t *[0-9]+ - /, "", line); name = line; sub(/ .*/, "", name)
      reason = line; sub(/^[^ ]+ /, "", reason)
      print name "\t" reason; next
    }
    current != "" && /^\[  FAILED  \] [^ ]+/ && !/ tests?, listed below/ {
      name = $4; if (!seen[current, name]++) print current "\t[  FAILED  ] " name; next
    }
    current != "" && /^SUMMARY: [A-Za-z]+Sanitizer: / { print current "\t" $0 }
  ' "$1"
}
