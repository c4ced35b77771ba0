#!/usr/bin/env bash
# Peak memory and time of slovomol-cli on odd inputs: dictionaries of nothing
# but "|", one endless line, millions of empty lines or of one repeated word,
# and texts of spaces; time is CPU seconds (user + system), which a busy
# machine disturbs less than the clock. Give two builds to see them side by side:
#   bench/odd_inputs.sh [MB] CLI [OTHER_CLI]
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
