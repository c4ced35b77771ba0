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

printf '|дом|здание|\r\n' | iconv -f UTF-8 -t CP1251 > "$folder/user.txt"
check "rewrite with user.txt" "Здание стоит." "$(printf '  дом стоит.\n' | "$cli" rewrite --folder "$folder")"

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

exit $((failures > 0))
