#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the program need.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends \
  build-essential cmake ninja-build pkg-config \
  qtbase5-dev qttools5-dev-tools qttools5-dev libqt5sql5-sqlite \
  libquazip1-qt5-dev libcurl4-openssl-dev libssl-dev openssl libexif-dev \
  qttranslations5-l10n xvfb xauth openbox x11-utils fonts-dejavu-core zlib1g-dev python3
