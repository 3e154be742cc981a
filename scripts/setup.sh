#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with, when missing: the
# x86-64 ones and, beside them, the i386 ones of the 32-bit build.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libqt6sql6-sqlite qt6-base-dev-tools qt6-translations-l10n
  liblua5.4-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-liberation clang-format
  g++-multilib
  qt6-base-dev:i386 libqt6sql6-sqlite:i386 liblua5.4-dev:i386 libsqlite3-dev:i386
  libgtest-dev:i386 libgmock-dev:i386
)
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
dpkg --print-foreign-architectures | grep -qx i386 || $sudo_cmd dpkg --add-architecture i386
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
