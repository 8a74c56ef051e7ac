#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, when
# any is missing. Runs apt-get as root, or through sudo for other users.
set -euo pipefail

packages=(
  g++ make cmake ninja-build pkg-config
  libgtest-dev googletest libbenchmark-dev
  libsdl2-dev libgl-dev libglu1-mesa-dev libegl-dev
  libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  libopenmpt-dev libvorbisidec-dev libvorbis-dev libogg-dev libstb-dev
  libpng-dev libjpeg-dev libfreetype-dev fonts-dejavu-core
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
