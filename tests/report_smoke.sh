#!/usr/bin/env bash
# The nonsense report end to end on 127.0.0.1: slovomol-cli report sends to a
# running slovomol-collector, and --list shows what it kept.
set -u
cli=$1
collector=$2
folder=$(mktemp -d)
collector_pid=
trap '[[ -n "$collector_pid" ]] && kill "$collector_pid" 2>/dev/null; rm -rf "$folder"' EXIT
failures=0
check() {  # name, expected, actual
  if [[ "$2" == "$3" ]]; then echo "ok: $1"; else echo "FAILED: $1: expected [$2], got [$3]"; failures=$((failures + 1)); fi
}

"$collector" --listen 127.0.0.1:0 --db "$folder/reports.sqlite" > "$folder/collector.out" &
collector_pid=$!
for _ in $(seq 50); do grep -q listening "$folder/collector.out" && break; sleep 0.1; done
port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' "$folder/collector.out")
url="http://127.0.0.1:$port/4syn.php"

out=$(printf '  Мама мыла раму\n' | "$cli" report --endpoint "$url"); code=$?
check "report is thanked" "Спасибо, бред отправлен куда следует 0" "$out $code"
printf 'Мама мыла раму' | iconv -f UTF-8 -t CP1251 > "$folder/phrase.txt"
"$cli" report --cp1251 --endpoint "$url" "$folder/phrase.txt" > /dev/null
check "Windows-1251 file" 0 $?
printf 'a b\nc\n' | "$cli" report --endpoint "$url" > /dev/null
check "phrase with a line break" 0 $?

err=$(printf 'слово\n' | "$cli" report --endpoint "$url" 2>&1 >/dev/null); code=$?
check "one word is refused" "Не надо посылать всего одно слово, ведь нифига не ясно как исправить!
Укажите хотя бы фразу, а лучше всё предложение 1" "$err $code"
err=$(printf ' \n' | "$cli" report --endpoint "$url" 2>&1 >/dev/null); code=$?
check "blank phrase is refused" "Сначала выделите бредовую фразу (а лучше предложение)! 1" "$err $code"
printf 'a b' | "$cli" report --endpoint "https://127.0.0.1:$port/4syn.php" > /dev/null 2>&1
check "bad URL is a usage error" 2 $?
err=$( (printf 'a '; head -c 6000 /dev/zero | tr '\0' 'x' | sed 's/x/я/g') | "$cli" report --endpoint "$url" 2>&1 >/dev/null); code=$?
check "too long a phrase is refused before sending" "1 yes" "$code $([[ $err == *"too long"* ]] && echo yes)"
out=$(printf 'a b' | "$cli" report --endpoint "http://127.0.0.1:$port/other.php" 2>/dev/null); code=$?
check "404 still thanks, exit 3" "Спасибо, бред отправлен куда следует 3" "$out $code"

check "--list" "2	Мама мыла раму
1	a b\r\nc" "$("$collector" --list --db "$folder/reports.sqlite")"
check "--list --top 1" "2	Мама мыла раму" "$("$collector" --list --top 1 --db "$folder/reports.sqlite")"
err=$("$collector" --list --db "$folder/typo.sqlite" 2>&1); code=$?
check "--list of a missing database fails" "1 no" "$code $([[ -e $folder/typo.sqlite ]] && echo yes || echo no)"
check "--list names the missing file" yes "$([[ $err == *typo.sqlite* ]] && echo yes)"

kill -TERM "$collector_pid"
wait "$collector_pid"
check "stops on SIGTERM" 0 $?
collector_pid=

out=$(printf 'a b' | "$cli" report --endpoint "$url" 2>/dev/null); code=$?
check "unreachable endpoint still thanks, exit 3" "Спасибо, бред отправлен куда следует 3" "$out $code"

exit $((failures > 0))
