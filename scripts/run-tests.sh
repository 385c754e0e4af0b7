#!/usr/bin/env bash
# Installs what the build needs, builds, checks resources and translations,
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${SKIP_DEPS:-0}" != "1" ]; then bash scripts/install-deps.sh; fi
# Calls point down: workers and ui/ helpers include no window code.
bash scripts/check-includes.sh
bash scripts/build.sh
python3 scripts/check-resources.py --app build/PhoneRecover
python3 scripts/check-translations.py
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
