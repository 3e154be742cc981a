#!/usr/bin/env bash
# fuzz-client-statement.sh [runs]: builds the fuzz target of the application server's
# client-statement check with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# (build-fuzz-appserver/) and runs it for a fixed number of inputs (default 1000000) from
# the seeds in fuzz/corpus/client-statement/, then prints the figures. Not part of
# test.sh. An input that fails is left as build-fuzz-appserver/findings/crash-*; keep it
# as a case of tests/suite/appserver/SqlSafetyTest.cpp.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-1000000}
dir="$root/build-fuzz-appserver"
. "$root/scripts/fuzz-build.sh"
fuzz_build "$dir" fuzz_client_statement
corpus="$dir/corpus"
findings="$dir/findings"
mkdir -p "$corpus" "$findings"
log="$dir/fuzz-client-statement.log"
echo "== running $runs inputs (log: $log)"
start=$(date +%s)
status=0
# New inputs go to the scratch corpus; the kept seeds stay as they are.
"$dir/bin/fuzz_client_statement" -runs="$runs" -max_len=512 -timeout=30 -rss_limit_mb=4096 \
  -print_final_stats=1 -dict="$root/fuzz/sql.dict" -artifact_prefix="$findings/" \
  "$corpus" "$root/fuzz/corpus/client-statement" >"$log" 2>&1 || status=1
done_runs=$(grep -o 'Done [0-9]* runs' "$log" | grep -o '[0-9]*' || echo "?")
result=$([ $status -eq 0 ] && echo "0 failures" || echo "FAILED (see $log and $findings)")
printf '%-17s %10s inputs  %6ss  %s\n' "client-statement" "$done_runs" "$(( $(date +%s) - start ))" "$result"
exit $status
