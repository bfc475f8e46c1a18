#!/usr/bin/env bash
# Runs one Windows test program under Wine, in the build's own prefix:
#   wine-run.sh <prefix> <wine loader> <program> [arguments...]
# Before the first program, Wine must start its own command interpreter in the prefix. If it
# cannot (a broken prefix is made again once), Wine does not work on this machine: the program
# is not run, Wine's messages are printed, and the test exits 77, which CTest reports as skipped;
# under CI (the variable CI set), which must check the module, it fails instead.
set -u
prefix=$1
wine=$2
shift 2

export WINEPREFIX="$prefix"
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$(dirname "$prefix")"

probe() {
    WINEDEBUG=err+all "$wine" cmd /c exit 0 > "$prefix.probe.log" 2>&1
}

# Tests may run in parallel: one of them sets the prefix up, the others wait for it.
exec 9> "$prefix.lock"
flock 9
if [ ! -e "$prefix.ready" ]; then
    if ! probe; then
        echo "Wine could not start in $prefix; making the prefix again." >&2
        cat "$prefix.probe.log" >&2
        rm -rf "$prefix"
        if ! probe; then
            echo "Wine does not work on this machine; the program was not run." >&2
            cat "$prefix.probe.log" >&2
            df -h "$(dirname "$prefix")" >&2
            [ -n "${CI:-}" ] && exit 1
            exit 77
        fi
    fi
    touch "$prefix.ready"
fi
flock -u 9

WINEDEBUG=-all exec "$wine" "$@"
