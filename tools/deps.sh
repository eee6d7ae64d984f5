# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the game needs to build and run, when it is missing. Sourced by ./play,
# ./check and fuzz/run; any extra packages named are installed as well.
ombrevald_packages=(cmake g++ make qt6-base-dev qt6-svg-dev libgl-dev
  libfreetype-dev libfontconfig-dev libgtest-dev libbenchmark-dev
  fonts-noto-color-emoji fonts-dejavu-core
  desktop-file-utils appstream man-db clang-format)
# Only fuzz/run needs these: libFuzzer comes with clang.
ombrevald_fuzz_packages=(clang)

ombrevald_install_deps() {
  local missing=()
  for p in "${ombrevald_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}" || return 1
}

ombrevald_jobs() {
  nproc 2>/dev/null || echo 2
}
