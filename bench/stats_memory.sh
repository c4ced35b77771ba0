#!/usr/bin/env bash
# Peak memory and time of `slovomol-cli stats` on a text of MB megabytes of
# made-up Russian sentences, in UTF-8 and in Windows-1251, against a short
# text and against itself; the last column is the peak over the input's size.
# Give two builds to see them side by side:
#   bench/stats_memory.sh MB CLI [OTHER_CLI]
set -euo pipefail
mb=${1:-50}
shift
clis=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work/utf8.txt" "$((mb * 1000000))" <<'PY'
import random, sys
random.seed(1)
letters = "абвгдежзийклмнопрстуфхцчшщыьэюя"
vocabulary = ["".join(random.choice(letters) for _ in range(random.randint(2, 10))) for _ in range(20000)]
path, size = sys.argv[1], int(sys.argv[2])
with open(path, "w", encoding="utf-8") as out:
    written = 0
    while written < size:
        sentence = " ".join(random.choice(vocabulary) for _ in range(random.randint(5, 15))).capitalize() + ". "
        out.write(sentence)
        written += len(sentence.encode())
PY
iconv -f UTF-8 -t CP1251 "$work/utf8.txt" >"$work/cp1251.txt"
echo 'короткий текст из нескольких слов' >"$work/short.txt"

printf '%-22s' "input (${mb} MB)"
for cli in "${clis[@]}"; do printf '%10s %8s %7s' "peak MB" "CPU s" "x input"; done
echo
for case in utf8_vs_short utf8_vs_itself cp1251_vs_short cp1251_vs_itself; do
  file="$work/${case%%_vs_*}.txt"
  other=$([[ $case == *itself ]] && echo "$file" || echo "$work/short.txt")
  input=$(( $(stat -c %s "$file") + $(stat -c %s "$other") ))
  printf '%-22s' "$case"
  for cli in "${clis[@]}"; do
    /usr/bin/time -o "$work/time" -f '%M %U %S' "$cli" stats "$file" "$other" >/dev/null
    read -r kb user system < <(tail -n 1 "$work/time")
    printf '%10d %8.2f %7.2f' $((kb / 1024)) "$(awk "BEGIN { print $user + $system }")" \
      "$(awk "BEGIN { print $kb * 1024 / $input }")"
  done
  echo
done
