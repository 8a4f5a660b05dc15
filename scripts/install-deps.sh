#!/usr/bin/env bash
# Installs what building, running and testing Candy Trail needs on Debian 12.
# Safe to run again: apt-get skips what is already there. Packages named on
# the command line are installed as well (scripts/install-web-deps.sh).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libx11-dev libxext-dev
  libtinyxml2-dev nlohmann-json3-dev libcli11-dev libssl-dev
  libcairo2-dev libjpeg-dev libpng-dev libsndfile1-dev
  libgtest-dev libgmock-dev libbenchmark-dev picosat libcadical-dev libcryptominisat5-dev
  fonts-comfortaa fonts-comic-neue fonts-anonymous-pro fonts-dejavu-core
  clang-format xvfb xauth time
)
# The sanitizer, fuzz and ThreadSanitizer builds use clang and its runtimes (libFuzzer).
packages+=(clang libclang-rt-14-dev)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
