#!/usr/bin/env bash
# pictures.sh [folder]: builds, then draws the work-group report's preview with its
# buttons and the report designer over the demo data on the offscreen platform, and
# saves them as report-preview.png and report-designer.png (in docs/ unless told).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs}
case $out in /*) ;; *) out=$PWD/$out ;; esac
ZV_TARGETS="report_pictures CNmVolpa" "$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
mkdir -p "$out"
ZV_PICTURES_DIR="$out" QT_QPA_PLATFORM=offscreen ZV_PLUGIN_DIR="$root/build/lib" \
  "$root/build/bin/report_pictures" >/dev/null
for picture in report-preview.png report-designer.png; do
  [ -s "$out/$picture" ] || { echo "pictures.sh: $picture was not made" >&2; exit 1; }
  echo "$out/$picture"
done
