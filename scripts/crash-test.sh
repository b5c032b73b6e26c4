#!/bin/sh
# The long crash test: a process that keeps saving records with pictures is killed at random
# moments; every archive must stay whole.  scripts/crash-test.sh [KILLS] [SEED]
# (after ./test.sh has built the tests)
set -eu
cd "$(dirname "$0")/.."
exec env CRASH_ROUNDS="${1:-500}" ${2:+CRASH_SEED="$2"} QT_QPA_PLATFORM=offscreen \
    build/tests/crash_test --gtest_filter='CrashTest.*'
