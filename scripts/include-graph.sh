#!/bin/sh
# Prints the folder-level include graph of src/ ("from to", one edge a line) and fails when it
# has a circle or when the core includes a window header. A folder is src/core/<x> or
# src/gui/<x>; an include "x/..." names the folder x under the root that holds it.
set -eu
cd "$(dirname "$0")/../src"

edges=$(
    find core gui -name '*.h' -o -name '*.cpp' | sort | while read -r file; do
        from=$(dirname "$file")
        grep -hoE '^#include "[A-Za-z]+/' "$file" | sed -E 's/^#include "//; s|/$||' | sort -u |
            while read -r name; do
                if [ -d "core/$name" ]; then
                    to="core/$name"
                elif [ -d "gui/$name" ]; then
                    to="gui/$name"
                else
                    to="unknown/$name"
                fi
                [ "$from" = "$to" ] || echo "$from $to"
            done
    done | sort -u
)
echo "$edges"

fail() {
    echo "ERROR: $1" >&2
    echo "$2" >&2
    exit 1
}
unknown=$(echo "$edges" | grep ' unknown/' || true)
[ -z "$unknown" ] || fail "an include names no folder of src/core or src/gui:" "$unknown"
upward=$(echo "$edges" | grep '^core[^ ]* gui' || true)
[ -z "$upward" ] || fail "the core includes a window header:" "$upward"
# tsort names the folders of a circle and fails.
if ! loop=$(echo "$edges" | tsort 2>&1 >/dev/null); then
    fail "the folders include each other in a circle:" "$loop"
fi
