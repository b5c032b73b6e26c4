#!/bin/sh
# A private CUPS daemon with one queue, FILEPDF, that writes what it prints to a PDF file, for the
# printing tests. It lives in its own folder and socket; the system's CUPS is not touched.
#   test-printer.sh start FOLDER   prints the environment for the tests
#   test-printer.sh stop FOLDER
set -eu
action=$1
folder=$(realpath -m "$2")

# Says which Debian package is missing and stops.
require() {
    if [ ! -e "$1" ] && ! command -v "$1" >/dev/null 2>&1; then
        echo "the test printer needs $1, from the Debian package $2 (apt-get install $2)" >&2
        exit 1
    fi
}

case "$action" in
start)
    PATH="$PATH:/usr/sbin:/sbin"
    require cupsd cups-daemon
    require lpadmin cups-client
    require lpstat cups-client
    require /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd cups-filters
    mkdir -p "$folder/root/ppd" "$folder/spool/tmp" "$folder/cache" "$folder/state/certs" \
        "$folder/log" "$folder/out"
    # The backend may run as another user; it must be able to write the output.
    chmod 0777 "$folder/out"
    chmod 0755 "$folder" "$folder/root"
    cat >"$folder/root/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $folder/root
RequestRoot $folder/spool
TempDir $folder/spool/tmp
CacheDir $folder/cache
StateDir $folder/state
ErrorLog $folder/log/error_log
AccessLog $folder/log/access_log
PageLog $folder/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
CONF
    cat >"$folder/root/cupsd.conf" <<CONF
Listen $folder/cups.sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cupsd -f -c "$folder/root/cupsd.conf" -s "$folder/root/cups-files.conf" \
        >"$folder/log/cupsd.out" 2>&1 &
    echo $! >"$folder/cupsd.pid"
    export CUPS_SERVER="$folder/cups.sock"
    # lpstat -r exits 0 even when the daemon is down: wait for its words.
    tries=0
    until lpstat -r 2>/dev/null | grep -q "is running"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ]; then
            echo "the test printer's CUPS daemon did not start:" >&2
            cat "$folder/log/cupsd.out" "$folder/log/error_log" >&2 2>/dev/null || true
            exit 1
        fi
        sleep 0.1
    done
    lpadmin -p FILEPDF -E -v "file://$folder/out/FILEPDF.pdf" \
        -m lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd
    lpadmin -d FILEPDF
    # A second queue listed before the default one, which the print dialog then highlights.
    lpadmin -p ARCHIV -E -v file:///dev/null -m lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd
    echo "CUPS_SERVER=$folder/cups.sock"
    echo "VELMORA_TEST_PRINTER=FILEPDF"
    echo "VELMORA_TEST_PRINT_OUTPUT=$folder/out/FILEPDF.pdf"
    ;;
stop)
    if [ -f "$folder/cupsd.pid" ]; then
        pid=$(cat "$folder/cupsd.pid")
        kill "$pid" 2>/dev/null || true
        # The daemon writes its state as it ends: the folder may go only after it has ended.
        tries=0
        while kill -0 "$pid" 2>/dev/null && [ "$tries" -lt 100 ]; do
            tries=$((tries + 1))
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
        rm -f "$folder/cupsd.pid"
    fi
    ;;
*)
    echo "usage: $0 start|stop FOLDER" >&2
    exit 2
    ;;
esac
