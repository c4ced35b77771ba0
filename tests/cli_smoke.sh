#!/usr/bin/env bash
# Runs the built slovomol-cli as a user would: help, a rewrite, the failures.
set -u
cli=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0
check() {  # name, expected, actual
  if [[ "$2" == "$3" ]]; then echo "ok: $1"; else echo "FAILED: $1: expected [$2], got [$3]"; failures=$((failures + 1)); fi
}

"$cli" rewrite --help | grep -q -- '--marked'
check "rewrite --help documents the flags" 0 $?

# Before a listed adjective in a noun phrase an adverb always fits.
check "an intensifier before a full form" "yes" \
  "$(printf 'Это красивый и полезный город.' | "$cli" rewrite --options adjcheck --seed 5 |
     grep -qE '^Это [^ ,]+ красивый и [^ ,]+ полезный город\.$' && echo yes)"

version=$(sed -n '1s/^[^(]*(\([^)]*\)).*/\1/p' "$(dirname "$0")/../debian/changelog")
check "--version names the version of the changelog" "slovomol-cli $version 0" "$("$cli" --version) $?"

printf '|дом|здание|\r\n' | iconv -f UTF-8 -t CP1251 > "$folder/user.txt"
check "rewrite with user.txt" "Здание стоит." "$(printf '  дом стоит.\n' | "$cli" rewrite --folder "$folder")"

check "synonyms lists user.txt first" "дом|  словари: здание" \
  "$("$cli" synonyms --folder "$folder" --options synuser дом | head -2 | paste -sd '|')"

err=$(printf ' \n' | "$cli" rewrite --folder "$folder" 2>&1 >/dev/null); code=$?
check "blank source message" "Оригинал где, я тебя спрашиваю?!" "$err"
check "blank source exit code" 1 "$code"

err=$(printf 'дом' | "$cli" rewrite --folder "$folder" --mode 2 2>&1 >/dev/null); code=$?
check "missing huge dictionary" "Не найден говнословарь! 1" "$err $code"

"$cli" rewrite --folder "$folder" --bogus </dev/null >/dev/null 2>&1
check "unknown flag exit code" 1 $?

printf 'a b c d\n' > "$folder/a.txt"
printf 'a b c x' > "$folder/b.txt"
check "stats output" "source: 9 (6), 4 words
result: 7 (4), 4 words
similarity: 33.33%" "$("$cli" stats "$folder/a.txt" "$folder/b.txt")"

# Characters that Windows-1251 lacks: Latin with diacritics, ½, ≈, an emoji
# beyond the Basic Multilingual Plane, a combining stress mark.
foreign='Müller 5 ½ ≈ 😀 Бо́льшие'
foreign=$(printf "$foreign")
check "rewrite keeps what Windows-1251 lacks" "$foreign дом" \
  "$(printf '%s дом' "$foreign" | "$cli" rewrite --folder "$folder" --options "")"
check "rewrite replaces the words around it" "$foreign здание" \
  "$(printf '%s дом' "$foreign" | "$cli" rewrite --folder "$folder" --options synuser)"
printf '%s' "$foreign" > "$folder/foreign.txt"
check "stats count each such character as one" "source: 23 (18), 6 words" \
  "$("$cli" stats "$folder/foreign.txt" "$folder/foreign.txt" | head -1)"
check "synonyms of a word holding one" "Müller|  нет вариантов" \
  "$("$cli" synonyms --folder "$folder" Müller | paste -sd '|')"
printf '%s дом' "$foreign" | "$cli" batch --files --count 1 --base "$folder/f" --folder "$folder" --options "" >/dev/null
check "batch files that Windows-1251 can't hold are UTF-8 after its mark" "efbbbf|$foreign дом" \
  "$(head -c 3 "$folder/f_1.txt" | od -An -tx1 | tr -d ' \n')|$(tail -c +4 "$folder/f_1.txt")"
