#!/bin/sh
# Runs a command as a screen reader's session would see it: on a virtual X display, with a D-Bus
# session and the accessibility bus, so that Qt's AT-SPI bridge is active and sends its events.
#   scripts/with-screen-reader-bus.sh COMMAND [ARGUMENT ...]
set -eu
for tool in xvfb-run:xvfb dbus-run-session:dbus-daemon /usr/libexec/at-spi-bus-launcher:at-spi2-core; do
    if ! command -v "${tool%%:*}" >/dev/null 2>&1; then
        echo "the screen reader's bus needs ${tool%%:*}, from the Debian package ${tool##*:}" >&2
        exit 1
    fi
done
exec env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1024x768x24" \
    dbus-run-session -- sh -c '
        /usr/libexec/at-spi-bus-launcher --launch-immediately &
        launcher=$!
        sleep 1
        QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
        code=$?
        kill $launcher 2>/dev/null
        exit $code
    ' sh "$@"
