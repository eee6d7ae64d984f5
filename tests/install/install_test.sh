#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a temporary DESTDIR under /usr, checks every installed file is
# where the desktop and the manual look for it, validates the desktop entry and the
# metainfo, and starts the installed program from another folder.
# Usage: install_test.sh <build folder>
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >"$tmp/install.log" ||
  fail "cmake --install: $(cat "$tmp/install.log")"
usr=$tmp/root/usr
id=io.github.ombrevald.Ombrevald
expected=(
  bin/ombrevald
  share/ombrevald/denizens.dat
  share/ombrevald/help/contents.html
  share/ombrevald/pictures/cards.txt
  share/ombrevald/pictures/knight.png
  share/ombrevald/pictures/knight@2x.png
  share/ombrevald/pictures/glyph-help-20.argb
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/icons/hicolor/scalable/apps/$id.svg
  share/man/man6/ombrevald.6.gz
  share/doc/ombrevald/copyright
  share/doc/ombrevald/changelog.gz
)
for size in 16 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${expected[@]}"; do
  [ -f "$usr/$f" ] || fail "not installed: /usr/$f"
done
# Every help page is installed, not just the first.
diff -r "$(dirname "$0")/../../assets/help" "$usr/share/ombrevald/help" || fail "help pages differ"
# Nothing the program writes is installed.
[ ! -e "$usr/bin/cave.ini" ] || fail "cave.ini installed"

# The PNG icons are real pictures of their size.
for size in 16 48 256; do
  head -c 24 "$usr/share/icons/hicolor/${size}x${size}/apps/$id.png" | od -An -tx1 | tr -d ' \n' |
    grep -q "^89504e470d0a1a0a0000000d49484452$(printf '%08x%08x' "$size" "$size")$" ||
    fail "icon ${size}x${size} is not a ${size}x${size} PNG"
done

desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --explain "$usr/share/metainfo/$id.metainfo.xml" ||
  fail "appstreamcli validate"
gzip -t "$usr/share/man/man6/ombrevald.6.gz" || fail "manual page is not gzip"
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$usr/share/man/man6/ombrevald.6.gz" 2>&1 >/dev/null || true)
[ -z "$man_warnings" ] || fail "manual page: $man_warnings"

# The installed program, started from another folder with its own configuration folder:
# its data from /usr/share/ombrevald, cave.ini with the player.
mkdir -p "$tmp/elsewhere" "$tmp/config"
cd "$tmp/elsewhere"
out=$(XDG_CONFIG_HOME="$tmp/config" "$usr/bin/ombrevald" --quit-after-start 2>"$tmp/stderr") ||
  fail "installed start: $(cat "$tmp/stderr")"
[ "$(sed -n 's/^data: //p' <<<"$out")" = "$usr/share/ombrevald/" ] || fail "data folder: $out"
[ "$(sed -n 's/^settings: //p' <<<"$out")" = "$tmp/config/ombrevald/cave.ini" ] ||
  fail "settings: $out"
[ -z "$(ls -A "$tmp/elsewhere")" ] || fail "wrote into the current folder: $(ls -A)"

[ "$("$usr/bin/ombrevald" --version)" = "ombrevald $(sed -n 's/.*release version="\([^"]*\)".*/\1/p' \
  "$usr/share/metainfo/$id.metainfo.xml")" ] || fail "--version does not match the metainfo"

# A mistake on the command line: status 2 and a message, before any window (no display).
set +e
err=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$usr/bin/ombrevald" --seed lots 2>&1 >/dev/null)
status=$?
set -e
[ "$status" -eq 2 ] || fail "--seed lots exited with $status"
grep -q "not 'lots'" <<<"$err" || fail "--seed lots said: $err"
echo "installed and started cleanly"
