#!/usr/bin/env bash
# Runs a Windows test program under Wine with Debian's nginx on 127.0.0.1 beside it, serving the
# Wine prefix's drive C: (where the program's temporary folders lie); LAUNCHER_TEST_NGINX gives
# the program its address. A program under Wine cannot start a Linux one itself.
# Usage: nginx_under_wine.sh WINE_PREFIX EMULATOR PROGRAM [ARGUMENTS...]
set -euo pipefail
drive_c=$1/drive_c
shift
work=$(mktemp -d)
pid=""
trap '[ -z "$pid" ] || { kill "$pid"; wait "$pid"; } 2>/dev/null; rm -rf "$work"' EXIT

accepts() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# A random port until nginx listens on one: it cannot be asked for a free one.
for _ in $(seq 20); do
  port=$((20000 + RANDOM % 40000))
  accepts "$port" && continue
  cat >"$work/nginx.conf" <<CONF
daemon off; master_process off; worker_processes 1;
pid $work/nginx.pid; error_log $work/error.log;
events { worker_connections 64; }
http {
  access_log off; default_type application/octet-stream;
  client_body_temp_path $work/body; proxy_temp_path $work/proxy; fastcgi_temp_path $work/fcgi;
  uwsgi_temp_path $work/uwsgi; scgi_temp_path $work/scgi;
  server { listen 127.0.0.1:$port; root $drive_c; }
}
CONF
  /usr/sbin/nginx -q -p "$work" -e "$work/error.log" -c "$work/nginx.conf" &
  pid=$!
  for _ in $(seq 500); do
    accepts "$port" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
  done
  accepts "$port" && break
  wait "$pid" 2>/dev/null || true
  pid=""
done
[ -n "$pid" ] || { echo "nginx did not start" >&2; cat "$work/error.log" >&2; exit 1; }

status=0
LAUNCHER_TEST_NGINX=http://127.0.0.1:$port "$@" || status=$?
exit "$status"
