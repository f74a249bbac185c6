#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it the way a desktop uses it: the desktop
# entry, its icons, the model file type, and the installed program started by the entry's Exec
# line on a saved model, which it must open and whose manual and logo it must find.
# Arguments: the build folder, the folder holding the probe plugin, a saved model file.
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
build=$1 plugins=$2 model=$3

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/prefix"
prefix="$(cd "$work/prefix" && pwd -P)" # the program sees its own folder without symbolic links

# The desktop's data folders are the prefix's and the system's only.
mkdir "$work/data-home"
export XDG_DATA_HOME="$work/data-home" XDG_DATA_DIRS="$prefix/share:/usr/share"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# Runs a command that must succeed and say nothing.
quiet() {
  local said
  said="$("$@" 2>&1)" || fail "$* failed: $said"
  [ -z "$said" ] || fail "$*: $said"
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "install: $(cat "$work/install.log")"

entry="$prefix/share/applications/quorvalin.desktop"
quiet desktop-file-validate "$entry"
key() { sed -n "s/^$1=//p" "$entry"; }

# Every installed icon size carries the entry's icon as a PNG of that size.
icon="$(key Icon)"
for size in 16 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png"
  [ -f "$png" ] || fail "no icon $png"
  read -r -a header <<<"$(od -An -tu1 -N24 "$png" | tr '\n' ' ')"
  width=$(((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19]))
  height=$(((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23]))
  [ "${header[1]}${header[2]}${header[3]}" = 807871 ] || fail "$png is not a PNG"
  [ "$width"x"$height" = "$size"x"$size" ] || fail "$png is $width x $height"
done

# The model file type the entry names is the one the MIME package declares for *.qvln, and the
# desktop's caches tie the two together.
type="$(key MimeType)"
type="${type%;}"
quiet xmllint --noout "$prefix/share/mime/packages/quorvalin.xml"
quiet update-mime-database "$prefix/share/mime"
grep -qxF "$type:*.qvln" "$prefix/share/mime/globs" || fail "globs do not give *.qvln to $type"
quiet update-desktop-database -q "$prefix/share/applications"
grep -qxF "$type=quorvalin.desktop;" "$prefix/share/applications/mimeinfo.cache" ||
  fail "mimeinfo.cache does not open $type with quorvalin.desktop"

# Start the installed program as the desktop does on a double-click: the Exec line with the file
# in place of %f, found on the PATH. The probe reports what the program shows.
opened="$work/Shear run 1.qvln"
cp "$model" "$opened"
read -r -a command <<<"$(key Exec)"
for i in "${!command[@]}"; do
  [ "${command[$i]}" = %f ] && command[i]="$opened"
done
# The desktop's opener, in place of xdg-open: it notes the file it is handed and reports success,
# as it does once a viewer has the file.
mkdir "$work/bin"
printf '#!/bin/sh\necho "launched: $1" >"%s/launched.txt"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
PATH="$prefix/bin:$work/bin:$PATH" QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$plugins" \
  QT_QPA_GENERIC_PLUGINS=quorvalinprobe QUORVALIN_PROBE_ITEMS="HelpQuorvalinHelp WindowsAbout" \
  timeout 120 "${command[@]}" >"$work/seen.txt" 2>"$work/stderr.txt" ||
  fail "the installed program failed: $(cat "$work/seen.txt" "$work/stderr.txt")"

cat >"$work/expected.txt" <<END
title: Shear run 1.qvln
chose: HelpQuorvalinHelp
chose: WindowsAbout
logo: 256x151
type: $type
END
diff -u "$work/expected.txt" "$work/seen.txt" >&2 || fail "the installed program showed otherwise"
[ "$(cat "$work/launched.txt")" = "launched: $prefix/share/quorvalin/Quorvalin3Manual.pdf" ] ||
  fail "Help handed the opener: $(cat "$work/launched.txt")"
