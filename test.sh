#!/bin/sh
# Installs what is missing, builds, and runs every test; the exit code is the tests' verdict.
set -eu
cd "$(dirname "$0")"
. scripts/common.sh

# shellcheck disable=SC2086
install_missing $VELMORA_PACKAGES

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_TESTS=ON
cmake --build build -j2
with_test_printer env QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j2
