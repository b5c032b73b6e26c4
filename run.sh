#!/bin/sh
# Installs what is missing, builds a Release, installs the program into its own program folder
# (default ~/Velmora, or the folder given) and starts it. Records and settings there are kept.
set -eu
cd "$(dirname "$0")"
. scripts/common.sh

target=${1:-"$HOME/Velmora"}

# shellcheck disable=SC2086
install_missing $VELMORA_PACKAGES desktop-file-utils

# The program alone: the tests and benchmarks are built by ./test.sh.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF
cmake --build build-release -j2
cmake --install build-release --prefix "$target"
target=$(cd "$target" && pwd)

# An entry in the user's applications menu, so that the program starts like any other.
applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$applications"
{
    echo "[Desktop Entry]"
    echo "Type=Application"
    echo "Name=Dravenot Velmora"
    echo "Comment=Kartotéka záznamů s tabulkou, textem a obrázkem"
    echo "Exec=\"$target/velmora\""
    echo "Icon=$target/velmora.png"
    echo "Terminal=false"
    echo "Categories=Office;"
} > "$applications/velmora.desktop"
desktop-file-validate "$applications/velmora.desktop"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to show the window on. Start the program under a virtual display:"
    echo "  sudo apt-get install -y xvfb xauth && xvfb-run -a \"$target/velmora\""
    exit 0
fi
exec "$target/velmora"
