#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests and benchmarks: scripts/test.sh
# builds those), and starts it. On the first start (no settings written yet) it opens the sample
# class that the program copies into the data folder; afterwards it starts as the program does
# on its own, with nothing opened. Class files named as arguments are opened instead.
# Without a display set TALLWICK_XVFB=1 to run it under a virtual X server.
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
TALLWICK_BUILD="$build" "$top/scripts/build.sh" tallwick

program="$build/src/app/tallwick"
if [ ! -x "$program" ]; then
  echo "run.sh: the build made no program at $program" >&2
  exit 1
fi

# The folders the program itself uses (the user's data and configuration folders).
data="${XDG_DATA_HOME:-$HOME/.local/share}/Tallwick"
settings="${XDG_CONFIG_HOME:-$HOME/.config}/Tallwick/TALLWKRQ8.ini"
args=("$@")
# The program writes VERSION when it exits; until then every start is a first start, on which
# it copies the sample there before it opens the command line (so the path is passed even
# though the file does not exist yet).
if [ ${#args[@]} -eq 0 ] && ! grep -qs '^VERSION=' "$settings"; then
  args=("$data/Sample8.TLK")
fi

if [ "$xvfb" = 1 ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "${args[@]}"
fi
exec "$program" "${args[@]}"
