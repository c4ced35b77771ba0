#!/bin/bash
# Share of words replaced under a generator setting, on prose files:
#   review/coverage.sh CLI "DICTGEN-OPTIONS" PROSE.txt...
# The setting's synonym lines go into the user dictionary of a scratch program
# folder, and the rewrite uses that dictionary alone (the shipped intensifier
# targets stay), so no rebuild is needed.
set -euo pipefail
cli=$1 options=$2
shift 2
here=$(cd "$(dirname "$0")/.." && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
# shellcheck disable=SC2086
node "$here/dictgen.js" "$folder" $options > /dev/null
cat "$folder/synadj.txt" "$folder/syngverbs.txt" > "$folder/user.txt"
for prose in "$@"; do
  "$cli" rewrite --folder "$folder" --options synuser,adjcheck --seed 7 --marked "$prose" > "$folder/out.marked"
  printf '%s\t%s\t' "$options" "$(basename "$prose")"
  node "$here/measure.js" "$prose" "$folder/out.marked" | sed -n 2p
done
