#!/bin/sh
# Runs a command on a fresh X server of the given size (WIDTHxHEIGHT) under a real window
# manager, where windows get their frames only after they are shown, as on a desktop.
#   under_window_manager.sh 1366x768 command args...
set -eu
size="$1"
shift
# Qt on X talks to the session bus, whose library keeps an allocation for the life of the
# process; the slow unwinder sees through that library, so the leak check can recognise it.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0"

work="$(mktemp -d)"
server="" wm=""
trap 'kill $wm $server 2>/dev/null || true; rm -rf "$work"' EXIT
# The server picks a display no other server holds and writes its number once it takes
# clients: choosing a number beforehand races with any other server starting on the machine.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
server=$!
for i in $(seq 300); do
  [ -s "$work/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "The X server did not start:" >&2
  cat "$work/server.log" >&2
  exit 1
fi
export DISPLAY=":$(cat "$work/display")"

openbox >"$work/wm.log" 2>&1 &
wm=$!
# The window manager is up once it has announced itself on the root window.
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  if ! kill -0 "$wm" 2>/dev/null || [ "$i" -ge 600 ]; then
    echo "The window manager did not start:" >&2
    cat "$work/wm.log" >&2
    exit 1
  fi
  i=$((i + 1))
  sleep 0.1
done

status=0
"$@" || status=$?
if ! kill -0 "$wm" 2>/dev/null; then
  echo "The window manager stopped while the tests ran:" >&2
  cat "$work/wm.log" >&2
  status=1
fi
exit "$status"
