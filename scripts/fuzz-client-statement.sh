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
if [ ! -f "$dir/build.ninja" ]; then
  echo "== configuring $dir (clang, -DZV_FUZZ=ON)"
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$dir" -G Ninja "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_FUZZ=ON -DZV_BENCH=OFF >/dev/null
fi
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
echo "== building fuzz_client_statement"
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target fuzz_client_statement
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_odr_violation=0"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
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
