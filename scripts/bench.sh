#!/usr/bin/env bash
# Builds in release mode, runs every benchmark and prints one table of each ratio
# (medians of repetitions, measured against a baseline in the same run) against its
# goal. Fails when a benchmark counted wrong (server calls, rows, pages).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build-release" -DCMAKE_BUILD_TYPE=Release
export QT_QPA_PLATFORM=offscreen
results=$(mktemp)
trap 'rm -f "$results"' EXIT
failed=0
for bench in "$root"/build-release/bin/bench_*; do
  name=$(basename "$bench")
  echo "== $name"
  if ! "$bench" 2>&1 | grep -v "does not support setParent" | tee -a "$results"; then
    echo "!! $name failed"
    failed=1
  fi
done
echo
printf '%-62s %10s %8s  %s\n' "measure" "value" "goal" "verdict"
grep -o 'RATIO|.*' "$results" | while IFS='|' read -r _ title value goal verdict; do
  printf '%-62s %10s %8s  %s\n' "$title" "$value" "<= $goal" "$verdict"
done
exit "$failed"
