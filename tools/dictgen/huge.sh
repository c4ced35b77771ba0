#!/usr/bin/env bash
# Generates the huge dictionary bigfuckdic.txt into the file given (installs
# the thesaurus, the spelling dictionary, the frequency prose and node, and
# the az package).
set -euo pipefail
out=$(realpath -m "${1:?usage: huge.sh OUT-FILE}")
cd "$(dirname "$0")"
source ../install-packages.sh
install_packages mythes-ru hunspell hunspell-ru python3 manpages-ru developers-reference-ru maint-guide-ru \
  aptitude-doc-ru gimp-help-ru fortunes-ru
# A Node.js that ships its own npm conflicts with Debian's npm package.
command -v npm >/dev/null || install_packages nodejs npm
[[ -d node_modules/az ]] || npm ci --no-audit --no-fund
mkdir -p "$(dirname "$out")"
node huge.js "$out"
