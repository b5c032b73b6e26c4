#!/bin/sh
# Makes the README's screenshot: the main window with a record open, under Xvfb.
#   scripts/screenshot.sh [OUTPUT.png]   (after ./test.sh has built the program and its tools)
set -eu
cd "$(dirname "$0")/.."
. scripts/common.sh
install_missing xvfb xauth xdotool imagemagick

output=$(realpath -m "${1:-docs/main-window.png}")
build=build-release
[ -x "$build/src/velmora" ] || build=build
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$build/src/velmora" "$folder/"
# The store generator is built with the tests.
QT_QPA_PLATFORM=offscreen build/bench/make_store "$folder/FILES" 14 3 1 >/dev/null
mkdir -p "$(dirname "$output")"

# A Czech user's locale, for the list's collation.
env -u QT_QPA_PLATFORM LANG=cs_CZ.UTF-8 xvfb-run -a -s "-screen 0 800x580x24" sh -c '
    "$1/velmora" &
    pid=$!
    sleep 2
    # Double-click the second record of the list, then let the window settle.
    xdotool mousemove 60 88 click --repeat 2 --delay 80 1
    sleep 1
    import -window root -crop 793x555+0+0 "$2"
    kill $pid
' sh "$folder" "$output"
echo "wrote $output"
