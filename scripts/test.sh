#!/usr/bin/env bash
# Sets up, checks the sources' layout, builds and runs every test: once plain, once under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the exports' calling conventions in the 32-bit build.
# Tests run on Qt's offscreen platform.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
"$root/scripts/check-format.sh"

"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)"

. "$root/scripts/sanitizer-env.sh"
"$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON -DZV_BENCH=OFF
ctest --test-dir "$root/build-asan" --output-on-failure -j "$(nproc)"

ZV_TARGETS="CNmVolpa test_conventions" "$root/scripts/build.sh" "$root/build-i386" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i386-linux-gnu.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_BENCH=OFF
ctest --test-dir "$root/build-i386" --output-on-failure -R '^test_conventions$'
