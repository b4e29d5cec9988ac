#!/usr/bin/env bash
# Configures and builds into build/ (or $TALLWICK_BUILD): every target, or only the targets
# named as arguments (run.sh names the program alone).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${TALLWICK_BUILD:-$top/build}"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
targets=()
if [ $# -gt 0 ]; then targets=(--target "$@"); fi
cmake --build "$build" -j "${TALLWICK_JOBS:-$(nproc)}" "${targets[@]}"
