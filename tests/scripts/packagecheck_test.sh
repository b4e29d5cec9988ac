#!/usr/bin/env bash
# The package check passes on the set-up's own list and fails, naming the package, on a copy of
# the list that lacks a package whose CMake configuration the build used.
#   packagecheck_test.sh <source folder> <build folder>
set -uo pipefail
src="$1"
build="$2"
if ! command -v dpkg >/dev/null || ! command -v apt-cache >/dev/null; then
  echo "not a Debian system: skipped"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if ! "$src/scripts/checkpackages.sh" "$build"; then
  echo "FAIL: the check refuses the set-up's own list"
  exit 1
fi

# Charts needs the OpenGL configuration, which qt6-base-dev only recommends.
sed -e 's/ libqt6opengl6-dev / /' "$src/scripts/setup.sh" >"$work/setup.sh"
chmod +x "$work/setup.sh"
if "$work/setup.sh" --list | grep -qx libqt6opengl6-dev; then
  echo "FAIL: the copy of the list still names libqt6opengl6-dev"
  exit 1
fi
out="$(TALLWICK_SETUP="$work/setup.sh" "$src/scripts/checkpackages.sh" "$build" 2>&1)"
rc=$?
echo "$out"
if [ "$rc" -ne 1 ]; then
  echo "FAIL: the check passed (or broke, $rc) on a list without libqt6opengl6-dev"
  exit 1
fi
if ! grep -q '^  libqt6opengl6-dev (CMake configuration Qt6OpenGL)$' <<<"$out"; then
  echo "FAIL: the check did not name libqt6opengl6-dev"
  exit 1
fi
echo "ok"
