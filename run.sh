#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job. Writes out/screen.png.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh build RelWithDebInfo
mkdir -p out
build/bin/platform_demo out/screen.png
echo "wrote out/screen.png"