printf '%s дом' "$foreign" | "$cli" batch --count 1 --base "$folder/f" --folder "$folder" --options "" >/dev/null
check "batch XML keeps them" "$foreign дом" "$(python3 -c '
import sys, xml.etree.ElementTree as ET
print(next(ET.parse(sys.argv[1]).getroot().iter("title")).text)' "$folder/f.titlesxml")"

out=$(printf '  a<b & c | d\nвторая строка\n' | "$cli" batch --count 3 --base "$folder/titles" --folder "$folder" --options "")
check "batch completion message" "Выполнено! Результат в этой папке:
$folder/" "$out"
check "batch XML parses with every title" "3 a<b & c | d
вторая строка" "$(python3 -c '
import sys, xml.etree.ElementTree as ET
titles = [t.text for t in ET.parse(sys.argv[1]).getroot().iter("title")]
print(len(titles), titles[0].replace("\r\n", "\n"))' "$folder/titles.titlesxml")"
check "batch XML starts and ends with the exact bytes" "fffe3c003f00 3e000d000a00" \
  "$(head -c 6 "$folder/titles.titlesxml" | od -An -tx1 | tr -d ' \n') $(tail -c 6 "$folder/titles.titlesxml" | od -An -tx1 | tr -d ' \n')"

printf 'один два' | "$cli" batch --files --count 2 --base "$folder/v" --folder "$folder" --options "" >/dev/null
check "batch files mode" "v_1.txt v_2.txt|один два" "$(cd "$folder" && echo v_*.txt)|$(iconv -f CP1251 -t UTF-8 "$folder/v_2.txt")"

err=$(printf ' \n' | "$cli" batch --count 2 --base "$folder/x" 2>&1 >/dev/null); code=$?
check "batch blank source" "Оригинал где, я тебя спрашиваю?! 1" "$err $code"
for bad in "--count 0 --base $folder/x" "--count 10000000 --base $folder/x" "--count 2" "--count 2 --base ''"; do
  eval "printf 'текст' | \"\$cli\" batch $bad" >/dev/null 2>&1
  check "batch refuses $bad" 1 $?
done
err=$(printf 'текст' | "$cli" batch --files --count 2 --base "$folder/gone/x" 2>&1 >/dev/null); code=$?
check "batch unwritable folder names the file" "1 yes" "$code $([[ $err == *gone/x_1.txt* ]] && echo yes)"

# A FIFO under an output's name, directly or through a link, is refused and stays.
mkfifo "$folder/pipe.titlesxml" "$folder/pipe_1.txt"
ln -s pipe.titlesxml "$folder/link.titlesxml"
for run in "pipe:--xml:pipe.titlesxml" "pipe:--files:pipe_1.txt" "link:--xml:link.titlesxml"; do
  IFS=: read -r base kind file <<<"$run"
  err=$(printf 'текст' | "$cli" batch $kind --count 1 --base "$folder/$base" --options "" 2>&1 >/dev/null); code=$?
  check "batch $kind refuses the FIFO $file" "1 Cannot create file \"$folder/$file\". Not a regular file fifo" \
    "$code $err $(stat -c %F "$folder/${file/link/pipe}" | cut -c1-4)"
done

# Output that does not reach standard output fails the command, naming why.
commands=("rewrite --folder $folder --options synuser"
          "stats $folder/a.txt $folder/b.txt"
          "synonyms --folder $folder дом"
          "batch --count 1 --base $folder/out --folder $folder --options ''")
for command in "${commands[@]}"; do
  for target in "/dev/full:No space left on device" "closed:Bad file descriptor"; do
    if [[ ${target%%:*} == closed ]]; then
      err=$(eval "printf 'дом стоит' | \"\$cli\" $command" 2>&1 >&-); code=$?
    else
      err=$(eval "printf 'дом стоит' | \"\$cli\" $command" 2>&1 >/dev/full); code=$?
    fi
    check "${command%% *} to ${target%%:*} standard output" "1 cannot write standard output: ${target#*:}" \
      "$code $(tail -1 <<<"$err")"
  done
done

# Waits up to 5 s for a run's temporary file; prints "left" or "none".
temporaries() {
  for _ in $(seq 50); do
    compgen -G "$folder/.slovomol-*" >/dev/null && { echo left; return; }
    sleep 0.1
  done
  echo none
}
# Protected words, quotations, the similarity limit and spintax templates.
: > "$folder/empty.txt"
printf '|дом|здание|строение|\r\n|стол|столик|\r\n' | iconv -f UTF-8 -t CP1251 > "$folder/user.txt"
printf 'Стол\r\n' | iconv -f UTF-8 -t CP1251 > "$folder/keep.txt"
check "keep.txt beside user.txt keeps its words in every form" "Здание, столом \"здание\"" \
  "$(printf 'дом, столом "дом"' | "$cli" rewrite --folder "$folder" --seed 1 | sed 's/Строение/Здание/; s/"строение"/"здание"/')"
check "--keep-quoted keeps quoted words" 'Дом, столом "дом"' \
  "$(printf 'дом, столом "дом"' | "$cli" rewrite --folder "$folder" --keep "$folder/empty.txt" --keep-quoted | sed 's/^Здание\|^Строение/Дом/')"
printf 'дом' > "$folder/keep-other.txt"
check "--keep FILE replaces keep.txt" "Дом, стол" "$(printf 'дом, стол' | "$cli" rewrite --folder "$folder" --keep "$folder/keep-other.txt" --options synuser | sed 's/столик/стол/')"
check "--keep of a missing file fails" 1 "$(printf 'дом' | "$cli" rewrite --folder "$folder" --keep "$folder/none.txt" >/dev/null 2>&1; echo $?)"
check "spintax holds the choices" "{Здание|Строение} и стол." \
  "$(printf 'Дом и стол.' | "$cli" spintax --folder "$folder" --options synuser)"
"$cli" rewrite --folder "$folder" --options synuser --max-similarity 0 <<< 'и тут там' >/dev/null 2>"$folder/err"; code=$?
check "rewrite --max-similarity out of reach" "3 yes" "$code $(grep -q 'the least similar was' "$folder/err" && echo yes)"
check "rewrite --max-similarity within reach" "0" "$("$cli" rewrite --folder "$folder" --options synuser --max-similarity 40 <<< 'дом и стол тут' >/dev/null 2>&1; echo $?)"
out=$(printf 'дом и стол тут' | "$cli" batch --count 5 --base "$folder/lim" --files --folder "$folder" --options synuser --max-similarity 40)
check "batch --max-similarity writes only variants apart" "Записано вариантов: 2 из 5" "$(head -n 1 <<< "$out" | cut -d, -f1)"
check "batch --max-similarity numbers the files written" "lim_1.txt lim_2.txt" "$(cd "$folder" && echo lim_*.txt)"

for signal in TERM HUP; do
  printf 'один два' | "$cli" batch --count 9999999 --base "$folder/long" --folder "$folder" --options "" \
    >/dev/null 2>&1 &
  pid=$!
  temporaries >/dev/null
  kill -$signal $pid; wait $pid; code=$?
  check "SIG$signal stops a run and leaves nothing" "$((128 + $(kill -l $signal))) none" \
    "$code $(compgen -G "$folder/.slovomol-*" >/dev/null && echo left || echo none)"
done
printf 'один два' | "$cli" batch --count 9999999 --base "$folder/long" --folder "$folder" --options "" \
  >/dev/null 2>&1 &
pid=$!
check "a killed run leaves its temporary file" left "$(temporaries)"
kill -KILL $pid; wait $pid 2>/dev/null
printf 'один два' | "$cli" batch --count 1 --base "$folder/long" --folder "$folder" --options "" >/dev/null
check "the next run with its base name removes it" none \
  "$(compgen -G "$folder/.slovomol-*" >/dev/null && echo left || echo none)"

exit $((failures > 0))
