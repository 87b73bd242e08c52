#!/bin/sh
# tls_server.sh start|stop FOLDER PORT: a TLS web server on the loopback
# interface whose certificate no one trusts, for the Windows download tests
# (the test program itself cannot serve TLS).
set -eu
folder=$2
port=$3
case $1 in
start)
  mkdir -p "$folder"
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 \
    -keyout "$folder/key.pem" -out "$folder/cert.pem" >/dev/null 2>&1
  openssl s_server -accept "127.0.0.1:$port" -cert "$folder/cert.pem" -key "$folder/key.pem" -www -quiet \
    </dev/null >/dev/null 2>&1 &
  echo $! >"$folder/pid"
  for _ in $(seq 100); do
    openssl s_client -connect "127.0.0.1:$port" </dev/null >/dev/null 2>&1 && exit 0
    sleep 0.1
  done
  echo "the TLS server did not start" >&2
  exit 1
  ;;
stop)
  [ -f "$folder/pid" ] && kill "$(cat "$folder/pid")" 2>/dev/null || true
  rm -f "$folder/pid"
  ;;
esac
