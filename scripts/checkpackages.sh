#!/usr/bin/env bash
# Checks that the set-up installs every Debian package whose CMake package configuration the
# configured build used: each <Name>_DIR entry of CMakeCache.txt that holds a package
# configuration is looked up with dpkg -S, and its package must be named in setup.sh's list or
# be pulled in by a Depends (not a Recommends) of a package in the list. Names the missing ones
# and exits 1. The dependency closure of the list and the owners of the files are cached in the
# build folder (keyed on the list, and on the files and the package database), so a run with
# nothing changed costs no package query.
#   scripts/checkpackages.sh [build folder]     (TALLWICK_SETUP: another setup.sh to check)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-${TALLWICK_BUILD:-$top/build}}"
setup="${TALLWICK_SETUP:-$top/scripts/setup.sh}"
cache="$build/CMakeCache.txt"

if [ ! -f "$cache" ]; then
  echo "checkpackages: no $cache (configure first)" >&2
  exit 2
fi
if ! command -v dpkg >/dev/null || ! command -v apt-cache >/dev/null; then
  echo "checkpackages: not a Debian system (no dpkg or apt-cache); nothing checked" >&2
  exit 0
fi

mapfile -t listed < <("$setup" --list | sort -u)
if [ ${#listed[@]} -eq 0 ]; then
  echo "checkpackages: $setup --list named no package" >&2
  exit 2
fi

# The package configuration files the build used.
configs=()
while IFS= read -r line; do
  name="${line%%_DIR:*}"
  dir="${line#*=}"
  [ -d "$dir" ] || continue
  for f in "$dir/${name}Config.cmake" "$dir/${name,,}-config.cmake"; do
    if [ -f "$f" ]; then
      configs+=("$f")
      break
    fi
  done
done < <(grep -E '^[A-Za-z0-9_.+-]+_DIR:PATH=' "$cache" | grep -v -- '-NOTFOUND$')
if [ ${#configs[@]} -eq 0 ]; then
  exit 0
fi

# Their packages, in one query. A file no package owns (built by hand) cannot be installed by
# the set-up either: it is named as well.
declare -A owner=()
declare -A byfile=()
# Cached too, keyed on the files and on the state of the package database.
owners="$build/packageowners-$( { printf '%s\n' "${configs[@]}"; stat -c %Y /var/lib/dpkg/status; } |
  sha256sum | cut -c1-16).txt"
if [ ! -f "$owners" ]; then
  dpkg -S "${configs[@]}" 2>/dev/null >"$owners.$$" || true
  mv "$owners.$$" "$owners"
fi
while IFS= read -r line; do
  case "$line" in diversion*) continue ;; esac
  file="${line#*: }"
  pkg="${line%%: *}"
  pkg="${pkg%%,*}"
  byfile["$file"]="${pkg%%:*}"
done <"$owners"
unowned=()
for f in "${configs[@]}"; do
  pkg="${byfile[$f]:-}"
  if [ -z "$pkg" ]; then
    real="$(readlink -f "$f")"
    pkg="$(dpkg -S "$real" 2>/dev/null | grep -v '^diversion' | head -n1 | cut -d: -f1 | cut -d, -f1 || true)"
  fi
  if [ -z "$pkg" ]; then
    unowned+=("$f")
  else
    d="${f%/*}"
    owner["$pkg"]+="${owner[$pkg]:+ }${d##*/}"
  fi
done

# Everything the list installs without its recommendations.
key="$(printf '%s\n' "${listed[@]}" | sha256sum | cut -c1-16)"
closure="$build/packageclosure-$key.txt"
if [ ! -s "$closure" ]; then
  tmp="$closure.$$"
  depends() {
    apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
      --no-replaces --no-enhances "${listed[@]}" >"$tmp.raw" 2>"$tmp.err"
  }
  if ! depends; then
    # A machine whose package lists were cleaned knows only what is installed: fetch them once.
    sudo=""
    if [ "$(id -u)" != 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq >/dev/null 2>&1 || true
    if ! depends; then
      echo "checkpackages: apt-cache depends failed (run 'sudo apt-get update' once):" >&2
      cat "$tmp.err" >&2
      rm -f "$tmp.raw" "$tmp.err"
      exit 2
    fi
  fi
  # Package lines are the unindented ones; ":any" and architecture qualifiers name the package.
  grep -v '^ ' "$tmp.raw" | sed -e 's/^<//' -e 's/>$//' -e 's/:.*$//' | sort -u >"$tmp"
  rm -f "$tmp.raw" "$tmp.err"
  mv "$tmp" "$closure"
fi

declare -A installed=()
while IFS= read -r pkg; do
  installed["$pkg"]=1
done <"$closure"
missing=()
for pkg in "${!owner[@]}"; do
  if [ -z "${installed[$pkg]:-}" ]; then
    missing+=("$pkg (CMake configuration ${owner[$pkg]})")
  fi
done
status=0
if [ ${#missing[@]} -gt 0 ]; then
  echo "checkpackages: the build used CMake configurations of packages that $setup does not install:" >&2
  printf '  %s\n' "${missing[@]}" | sort >&2
  echo "Add them to the package list of $setup." >&2
  status=1
fi
if [ ${#unowned[@]} -gt 0 ]; then
  echo "checkpackages: the build used CMake configurations that no Debian package installs:" >&2
  printf '  %s\n' "${unowned[@]}" >&2
  status=1
fi
exit $status
