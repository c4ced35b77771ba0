#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each of them for
# SECONDS (default 20) on its seed corpus; new inputs collect in
# build-fuzz/corpus/. Any crash, sanitizer report or failed check stops the
# script, the input kept in build-fuzz/artifacts/. Needs the packages that
# ./test.sh installs, and clang.
#   fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/install-packages.sh
install_packages clang libclang-rt-14-dev cmake libssl-dev libboost-dev libsqlite3-dev

seconds=${1:-20}
shift || true
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSLOVOMOL_FUZZ=ON \
  -DSLOVOMOL_BUILD_TESTS=OFF -DSLOVOMOL_BUILD_BENCH=OFF -DSLOVOMOL_BUILD_UI=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_all

targets=("$@")
if ((${#targets[@]} == 0)); then
  for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target/"
  mkdir -p "$corpus" "$artifacts"
  log="$build/artifacts/$target.log"
  echo "== $target: ${seconds} s"
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$corpus" $(ls -d "fuzz/corpus/$target" 2>/dev/null) >"$log" 2>&1; then
    cat "$log"
    echo "FAILED: $target (input saved under $artifacts)" >&2
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || tail -n 3 "$log"
done
