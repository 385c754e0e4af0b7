#!/usr/bin/env bash
# Formats the program's C++ sources with the repository's .clang-format.
#   bash scripts/format.sh            rewrites every source in place
#   bash scripts/format.sh --check    lists the files it would change (exit 1)
#   bash scripts/format.sh FILE...    only these files
# The one tree-wide reformat is listed in .git-blame-ignore-revs so that
# `git blame` looks through it (git config blame.ignoreRevsFile .git-blame-ignore-revs).
set -euo pipefail
cd "$(dirname "$0")/.."
CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  mapfile -t files < <(git ls-files -- '*.h' '*.cpp' | grep -vE '^(build|resources)/')
fi
if [ "$check" -eq 0 ]; then
  "$CLANG_FORMAT" -i --style=file "${files[@]}"
  exit 0
fi
status=0
for f in "${files[@]}"; do
  if ! "$CLANG_FORMAT" --style=file "$f" | cmp -s - "$f"; then
    echo "$f"
    status=1
  fi
done
exit "$status"
