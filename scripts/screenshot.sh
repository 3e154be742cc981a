#!/usr/bin/env bash
# screenshot.sh [picture.png]: sets up and builds, then starts the host with the module
# on the offscreen platform over a fresh demo database and saves a picture of the
# embedded main form (docs/main-form.png unless told otherwise).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/main-form.png}
case $out in /*) ;; *) out=$PWD/$out ;; esac
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$(dirname "$out")"
QT_QPA_PLATFORM=offscreen "$root/build/bin/zvhost" --plugin "$root/build/lib/libCNmVolpa.so" \
  --alias "$data/demo.db" --company 1 --screenshot "$out"
[ -s "$out" ] || { echo "screenshot.sh: no picture was made" >&2; exit 1; }
echo "$out"
