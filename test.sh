#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: in a normal
# build, then in a Debug build with AddressSanitizer and UBSan, where the
# module's debug checks are compiled in as well.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

jobs=$(nproc)
scripts/build.sh build RelWithDebInfo
ctest --test-dir build --output-on-failure -j "$jobs"

scripts/build.sh build-asan Debug -DZX_SANITIZE=ON -DZX_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
ctest --test-dir build-asan --output-on-failure -j "$jobs"
echo "all tests passed"
