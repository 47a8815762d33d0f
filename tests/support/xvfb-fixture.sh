#!/bin/sh
# An Xvfb server on a free display for the tests that need X11.
#   xvfb-fixture.sh start STATE    start it; STATE records display and process id
#   xvfb-fixture.sh stop STATE     stop it
#   xvfb-fixture.sh run STATE CMD  run CMD with DISPLAY set to it and a session bus of its
#                                  own (with-session-bus)
#   xvfb-fixture.sh run-without-bus STATE CMD
#                                  run CMD with DISPLAY set to it and no session bus, where
#                                  libdbus would autolaunch one (dbus-launch installed)
set -eu
action=$1
state=$2
shift 2
case $action in
start)
    rm -f "$state"
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    # Detached, with its output away from ctest's pipes so the test can end.
    setsid Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$fifo" \
        >/dev/null 2>&1 </dev/null &
    pid=$!
    display=$(timeout 20 head -n 1 "$fifo" || true)
    rm -f "$fifo"
    if [ -z "$display" ]; then
        kill "$pid" 2>/dev/null || true
        echo "Xvfb did not start" >&2
        exit 1
    fi
    echo "$display $pid" >"$state"
    ;;
stop)
    if [ -f "$state" ]; then
        read -r _ pid <"$state"
        kill "$pid" 2>/dev/null || true
        rm -f "$state"
    fi
    ;;
run)
    read -r display _ <"$state"
    DISPLAY=":$display" exec "$(dirname "$0")/with-session-bus" "$@"
    ;;
run-without-bus)
    read -r display _ <"$state"
    if ! command -v dbus-launch >/dev/null; then
        echo "dbus-launch (package dbus-x11) is missing: without it no bus is autolaunched" >&2
        exit 1
    fi
    DISPLAY=":$display" exec env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR "$@"
    ;;
esac
