#!/bin/sh
# Runs a command as a screen reader user's desktop would run it: in a D-Bus session of its
# own with the AT-SPI bus started, and Qt's bridge to that bus switched on.
# Usage: atspi-session.sh COMMAND [ARGUMENTS...]
set -eu
exec dbus-run-session -- sh -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    tries=0
    until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null 2>&1; do
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ]; then
            echo "the AT-SPI bus did not start" >&2
            kill "$launcher"
            exit 1
        fi
        sleep 0.1
    done
    status=0
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" || status=$?
    kill "$launcher" 2>/dev/null || true
    wait "$launcher" 2>/dev/null || true
    exit "$status"
' atspi-session "$@"
