#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: the host opens the
# sample drawing, the module shows it shaded. Writes out/screen.png.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh build RelWithDebInfo
mkdir -p out/config
build/bin/hoxa --screen 640x480 --config out/config --script samples/tour.hxs --snapshot out/screen.png \
  samples/sample.dxf
echo "wrote out/screen.png"
