#!/usr/bin/env bash
# Runs one Windows test program under Wine, in the build's own prefix:
#   wine-run.sh [--arch win32] <prefix> <wine loader> <program> [arguments...]
# --arch sets the prefix's architecture (WINEARCH): win32 for Wine's 32-bit loader, whose prefix
# must be a 32-bit one; without it, WINEARCH stays as the caller has it.
# Before the first program, Wine must start its own command interpreter in the prefix. If it
# cannot (a broken prefix is made again once), Wine does not work on this machine: the program
# is not run, Wine's messages are printed, and the test exits 77, which CTest reports as skipped;
# under CI (the variable CI set), which must check the module, it fails instead.
#
# JUCE's hidden message window, and with it every timer and asynchronous callback of a module
# (the latency notice a host receives among them), needs a display: without one Wine creates no
# window. A caller without a display of its own gets a virtual one for the program's run; the
# runs then take turns in the prefix, whose Wine processes are bound to that display and are
# stopped before it ends.
set -u
if [ -z "${DISPLAY:-}" ] && [ -z "${KW_WINE_OWN_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    exec env KW_WINE_OWN_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24" /bin/bash "$0" "$@"
fi

if [ "${1:-}" = --arch ]; then
    export WINEARCH=$2
    shift 2
fi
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

if [ -n "${KW_WINE_OWN_DISPLAY:-}" ]; then
    WINEDEBUG=-all "$wine" "$@"
    status=$?
    "$(dirname "$wine")/wineserver" -k 2>/dev/null
    "$(dirname "$wine")/wineserver" -w 2>/dev/null
    exit $status
fi

flock -u 9
WINEDEBUG=-all exec "$wine" "$@"
