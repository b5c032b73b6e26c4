#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for the given time from the seed corpus
# in fuzz/corpus/. A crash leaves its input in fuzz-findings/; make each one a test.
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET ...]
# targets: record_text archive_open archive_built settings_files member_search picture inflate64 text_editor
set -eu
cd "$(dirname "$0")/.."
. scripts/common.sh
# shellcheck disable=SC2086
install_missing $VELMORA_PACKAGES clang libclang-rt-14-dev

seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-"record_text archive_open archive_built settings_files member_search picture inflate64 text_editor"}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON
for target in $targets; do
    cmake --build build-fuzz -j2 --target "fuzz_$target"
done
mkdir -p fuzz-findings
for target in $targets; do
    work=$(mktemp -d)
    cp fuzz/corpus/"$target"/* "$work"/ 2>/dev/null || true
    echo "== $target for $seconds s"
    QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=fuzz/lsan.supp \
        build-fuzz/fuzz/"fuzz_$target" -max_total_time="$seconds" -max_len=65536 \
        -artifact_prefix=fuzz-findings/"$target"- "$work" 2>&1 | tail -n 3
    rm -rf "$work"
done
