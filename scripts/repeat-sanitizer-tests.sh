#!/usr/bin/env bash
# repeat-sanitizer-tests.sh [runs] [jobs]: runs every test executable of the sanitizer
# build the given number of times (20 by default), stopping a test at its first failure,
# to show that the sanitizer pass does not flake. Builds build-asan first. Jobs default
# to 4 so that a shared machine keeps its other work going.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-20}
jobs=${2:-4}
. "$root/scripts/sanitizer-env.sh"
export QT_QPA_PLATFORM=offscreen
echo "Building $root/build-asan ..."
"$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON -DZV_BENCH=OFF
echo "Running every test $runs times, $jobs at a time ..."
ctest --test-dir "$root/build-asan" --output-on-failure --repeat "until-fail:$runs" -j "$jobs"
