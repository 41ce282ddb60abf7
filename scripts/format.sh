#!/usr/bin/env bash
# Formats the C++ sources with the repository's .clang-format.
#   scripts/format.sh          rewrites every file that is not formatted
#   scripts/format.sh --check  changes nothing; lists the files it would change and fails
# The test command runs the check, so a file that is not formatted fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."
# Tracked files and new ones not yet added (what .gitignore leaves out aside); a tracked file
# deleted in the worktree is skipped.
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.h' '*.cpp' | sort -u |
  while IFS= read -r f; do [ -f "$f" ] && printf '%s\n' "$f"; done)
if [ "${1:-}" = "--check" ]; then
  # clang-format names each file and line it would change; only those lines are kept.
  if ! out=$(printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P "$(nproc)" clang-format --dry-run --Werror 2>&1); then
    echo "These files are not formatted (scripts/format.sh rewrites them):" >&2
    grep -oE '^[^:]+\.(h|cpp):' <<<"$out" | sort -u | sed 's/:$//; s/^/  /' >&2
    exit 1
  fi
  exit 0
fi
printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format -i
