#!/usr/bin/env bash
# with_xvfb.sh COMMAND...: run COMMAND on a display of its own, a 1280 x 1024 Xvfb that this script starts and
# stops. Xvfb picks a free display number itself (-displayfd), so several of these can start at the same time.
set -euo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$fifo"' EXIT
read -r -t 30 number <"$fifo" || { echo "with_xvfb: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
"$@"
