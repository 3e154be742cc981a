#!/usr/bin/env bash
# Fuzzes the check of client statements with libFuzzer for a fixed number of inputs
# (first argument, default 200000), starting from the corpus kept in the repository.
# Not part of scripts/test.sh: a finding is kept as a case of the server's tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-200000}
build=${ZV_BUILD_DIR:-$root/build}
out=$root/build-fuzz
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-4}

echo "== building the runtime libraries in $build"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target zv_rtl zv_remote -j "$jobs"

echo "== building the fuzzer in $out"
mkdir -p "$out/corpus"
# shellcheck disable=SC2046
clang++-14 -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer -fPIC \
  -I"$root" $(pkg-config --cflags Qt6Core) \
  "$root/fuzz/ClientStatementFuzzer.cpp" \
  "$root/suite/appserver/ClientStatement.cpp" \
  "$root/suite/appserver/StatementGuard.cpp" \
  "$root/suite/appserver/StorageFault.cpp" \
  "$root/suite/appserver/Schema.cpp" \
  $(pkg-config --cflags Qt6Sql) \
  -L"$build/lib" -Wl,-rpath,"$build/lib" -lzv_remote -lzv_rtl \
  $(pkg-config --libs Qt6Sql Qt6Core) -lsqlite3 \
  -o "$out/client-statement-fuzzer"

echo "== running $runs inputs"
# New inputs go to the scratch corpus; the kept seeds stay as they are.
ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  "$out/client-statement-fuzzer" -runs="$runs" -max_len=512 -print_final_stats=1 \
  -dict="$root/fuzz/sql.dict" -artifact_prefix="$out/" \
  "$out/corpus" "$root/fuzz/corpus/client-statement"
