#!/usr/bin/env bash
# run.sh builds the program alone (build.sh without targets, as test.sh calls it, builds them
# all), opens the sample class on the first start only, and a class file named on its command
# line. Runs copies of the scripts with the set-up, CMake and the program replaced by recorders.
#   runscript_test.sh <source folder>
set -uo pipefail
src="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail=0
check() {  # check <what> <expected> <actual>
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1"
    echo "  expected: $2"
    echo "  actual:   $3"
    fail=1
  fi
}

top="$work/top"
mkdir -p "$top" "$work/bin" "$work/home"
cp -r "$src/scripts" "$top/"
printf '#!/bin/sh\nexit 0\n' >"$top/scripts/setup.sh"
# CMake records each build command; a build writes a program that records its arguments.
cat >"$work/program" <<EOF
#!/usr/bin/env bash
printf '%s\n' "\$#" "\$@" >"$work/started"
EOF
cat >"$work/bin/cmake" <<EOF
#!/usr/bin/env bash
if [ "\$1" = "--build" ]; then
  echo "\$*" >>"$work/builds"
  mkdir -p "\$2/src/app"
  install -m 755 "$work/program" "\$2/src/app/tallwick"
fi
EOF
chmod +x "$work/bin/cmake"

run() {  # run <arguments of run.sh>: the program's arguments, one a line, after their count
  rm -f "$work/started" "$work/builds"
  env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY \
    PATH="$work/bin:$PATH" HOME="$work/home" QT_QPA_PLATFORM=offscreen \
    TALLWICK_BUILD="$work/build" TALLWICK_JOBS=1 "$top/scripts/run.sh" "$@" >/dev/null ||
    echo "FAIL: run.sh $* exited non-zero"
  cat "$work/started" 2>/dev/null
}

sample="$work/home/.local/share/Tallwick/Sample8.TLK"
settings="$work/home/.config/Tallwick/TALLWKRQ8.ini"

# First start: the sample, and only the program is built.
check "the first start opens the sample" "$(printf '1\n%s' "$sample")" "$(run)"
check "run.sh builds the program alone" "--build $work/build -j 1 --target tallwick" "$(cat "$work/builds")"

# The first start ended before the program wrote its settings: still a first start.
mkdir -p "$(dirname "$settings")" "$(dirname "$sample")"
printf '[startup]\nDIRFILE=%s\n' "$(dirname "$sample")" >"$settings"
: >"$sample"
check "a start before the settings were written opens the sample" "$(printf '1\n%s' "$sample")" "$(run)"

# Afterwards the program starts as on its own, with nothing opened (the sample is still there).
printf '[startup]\nVERSION=8\nDIRFILE=%s\n' "$(dirname "$sample")" >"$settings"
check "a later start opens nothing" "0" "$(run)"

# A class file named on the command line, at any start.
mine="$work/My Class.TLK"
check "a named class file is opened" "$(printf '1\n%s' "$mine")" "$(run "$mine")"
rm -f "$settings"
check "a named class file is opened at a first start too" "$(printf '1\n%s' "$mine")" "$(run "$mine")"

# build.sh without targets (test.sh's call) builds everything.
rm -f "$work/builds"
PATH="$work/bin:$PATH" TALLWICK_BUILD="$work/build" TALLWICK_JOBS=1 "$top/scripts/build.sh" >/dev/null
check "build.sh builds every target" "--build $work/build -j 1" "$(cat "$work/builds")"
if ! grep -q '"$top/scripts/build.sh"$' "$src/scripts/test.sh"; then
  echo "FAIL: test.sh does not build every target"
  fail=1
fi

if [ "$fail" = 0 ]; then echo "ok"; fi
exit "$fail"
