#!/usr/bin/env bash
# Runs one command on a private headless X server (Xvfb) with its own runtime and home folders, so
# GUI tests need no display, never touch the user's settings and can run many at a time (each run
# picks a free display through -displayfd). LUMIVO_SCREEN chooses the screen as WIDTHxHEIGHTxDEPTH
# (default 1280x1024x24), e.g. LUMIVO_SCREEN=1920x1080x24 or 1280x800x24.
set -uo pipefail

screen=${LUMIVO_SCREEN:-1280x1024x24}
if ! [[ "$screen" =~ ^[0-9]+x[0-9]+x[0-9]+$ ]]; then
    echo "run-headless: LUMIVO_SCREEN must look like 1920x1080x24, not '$screen'" >&2
    exit 2
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/lumivo-headless.XXXXXX") || exit 1
xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -m 700 "$tmp/runtime" "$tmp/home"

Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 200); do
    [ -s "$tmp/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
done
display=$(head -n 1 "$tmp/display" 2>/dev/null)
if [ -z "$display" ]; then
    echo "run-headless: Xvfb did not start" >&2
    cat "$tmp/xvfb.log" >&2
    exit 1
fi

env DISPLAY=":$display" XDG_RUNTIME_DIR="$tmp/runtime" HOME="$tmp/home" \
    XDG_CONFIG_HOME="$tmp/home/.config" XDG_DATA_HOME="$tmp/home/.local/share" \
    XDG_CACHE_HOME="$tmp/home/.cache" GDK_BACKEND=x11 NO_AT_BRIDGE=1 GTK_A11Y=none \
    GSETTINGS_BACKEND=memory DBUS_SESSION_BUS_ADDRESS=disabled: "$@"
exit $?
