#!/usr/bin/env bash
# Peak memory and time of slovomol-cli on odd inputs: dictionaries of nothing
# but "|", one endless line, millions of empty lines or of one repeated word,
# and texts of spaces; time is CPU seconds (user + system), which a busy
# machine disturbs less than the clock. Give two builds to see them side by side:
#   bench/odd_inputs.sh [MB] CLI [OTHER_CLI]
# Then a rewrite's peak memory beside its input (REWRITE_MB, 10 by default),
# Windows-1251 in and out: the peak less that of the same rewrite of one word
# (the program and its built-in dictionaries), divided by the input's size.
set -euo pipefail
mb=${1:-50}
shift
clis=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bytes=$((mb * 1000000))

repeat() { head -c "$bytes" < <(yes "$1" | tr -d '\n'); }
repeat '|' >"$work/pipes"
repeat 'x' >"$work/line"
repeat 'a|' >"$work/word"
head -c "$bytes" /dev/zero | tr '\0' '\n' >"$work/newlines"
repeat ' ' >"$work/spaces"
repeat 'a ' >"$work/words"
head -c 100000 < <(yes 'a|b ' | tr -d '\n') >"$work/piped_text"

setup() {  # case -> arguments after the CLI
  local folder="$work/folder-$1"
  rm -rf "$folder" && mkdir "$folder"
  case $1 in
    user.txt_pipes) ln "$work/pipes" "$folder/user.txt"; echo rewrite --folder "$folder" --options synuser ;;
    huge_pipes) ln "$work/pipes" "$folder/bigfuckdic.txt"; echo rewrite --folder "$folder" --mode 2 ;;
    huge_one_line) ln "$work/line" "$folder/bigfuckdic.txt"; echo rewrite --folder "$folder" --mode 2 ;;
    huge_one_word) ln "$work/word" "$folder/bigfuckdic.txt"; echo rewrite --folder "$folder" --mode 2 ;;
    user.txt_newlines) ln "$work/newlines" "$folder/user.txt"; echo rewrite --folder "$folder" --options synuser ;;
    stats_spaces) echo stats "$work/spaces" "$work/piped_text" ;;
    stats_words) echo stats "$work/words" "$work/piped_text" ;;
    text_a\|b_100KB) echo rewrite --folder "$folder" "$work/piped_text" ;;
  esac
}

printf '%-18s' "input (${mb} MB)"
for cli in "${clis[@]}"; do printf '%14s %8s' "peak MB" "CPU s"; done
echo
for name in user.txt_pipes huge_pipes huge_one_line huge_one_word user.txt_newlines stats_spaces stats_words 'text_a|b_100KB'; do
  printf '%-18s' "$name"
  for cli in "${clis[@]}"; do
    read -r -a args <<<"$(setup "$name")"
    echo 'дом красивый' | /usr/bin/time -o "$work/time" -f '%M %U %S' "$cli" "${args[@]}" >/dev/null 2>&1 || true
    read -r kb user system <"$work/time"
    printf '%14d %8.2f' $((kb / 1024)) "$(awk "BEGIN { print $user + $system }")"
  done
  echo
done

# Real prose: the sentences the dictionary review shows its pairs in, repeated.
rewrite_mb=${REWRITE_MB:-10}
rewrite_bytes=$((rewrite_mb * 1000000))
prose_dir="$(dirname "$0")/../tools/dictgen/review/context"
cut -f11 "$prose_dir"/contexts-*.tsv | awk '!seen[$0]++' | iconv -f UTF-8 -t CP1251//TRANSLIT >"$work/prose_once"
head -c "$rewrite_bytes" < <(while :; do cat "$work/prose_once"; done) >"$work/prose"
head -c "$rewrite_bytes" < <(yes ',' | tr -d '\n') >"$work/commas"
printf 'дом' | iconv -f UTF-8 -t CP1251 >"$work/one_word"
mkdir -p "$work/empty"

peak_kb() {  # CLI FILE -> peak resident KB and CPU seconds of rewriting FILE
  /usr/bin/time -o "$work/time" -f '%M %U %S' "$1" rewrite --folder "$work/empty" --cp1251 --seed 1 "$2" >/dev/null 2>&1 || true
  read -r kb user system <"$work/time"
  echo "$kb $(awk "BEGIN { print $user + $system }")"
}

echo
printf '%-18s' "rewrite (${rewrite_mb} MB)"
for cli in "${clis[@]}"; do printf '%14s %8s %10s' "peak MB" "CPU s" "x input"; done
echo
for name in prose commas; do
  printf '%-18s' "$name"
  target=$([[ $name == prose ]] && echo 4 || echo 6)
  for cli in "${clis[@]}"; do
    read -r base _ <<<"$(peak_kb "$cli" "$work/one_word")"
    read -r kb cpu <<<"$(peak_kb "$cli" "$work/$name")"
    ratio=$(awk "BEGIN { printf \"%.2f\", ($kb - $base) * 1024 / $rewrite_bytes }")
    printf '%14d %8.2f %9sx' $((kb / 1024)) "$cpu" "$ratio"
  done
  printf '  (target <= %dx)\n' "$target"
done
