#!/usr/bin/env bash
# build.sh <build-dir> [extra cmake args...]: configures once and builds everything, or
# only the targets named in ZV_TARGETS (blank-separated).
# The job count follows CMAKE_BUILD_PARALLEL_LEVEL when it is set; ccache is used when
# installed, with paths taken relative to the parent of the checkout so that several
# checkouts share one cache.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
if [ ! -f "$dir/build.ninja" ]; then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$root" -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
fi
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
targets=()
for t in ${ZV_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
