# Shared by run.sh and test.sh: installs the Debian packages that are missing.

# The packages the build and the tests need.
VELMORA_PACKAGES="cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
libgl-dev libzip-dev zipcmp zipmerge ziptool libgtest-dev fonts-liberation2 python3 zip unzip
libarchive-dev libcups2-dev cups cups-client cups-filters poppler-utils libxcb1-dev
xvfb xauth dbus-daemon at-spi2-core clang-format"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

install_missing() {
    missing=""
    for package in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        case "$status" in
            *" installed") ;;
            *) missing="$missing $package" ;;
        esac
    done
    if [ -n "$missing" ]; then
        echo "Installing:$missing"
        as_root apt-get update -qq
        # shellcheck disable=SC2086
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
    fi
}

# Runs a command with a private CUPS daemon whose queue FILEPDF prints into a PDF file; the
# printing tests find it through the environment. The daemon is stopped however the command ends.
# Where no daemon can be started, nothing runs and the run fails, unless VELMORA_NO_TEST_PRINTER=1
# says to go on without it (the printing tests that need the queue are then skipped).
with_test_printer() {
    printer_folder=$(mktemp -d /tmp/velmora-printer.XXXXXX)
    trap 'scripts/test-printer.sh stop "$printer_folder"; rm -rf "$printer_folder"' EXIT
    if printer_env=$(scripts/test-printer.sh start "$printer_folder"); then
        # shellcheck disable=SC2086
        env $printer_env "$@"
    elif [ "${VELMORA_NO_TEST_PRINTER:-}" = 1 ]; then
        echo "WARNING: no test printer; VELMORA_NO_TEST_PRINTER=1, so printing is not tested." >&2
        "$@"
    else
        echo "ERROR: the test printer could not be started (see above), so printing cannot be" >&2
        echo "tested. Mend what is named above, or set VELMORA_NO_TEST_PRINTER=1 to run the" >&2
        echo "other tests without it." >&2
        return 1
    fi
}
