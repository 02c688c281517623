#!/usr/bin/env bash
# with_xvfb.sh [--screen WxHxD] COMMAND...: run COMMAND on a display of its own, an Xvfb with one screen of
# that size (1280x1024x24 unless given) that this script starts and stops. Xvfb picks a free display number
# itself (-displayfd), so several of these can start at the same time; -noreset keeps it from resetting
# between clients. COMMAND starts once the display accepts connections. If COMMAND fails, what Xvfb said is
# printed after it.
set -uo pipefail
screen=1280x1024x24
if [ "${1:-}" = --screen ]; then
    screen=$2
    shift 2
fi
fifo=$(mktemp -u) server_log=$(mktemp)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fifo" >"$server_log" 2>&1 &
server=$!
# Stop the server: politely first, then for good if it has not gone within five seconds.
stop_server() {
    kill "$server" 2>/dev/null
    for _ in $(seq 50); do
        kill -0 "$server" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$server" 2>/dev/null; then
        echo "with_xvfb: Xvfb on ${DISPLAY:-?} did not stop within 5 s; killed" >&2
        kill -KILL "$server" 2>/dev/null
    fi
    wait "$server" 2>/dev/null
    rm -f "$fifo" "$server_log"
}
trap stop_server EXIT
if ! read -r -t 30 number <"$fifo"; then
    echo "with_xvfb: Xvfb did not start:" >&2
    cat "$server_log" >&2
    exit 1
fi
export DISPLAY=":$number"
for _ in $(seq 100); do
    /usr/bin/python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).connect(sys.argv[1])' \
        "/tmp/.X11-unix/X$number" 2>/dev/null && break
    sleep 0.1
done
"$@"
status=$?
if [ $status -ne 0 ]; then
    echo "with_xvfb: the command exited with $status on $DISPLAY; Xvfb said:" >&2
    cat "$server_log" >&2
fi
exit $status
