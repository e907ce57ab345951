#!/usr/bin/env bash
# Installs every Debian 12 package the build, the program and the tests need.
# Used by both README set-up commands and by .ci/run.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools
  qt6-webengine-dev qt6-multimedia-dev qt6-httpserver-dev qt6-websockets-dev
  libxkbcommon-dev libgl-dev libegl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  liblua5.1-0-dev zlib1g-dev libopencc-dev libicu-dev
  fonts-noto-cjk
  fairy-stockfish
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${PACKAGES[@]}" >/dev/null
