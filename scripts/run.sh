#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the sample class in the data
# folder. Without a display set TALLWICK_XVFB=1 to run it under a virtual X server.
# An argument, when given, is opened instead of the sample.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${TALLWICK_BUILD:-$top/build}"

xvfb=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  if [ "${TALLWICK_XVFB:-0}" = 1 ]; then
    xvfb=1
  else
    echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so Tallwick's" >&2
    echo "windows cannot be shown. Run it from a desktop session, or set TALLWICK_XVFB=1" >&2
    echo "to start it under a virtual X server (xvfb-run)." >&2
    exit 1
  fi
fi

TALLWICK_NEED_X="$xvfb" "$top/scripts/setup.sh"
TALLWICK_BUILD="$build" "$top/scripts/build.sh"

program="$build/src/app/tallwick"
if [ ! -x "$program" ]; then
  echo "run.sh: the build made no program at $program" >&2
  exit 1
fi

# The folders the program itself uses (the user's data and configuration folders).
data="${XDG_DATA_HOME:-$HOME/.local/share}/Tallwick"
settings="${XDG_CONFIG_HOME:-$HOME/.config}/Tallwick/TALLWKRQ8.ini"
args=("$@")
if [ ${#args[@]} -eq 0 ]; then
  sample="$data/Sample8.TLK"
  # At a first start (no settings yet) the program copies the sample there before it opens
  # the command line, so the path is passed even though it does not exist yet.
  if [ -f "$sample" ] || [ ! -f "$settings" ]; then
    args=("$sample")
  fi
fi

if [ "$xvfb" = 1 ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "${args[@]}"
fi
exec "$program" "${args[@]}"
