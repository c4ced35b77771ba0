#!/usr/bin/env bash
# Peak memory and time of `slovomol-cli report` against hostile endpoints on
# 127.0.0.1: endless interim answers full of 4 KB cookies, one endless head,
# an endless body, and chunked bodies with an endless chunk extension, an
# endlessly zero-padded chunk size or an endless trailer. Give two builds to
# see them side by side:
#   bench/report_memory.sh CLI [OTHER_CLI]
set -euo pipefail
clis=("$@")
work=$(mktemp -d)
server_pid=
trap '[[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT

# Answers every connection with the named flood until the client goes away.
cat >"$work/server.py" <<'PY'
import socket, sys, threading
kind = sys.argv[1]
cookie = b"Set-Cookie: c%d=" + b"x" * 4000 + b"\r\n"
def flood(conn):
    try:
        conn.recv(65536)
        if kind == "interim_cookies":
            n = 0
            while True:
                head = b"HTTP/1.1 100 Continue\r\n" + b"".join(cookie % (n + i) for i in range(4)) + b"\r\n"
                conn.sendall(head)
                n += 4
        elif kind == "endless_head":
            conn.sendall(b"HTTP/1.1 200 OK\r\n")
            n = 0
            while True:
                conn.sendall(cookie % n)
                n += 1
        elif kind == "endless_body":
            conn.sendall(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")
            chunk = b"1000\r\n" + b"y" * 4096 + b"\r\n"
            while True:
                conn.sendall(chunk)
        else:
            start, filler = {
                "chunk_extension": (b"1;ext=", b"x" * 4096),
                "zero_padded_size": (b"", b"0" * 4096),
                "endless_trailer": (b"0\r\n", b"X-Trailer: " + b"z" * 4000 + b"\r\n"),
            }[kind]
            conn.sendall(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + start)
            while True:
                conn.sendall(filler)
    except OSError:
        pass
    finally:
        conn.close()
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(8)
print(listener.getsockname()[1], flush=True)
while True:
    conn, _ = listener.accept()
    threading.Thread(target=flood, args=(conn,), daemon=True).start()
PY

printf '%-18s' "answer"
for cli in "${clis[@]}"; do printf '%10s %8s %6s' "peak MB" "wall s" "exit"; done
echo
for kind in interim_cookies endless_head endless_body chunk_extension zero_padded_size endless_trailer; do
  python3 "$work/server.py" "$kind" >"$work/port" &
  server_pid=$!
  for _ in $(seq 50); do [[ -s $work/port ]] && break; sleep 0.1; done
  port=$(cat "$work/port")
  printf '%-18s' "$kind"
  for cli in "${clis[@]}"; do
    status=0
    echo 'бредовая фраза' | /usr/bin/time -o "$work/time" -f '%M %e' \
      "$cli" report --endpoint "http://127.0.0.1:$port/4syn.php" >/dev/null 2>&1 || status=$?
    read -r kb wall < <(tail -n 1 "$work/time")
    printf '%10d %8.2f %6d' $((kb / 1024)) "$wall" "$status"
  done
  echo
  kill "$server_pid" 2>/dev/null
  wait "$server_pid" 2>/dev/null || true
  server_pid=
  : >"$work/port"
done
