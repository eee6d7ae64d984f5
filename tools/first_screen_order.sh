#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes tools/first_screen.order: the sections of the game's own functions that run from the
# program's start to the painted party picker, which the program's link lays side by side
# (CMakeLists.txt), so that the first screen's code fills a few pages of the program file
# rather than touching every part of it. Run again when what the first screen runs has
# changed much; functions it names that are gone are passed over, new ones lie with the rest.
# `tools/first_screen_order.sh`: offscreen, and on the X display of DISPLAY if it is set.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
ombrevald_install_deps valgrind
cmake -S . -B build/order -DCMAKE_BUILD_TYPE=Release -DOMBREVALD_TESTS=OFF -DOMBREVALD_BENCH=ON \
  >/dev/null
cmake --build build/order -j "$(ombrevald_jobs)" --target startup_probe >/dev/null
profile=$(mktemp)
names=$(mktemp)
trap 'rm -f "$profile" "$names"' EXIT
# Every function with a cost in the probe's own file (ob=), offscreen and, with a display, on
# it too (a window system asks for the window's icon).
platforms=(offscreen)
if [ -n "${DISPLAY:-}" ]; then
  platforms+=(xcb)
else
  echo "first_screen_order.sh: DISPLAY is not set: the order leaves out what only a window" \
    "system asks for (the window's icon), whose code then lies away from the rest" >&2
fi
for platform in "${platforms[@]}"; do
  QT_QPA_PLATFORM=$platform valgrind --tool=callgrind --demangle=no --compress-strings=no \
    --callgrind-out-file="$profile" build/order/bin/startup_probe >/dev/null 2>&1
  awk '/^ob=/ { ours = ($0 ~ /\/startup_probe$/) }
    /^fn=/ && ours { name = substr($0, 4)
      if (name ~ /^_Z|^[A-Za-z_]/ && name != "main" && name !~ /^_GLOBAL__/) print name }' \
    "$profile" >>"$names"
done
{
  echo "# The game's functions that run up to the painted party picker, as sections of"
  echo "# -ffunction-sections, in one place in the program file. Written by"
  echo "# tools/first_screen_order.sh."
  # main and the static constructors lie in .text.startup, with the program's start.
  # A complete constructor or destructor (C1, D1) lies in the section of its base-object twin
  # (C2, D2): both are named.
  awk '{ print; c = $0; if (sub(/C1E/, "C2E", c)) print c; d = $0; if (sub(/D1Ev$/, "D2Ev", d)) print d }' \
    "$names" | LC_ALL=C sort -u | sed 's/^/.text./'
} >tools/first_screen.order
echo "tools/first_screen.order: $(grep -vc '^#' tools/first_screen.order) sections"
