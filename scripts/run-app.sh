#!/usr/bin/env bash
# Installs what the build needs, builds the program (not the tests), and
# starts it with the maker's download server served from build/download-server
# for as long as it runs (scripts/with-download-server.sh).
# Without a display it runs under a virtual one (xvfb-run).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${SKIP_DEPS:-0}" != "1" ]; then bash scripts/install-deps.sh; fi
bash scripts/build.sh application
run=(bash scripts/with-download-server.sh build/download-server build/PhoneRecover/resources/product/product.json)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec "${run[@]}" xvfb-run -a build/PhoneRecover/phone-recover "$@"
fi
exec "${run[@]}" build/PhoneRecover/phone-recover "$@"
