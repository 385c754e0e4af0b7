#!/usr/bin/env bash
# Installs what the build needs, builds, and starts the application.
# Without a display it runs under a virtual one (xvfb-run).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${SKIP_DEPS:-0}" != "1" ]; then bash scripts/install-deps.sh; fi
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a build/PhoneRecover/phone-recover "$@"
fi
exec build/PhoneRecover/phone-recover "$@"
