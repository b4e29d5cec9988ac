#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when any is missing.
# Every package used is named here by name: scripts/checkpackages.sh fails the test run when the
# build used a CMake configuration of a package that this list does not install.
#   scripts/setup.sh --list    prints the list (with the groups the variables below add)
# TALLWICK_NEED_X=1      also what run.sh needs to start the program under a virtual X server.
# TALLWICK_NEED_TOOLS=1  also the developers' tools: trying the windows under a virtual X server
#                        with a window manager, keys and screenshots; the fuzz build (clang);
#                        counting a benchmark's instructions (valgrind's callgrind).
set -euo pipefail

packages=(
  # build (libx11-dev: the keyboard's lock indicators on X11; libxcb1-dev: the X server's key
  # presses read by the Alt rule)
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev libx11-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # the program and the tests at run time: Qt's display plugins, the report fonts, the icon
  # theme of the toolbar, the SMTP server of the mail tests, the PDF reader of the report tests,
  # the virtual X server of the status bar's test and the real keys sent to it (xdotool) on the
  # keyboard layouts it is given (setxkbmap), the locale sources of the tests run under de_DE,
  # the letters of Arabic and Japanese month and day names on printed pages; the window manager
  # (with what it recommends) of the tests that click windows as a teacher does
  qt6-qpa-plugins fonts-liberation2 adwaita-icon-theme python3 python3-aiosmtpd poppler-utils xvfb
  xdotool x11-xkb-utils locales fonts-dejavu-core fonts-ipafont-gothic openbox obconf scrot
)
if [ "${TALLWICK_NEED_X:-0}" = 1 ]; then
  packages+=(xauth)
fi
if [ "${TALLWICK_NEED_TOOLS:-0}" = 1 ]; then
  packages+=(xauth imagemagick clang-14 libclang-rt-14-dev valgrind)
fi

if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" != 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
