#!/usr/bin/env bash
# Reads or sets one of the program's application parameters in its settings
# file (scripts/phone.py, README "Application parameters"):
#   bash scripts/app-param.sh get Device/phonesFolder
#   bash scripts/app-param.sh set Device/demoPhone false
set -euo pipefail
case "${1:-}" in
  get | set) exec python3 "$(dirname "$0")/phone.py" param "$@" ;;
esac
exec python3 "$(dirname "$0")/phone.py"
