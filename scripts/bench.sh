#!/usr/bin/env bash
# Builds in release mode and runs the benchmarks; each prints its ratio against a
# baseline measured in the same run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build-release" -DCMAKE_BUILD_TYPE=Release
export QT_QPA_PLATFORM=offscreen
for bench in "$root"/build-release/bin/bench_*; do
  echo "== $(basename "$bench")"
  "$bench"
done
