#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if any is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libosmesa6-dev libgl-dev libpng-dev libx11-dev xvfb
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  # read by tools/stroke_font/make_stroke_font.py when the font is regenerated
  hershey-fonts-data
  # samples/make_sample.py and the fixture scripts of tests/fixtures write DXF with it
  python3-ezdxf
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
