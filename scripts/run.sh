#!/usr/bin/env bash
# Sets up, builds and starts the host with the module on the embedded demo database.
# Any arguments go to the host (see suite/hostapp/README in docs/HOST.md).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec "$root/build/bin/zvhost" --plugin "$root/build/lib/libCNmVolpa.so" "$@"
