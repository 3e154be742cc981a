#!/usr/bin/env bash
# fuzz-report.sh [runs [target...]]: builds the report layer's fuzz targets with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer (build-fuzz-report/) and runs each for a
# fixed number of inputs (default 1000000), then prints the figures. Not part of
# test.sh: a full pass takes a long while. An input that fails is left as
# build-fuzz-report/findings/<target>/crash-*; keep it under
# tests/platform/report/fuzz/regressions/<target>/ so the test suite replays it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-1000000}
dir="$root/build-fuzz-report"
. "$root/scripts/fuzz-build.sh"
# Only the targets and what they link: the rest of the tree is not fuzzed.
fuzz_build "$dir" fuzz_template fuzz_expression fuzz_script
regressions="$root/tests/platform/report/fuzz/regressions"
seeds="$root/fuzz/corpus"
# The three run side by side; each writes its own log.
fuzz() {
  local target=$1 corpus="$dir/corpus/$1" findings="$dir/findings/$1"
  mkdir -p "$corpus" "$findings"
  local start=$SECONDS result
  # An expression needs no more than a few kilobytes to reach any limit.
  local max_len=65536
  [ "$target" = expression ] && max_len=4096
  if "$dir/bin/fuzz_$target" -runs="$runs" -max_len="$max_len" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
       -artifact_prefix="$findings/" "$corpus" "$seeds/report-$target" "$regressions/$target" >"$dir/fuzz-$target.log" 2>&1; then
    result="0 failures"
  else
    result="FAILED (see $dir/fuzz-$target.log and $findings)"
  fi
  local done_runs
  done_runs=$(grep -o 'Done [0-9]* runs' "$dir/fuzz-$target.log" | grep -o '[0-9]*' || echo "?")
  printf '%-11s %10s inputs  %6ss  %s\n' "$target" "$done_runs" "$(( SECONDS - start ))" "$result" >"$dir/fuzz-$target.summary"
}
targets=("${@:2}")
[ ${#targets[@]} -gt 0 ] || targets=(template expression script)
for target in "${targets[@]}"; do
  fuzz "$target" &
done
wait
status=0
for target in "${targets[@]}"; do
  cat "$dir/fuzz-$target.summary"
  grep -q ' 0 failures$' "$dir/fuzz-$target.summary" || status=1
done
exit $status
