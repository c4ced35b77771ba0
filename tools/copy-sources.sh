#!/usr/bin/env bash
# Copies the source tree of this repository into the folder given, without
# what builds leave behind. Works from a git checkout (its tracked and
# unignored files) and from an exported tree such as a release archive.
set -euo pipefail
dest=$(realpath -m "${1:?usage: copy-sources.sh DEST-FOLDER}")
cd "$(dirname "$0")/.."
mkdir -p "$dest"
if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$PWD" ]]; then
  git ls-files -z --cached --others --exclude-standard | xargs -0 -r cp --parents -t "$dest"
else
  tar -c --exclude=./.git --exclude='./build*' --exclude=./dist --exclude=./tools/dictgen/node_modules . \
    | tar -x -C "$dest"
fi
