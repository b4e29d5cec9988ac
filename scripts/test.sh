#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exits non-zero on any failure.
# TALLWICK_SANITIZE=1: the program and the tests built with AddressSanitizer and UBSan into
# build-sanitize/; the first finding ends its test with the report.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
default="$top/build"
if [ "${TALLWICK_SANITIZE:-0}" = 1 ]; then
  default="$top/build-sanitize"
  # Leaks are reported at a test program's end; those of the system's libraries are not ours.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:check_initialization_order=1}"
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$top/scripts/lsan.supp:print_suppressions=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  # No session bus is started for the tests run on an X server of their own: the message-bus
  # library would try to launch one and keep what it read about the failure until the end.
  export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-disabled:}"
fi
export TALLWICK_BUILD="${TALLWICK_BUILD:-$default}"
build="$TALLWICK_BUILD"
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
# Every CMake configuration the build used must come from a package the set-up installs.
"$top/scripts/checkpackages.sh" "$build"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "${TALLWICK_JOBS:-$(nproc)}" --timeout 600
