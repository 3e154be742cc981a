#!/usr/bin/env bash
# Sets up, builds the host and the module (nothing else) and starts the host with the
# module embedded, on the demo database of the user's data folder. Any arguments go to
# the host (`build/bin/zvhost --help`, docs/HOST.md).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
echo "run.sh: checking the Debian packages the build needs ..."
"$root/scripts/setup.sh"
echo "run.sh: building the host (zvhost) and the module (libCNmVolpa.so) in $root/build ..."
ZV_TARGETS="zvhost CNmVolpa" "$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "run.sh: starting $root/build/bin/zvhost $*"
exec "$root/build/bin/zvhost" --plugin "$root/build/lib/libCNmVolpa.so" "$@"
