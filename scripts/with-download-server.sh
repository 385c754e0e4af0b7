#!/usr/bin/env bash
# Runs a command with the maker's download server at hand: serves FOLDER on a
# free port of 127.0.0.1 (Python's http.server) while the command runs and
# hands the command, in APP_PRODUCT_FILE, a copy of PRODUCT whose
# "urlFlashPackage" and "urlDriverDownload" point at the served flash/ and
# drivers/ folders. A product file the user already names in
# APP_PRODUCT_FILE is used as it is, and then nothing is served.
#   bash scripts/with-download-server.sh FOLDER PRODUCT COMMAND [ARGS...]
# The server is stopped when the command ends, also after Ctrl+C or a
# SIGTERM; the command's exit code is the script's.
set -euo pipefail
if [ "$#" -lt 3 ]; then
  echo "usage: $0 FOLDER PRODUCT COMMAND [ARGS...]" >&2
  exit 2
fi
folder="$1"
product="$2"
shift 2

if [ -n "${APP_PRODUCT_FILE:-}" ]; then
  echo "download server: not started, APP_PRODUCT_FILE names the product file ($APP_PRODUCT_FILE)" >&2
  exec "$@"
fi
if [ ! -d "$folder" ]; then
  echo "download server: no folder $folder (build the program first)" >&2
  exit 1
fi
if [ ! -f "$product" ]; then
  echo "download server: no product file $product (build the program first)" >&2
  exit 1
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/download-server.XXXXXX")"
server=""
stop_server() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    server=""
  fi
  rm -rf "$work"
}
trap stop_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Port 0: the system picks a free port, which the server prints once it listens.
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$folder" >"$work/server.out" 2>"$work/server.log" &
server=$!
port=""
deadline=$((SECONDS + 30))
while [ "$SECONDS" -lt "$deadline" ]; do
  port="$(sed -nE 's/^Serving HTTP on 127\.0\.0\.1 port ([0-9]+) .*/\1/p' "$work/server.out")"
  [ -n "$port" ] && break
  if ! kill -0 "$server" 2>/dev/null; then break; fi
  sleep 0.05
done
if [ -z "$port" ]; then
  echo "download server: did not start" >&2
  cat "$work/server.log" >&2
  exit 1
fi
base="http://127.0.0.1:$port/"

python3 - "$product" "$work/product.json" "$base" <<'PY'
import json, sys
source, target, base = sys.argv[1:4]
with open(source, encoding="utf-8") as f:
    product = json.load(f)
params = product.setdefault("extendParams", {}).setdefault("*", {})
params["urlFlashPackage"] = base + "flash/"
params["urlDriverDownload"] = base + "drivers/"
with open(target, "w", encoding="utf-8") as f:
    json.dump(product, f, indent=2, ensure_ascii=False)
PY

echo "download server: $base serving $folder (log: $work/server.log while it runs)" >&2
status=0
APP_PRODUCT_FILE="$work/product.json" "$@" || status=$?
exit "$status"
