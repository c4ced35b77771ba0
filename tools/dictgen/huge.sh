#!/usr/bin/env bash
# Generates the huge dictionary bigfuckdic.txt into the file given (installs
# the thesaurus, the spelling dictionary and node, and the az package).
set -euo pipefail
out=$(realpath -m "${1:?usage: huge.sh OUT-FILE}")
cd "$(dirname "$0")"
source ../install-packages.sh
install_packages mythes-ru hunspell hunspell-ru nodejs npm
[[ -d node_modules/az ]] || npm ci --no-audit --no-fund
mkdir -p "$(dirname "$out")"
node huge.js "$out"
