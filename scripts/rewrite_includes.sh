#!/usr/bin/env bash
# Rewrites the quoted includes of moved headers in every .h and .cpp file of the tree.
#
#   scripts/rewrite_includes.sh <mapping-file> [folder ...]
#
# The mapping file has one move a line, "old/path.h new/path.h" (paths from the repository's top,
# as they are written in includes); empty lines and lines starting with "#" are skipped. Without
# folders the whole tree is rewritten (build folders and .git left out). Only `#include "..."`
# lines that name an old path exactly are changed, so the script can be run again, on another
# branch or after a merge, and changes nothing twice.
set -euo pipefail

if [ $# -lt 1 ] || [ ! -f "$1" ]; then
  echo "usage: $0 <mapping-file> [folder ...]" >&2
  exit 2
fi
mapping="$(realpath "$1")"
shift
cd "$(dirname "$0")/.."

# One sed expression per move; the characters sed treats specially in a pattern are escaped.
sed_script="$(mktemp)"
trap 'rm -f "$sed_script"' EXIT
pattern_escape() { printf '%s' "$1" | sed 's/[][\.*^$|/]/\\&/g'; }
replacement_escape() { printf '%s' "$1" | sed 's/[\&|]/\\&/g'; }
moves=0
while read -r old new rest; do
  case "$old" in "" | \#*) continue ;; esac
  if [ -z "$new" ] || [ -n "$rest" ]; then
    echo "$mapping: expected \"old new\", got: $old $new $rest" >&2
    exit 2
  fi
  printf 's|^\\([[:space:]]*#[[:space:]]*include[[:space:]]*"\\)%s"|\\1%s"|\n' \
    "$(pattern_escape "$old")" "$(replacement_escape "$new")" >>"$sed_script"
  moves=$((moves + 1))
done <"$mapping"

if [ $# -eq 0 ]; then
  set -- .
fi
# Only files that name an old path are touched, so that untouched files keep their time stamps.
olds="$(mktemp)"
trap 'rm -f "$sed_script" "$olds"' EXIT
while read -r old _; do
  case "$old" in "" | \#*) continue ;; esac
  printf '"%s"\n' "$old" >>"$olds"
done <"$mapping"
changed=0
while IFS= read -r -d '' file; do
  if grep -qF -f "$olds" "$file"; then
    before="$(cksum <"$file")"
    sed -i -f "$sed_script" "$file"
    if [ "$before" != "$(cksum <"$file")" ]; then
      changed=$((changed + 1))
    fi
  fi
done < <(find "$@" \( -path './build*' -o -path './.git' \) -prune -o \
           -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
echo "$moves moves, $changed files rewritten"
