#!/usr/bin/env bash
# screenshot.sh [folder]: sets up and builds, then starts the host with the module on
# the offscreen platform over a fresh demo database and saves pictures of what a person
# sees (in docs/ unless told otherwise): the main form in grid view (main-form.png) and
# the lookup dialog of a step's shift (lookup-dialog.png).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/docs}
case $dir in /*) ;; *) dir=$PWD/$dir ;; esac
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$dir"
# picture name, then the control the host clicks first
shots=(
  "main-form.png spbGrilla"
  "lookup-dialog.png ZPFldTUR_ROT1"
)
for shot in "${shots[@]}"; do
  read -r name press <<<"$shot"
  out=$dir/$name
  rm -f "$out"
  QT_QPA_PLATFORM=offscreen "$root/build/bin/zvhost" --plugin "$root/build/lib/libCNmVolpa.so" \
    --alias "$data/demo.db" --company 1 --press "$press" --screenshot "$out"
  [ -s "$out" ] || { echo "screenshot.sh: no picture was made of $name" >&2; exit 1; }
  echo "$out"
done
