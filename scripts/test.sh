#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exits non-zero on any failure.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
build="${TALLWICK_BUILD:-$top/build}"
# Every CMake configuration the build used must come from a package the set-up installs.
"$top/scripts/checkpackages.sh" "$build"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "${TALLWICK_JOBS:-$(nproc)}" --timeout 600
