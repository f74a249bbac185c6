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
# Without -noreset the server would start over each time its last client leaves, as the check
# below does before the window manager comes.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" \
  2>"$work/server.log" &
server=$!
for i in $(seq 300); do
  [ -s "$work/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
# Whatever stops the start shows what the server and the window manager said.
fail() {
  echo "$1" >&2
  for log in "$work/server.log" "$work/wm.log"; do
    [ -s "$log" ] && sed "s|^|$(basename "$log" .log): |" "$log" >&2
  done
  exit 1
}
[ -s "$work/display" ] || fail "The X server did not start."
export DISPLAY=":$(cat "$work/display")"
# The server has taken a client once a property of its root window can be read.
i=0
until xprop -root >/dev/null 2>&1; do
  kill -0 "$server" 2>/dev/null || fail "The X server stopped after it reported display $DISPLAY."
  [ "$i" -lt 600 ] || fail "The X server on $DISPLAY took no client within a minute."
  i=$((i + 1))
  sleep 0.1
done

# The window manager announces itself on the root window early in its start, and takes no window
# on until its start is done, which on a busy machine may be many seconds later: a window shown
# before then stays unmapped. It runs the command given it once it takes windows.
openbox --startup "touch $work/wm.ready" >"$work/wm.log" 2>&1 &
wm=$!
i=0
until [ -e "$work/wm.ready" ]; do
  kill -0 "$wm" 2>/dev/null || fail "The window manager did not start on $DISPLAY."
  [ "$i" -lt 600 ] || fail "The window manager on $DISPLAY did not finish starting within a minute."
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
