#!/usr/bin/env bash
# The C and C++ sources against .clang-format, with Debian's clang-format 14 (another version formats
# differently, so the check names the one it needs rather than pass or fail on a guess).
#   scripts/check_format.sh         report the files that differ; exit 1 if any
#   scripts/check_format.sh --fix   format them in place
set -euo pipefail
cd "$(dirname "$0")/.."
tool=$(command -v clang-format-14 || true)
if [[ -z $tool ]]; then
  echo "check_format: clang-format-14 is missing (scripts/setup.sh installs it)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files '*.cpp' '*.hpp' '*.h' '*.c')
if [[ ${1:-} == --fix ]]; then
  "$tool" -i "${files[@]}"
  exit 0
fi
if ! out=$("$tool" --dry-run -Werror "${files[@]}" 2>&1); then
  grep -oE '^[^ :]+\.(cpp|hpp|h|c):[0-9]+:[0-9]+: error' <<<"$out" | cut -d: -f1 | sort -u | sed 's/^/check_format: not formatted: /' >&2
  echo "check_format: run scripts/check_format.sh --fix" >&2
  exit 1
fi
echo "check_format: ${#files[@]} files formatted"
