#!/usr/bin/env bash
# fuzz-report.sh [runs]: builds the report layer's fuzz targets with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer (build-fuzz-report/) and runs each for a
# fixed number of inputs (default 1000000), then prints the figures. Not part of
# test.sh: a full pass takes a long while. An input that fails is left as
# build-fuzz-report/findings/<target>/crash-*; keep it under
# tests/platform/report/fuzz/regressions/<target>/ so the test suite replays it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-1000000}
dir="$root/build-fuzz-report"
if [ ! -f "$dir/build.ninja" ]; then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$dir" -G Ninja "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_FUZZ=ON -DZV_BENCH=OFF >/dev/null
fi
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# Only the targets and what they link: the rest of the tree is not fuzzed.
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target fuzz_template fuzz_expression fuzz_script
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_odr_violation=0"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
regressions="$root/tests/platform/report/fuzz/regressions"
seeds="$root/fuzz/corpus"
status=0
summary=()
for target in template expression script; do
  corpus="$dir/corpus/$target"
  findings="$dir/findings/$target"
  mkdir -p "$corpus" "$findings"
  log="$dir/fuzz-$target.log"
  start=$(date +%s)
  if "$dir/bin/fuzz_$target" -runs="$runs" -max_len=65536 -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
       -artifact_prefix="$findings/" "$corpus" "$seeds/report-$target" "$regressions/$target" >"$log" 2>&1; then
    result="0 failures"
  else
    result="FAILED (see $log and $findings)"
    status=1
  fi
  done_runs=$(grep -o 'Done [0-9]* runs' "$log" | grep -o '[0-9]*' || echo "?")
  summary+=("$(printf '%-11s %10s inputs  %6ss  %s' "$target" "$done_runs" "$(( $(date +%s) - start ))" "$result")")
done
printf '%s\n' "${summary[@]}"
exit $status
