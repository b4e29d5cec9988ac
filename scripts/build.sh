#!/usr/bin/env bash
# Configures and builds into build/ (or $TALLWICK_BUILD): every target, or only the targets
# named as arguments (run.sh names the program alone). With TALLWICK_SANITIZE=1 the program and
# its tests are built with AddressSanitizer and UBSan into build-sanitize/ (no benchmarks).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
options=(-DTALLWICK_SANITIZE=OFF)
default="$top/build"
if [ "${TALLWICK_SANITIZE:-0}" = 1 ]; then
  options=(-DTALLWICK_SANITIZE=ON -DTALLWICK_BENCH=OFF)
  default="$top/build-sanitize"
fi
build="${TALLWICK_BUILD:-$default}"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "${options[@]}" >/dev/null
targets=()
if [ $# -gt 0 ]; then targets=(--target "$@"); fi
cmake --build "$build" -j "${TALLWICK_JOBS:-$(nproc)}" "${targets[@]}"
