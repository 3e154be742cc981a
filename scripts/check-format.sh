#!/usr/bin/env bash
# check-format.sh [file...]: lists the C++ sources whose layout differs from
# .clang-format and fails when there is one; without arguments, every tracked source.
# Nothing is rewritten: `clang-format -i <file>` does that.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# The style is tuned to this version's options; another may lay the same code out otherwise.
formatter=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$formatter" ] || { echo "check-format.sh: clang-format is not installed (scripts/setup.sh installs it)" >&2; exit 2; }
if (($#)); then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.h' '*.cpp')
fi
unformatted=$(printf '%s\0' "${files[@]}" |
  xargs -0 -P "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" -n 16 sh -c '
    for f; do "$0" --style=file "$f" | cmp -s - "$f" || echo "$f"; done' "$formatter" | sort)
if [ -n "$unformatted" ]; then
  echo "$unformatted"
  echo "check-format.sh: $(printf '%s\n' "$unformatted" | wc -l) of ${#files[@]} files differ from .clang-format" >&2
  exit 1
fi
echo "check-format.sh: ${#files[@]} files follow .clang-format"
