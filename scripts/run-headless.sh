#!/usr/bin/env bash
# Runs one command on a private headless X server (Xvfb) with its own runtime and home folders, so
# GUI tests need no display, never touch the user's settings and can run many at a time (each run
# picks a free display through -displayfd). LUMIVO_SCREEN chooses the screen as WIDTHxHEIGHTxDEPTH
# (default 1280x1024x24), e.g. LUMIVO_SCREEN=1920x1080x24 or 1280x800x24. LUMIVO_WM=openbox starts
# the openbox window manager on that display first, so that windows are framed, placed and focused as
# on a user's desktop; without it no window manager runs.
set -uo pipefail

screen=${LUMIVO_SCREEN:-1280x1024x24}
if ! [[ "$screen" =~ ^[0-9]+x[0-9]+x[0-9]+$ ]]; then
    echo "run-headless: LUMIVO_SCREEN must look like 1920x1080x24, not '$screen'" >&2
    exit 2
fi
wm=${LUMIVO_WM:-}
if [ -n "$wm" ] && [ "$wm" != openbox ]; then
    echo "run-headless: LUMIVO_WM may only be openbox, not '$wm'" >&2
    exit 2
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/lumivo-headless.XXXXXX") || exit 1
xvfb_pid=""
wm_pid=""
cleanup() {
    if [ -n "$wm_pid" ]; then
        kill "$wm_pid" 2>/dev/null
        wait "$wm_pid" 2>/dev/null
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -m 700 "$tmp/runtime" "$tmp/home"

# Without GLX, GTK draws its windows in software; with it, framed GTK windows stay black under openbox.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -extension GLX 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
# Generous deadlines that end as soon as the server (or the window manager) is there: a busy machine
# may take seconds to start either.
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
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

if [ -n "$wm" ]; then
    # openbox runs its start-up command once it manages the screen; wait for that before the command
    # maps its first window, or that window would appear unmanaged.
    env DISPLAY=":$display" HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" \
        XDG_RUNTIME_DIR="$tmp/runtime" openbox --sm-disable --startup "touch $tmp/wm-ready" >"$tmp/wm.log" 2>&1 &
    wm_pid=$!
    deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
        [ -e "$tmp/wm-ready" ] && break
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.05
    done
    if [ ! -e "$tmp/wm-ready" ]; then
        echo "run-headless: openbox did not start" >&2
        cat "$tmp/wm.log" >&2
        exit 1
    fi
fi

env DISPLAY=":$display" XDG_RUNTIME_DIR="$tmp/runtime" HOME="$tmp/home" \
    XDG_CONFIG_HOME="$tmp/home/.config" XDG_DATA_HOME="$tmp/home/.local/share" \
    XDG_CACHE_HOME="$tmp/home/.cache" GDK_BACKEND=x11 NO_AT_BRIDGE=1 GTK_A11Y=none \
    GSETTINGS_BACKEND=memory DBUS_SESSION_BUS_ADDRESS=disabled: "$@"
exit $?
