#!/usr/bin/env bash
# Configures and builds into ./build (the application folder is build/PhoneRecover).
#   bash scripts/build.sh                 everything: the program, tests and benchmarks
#   bash scripts/build.sh application     only what the program needs to run
#   bash scripts/build.sh TARGET...       the named targets
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "$#" -gt 0 ]; then
  cmake --build build --parallel "$(nproc)" --target "$@"
else
  cmake --build build --parallel "$(nproc)"
fi
