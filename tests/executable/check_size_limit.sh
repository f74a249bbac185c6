#!/usr/bin/env bash
# Starts the program under a file-size limit, as a shell's `ulimit -f` does, on a saved model and
# saves through every road over an old file: each save must fail as on a full disk, with the one
# message, keep the old file byte for byte and leave the program running.
# Arguments: the program, the folder holding the probe plugin, a saved model file.
set -euo pipefail
program=$1 plugins=$2 model=$3

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Far below any file the roads write, and above anything the program writes on its way up.
limit=2048
message="The file is already in use or you do not have permission to write to that directory"
export QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$plugins" QT_QPA_GENERIC_PLUGINS=quorvalinprobe
export XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config"

# The plot's PDF is written by printing to a file; the menu's own PDF item is disabled.
for road in "FileSaveModel old.qvln" "SavePlotSVG old.svg" "SavePlotPICT old.emf" "FilePrint old.pdf"; do
  read -r item name <<<"$road"
  target="$work/$name"
  echo "the file saved before, for $item" >"$target"
  cp "$target" "$work/old"
  status=0
  QUORVALIN_PROBE_ITEMS=$item QUORVALIN_PROBE_FILE=$target \
    timeout 120 prlimit --fsize=$limit "$program" "$model" >"$work/seen.txt" 2>"$work/stderr.txt" ||
    status=$?
  [ "$status" = 0 ] || fail "$item ended the program with status $status: $(cat "$work/stderr.txt")"
  # The type the desktop gives the model is the install test's.
  printf 'title: %s\nmessage: %s\nchose: %s\n' "$(basename "$model")" "$message" "$item" \
    >"$work/expected.txt"
  grep -v '^type: ' "$work/seen.txt" | diff -u "$work/expected.txt" - >&2 || fail "$item showed otherwise"
  cmp "$work/old" "$target" || fail "$item changed the old file"
  [ "$(ls "$work" | grep -c "^$name")" = 1 ] || fail "$item left another file: $(ls "$work")"
done
echo "every save failed as on a full disk"
