#!/usr/bin/env bash
# Plugs a virtual phone of a kind into the phones folder the program watches,
# or pulls one out (scripts/phone.py; docs/virtual-phone.md):
#   bash scripts/phone.sh plug ready|broken|no-debugging|unauthorised|needs-driver|refuses-permissions [NAME]
#   bash scripts/phone.sh pull NAME
#   bash scripts/phone.sh root NAME      roots it, as the user's root tools would
#   bash scripts/phone.sh folder          prints the phones folder
set -euo pipefail
case "${1:-}" in
  plug | pull | root | folder) ;;
  *) exec python3 "$(dirname "$0")/phone.py" ;;
esac
exec python3 "$(dirname "$0")/phone.py" "$@"
