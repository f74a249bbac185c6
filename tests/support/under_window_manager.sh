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
exec xvfb-run -a -s "-screen 0 ${size}x24" sh -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  # The window manager is up once it has announced itself on the root window.
  for i in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
  status=0
  "$@" || status=$?
  kill "$wm"
  exit "$status"
' sh "$@"
