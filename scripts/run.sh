#!/usr/bin/env bash
# Builds the program `lumivo` in release mode (only it and the libraries it links: no test, no
# benchmark) and starts it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Quiet unless configuring fails; then its whole output says why.
if ! configure_output=$(cmake --preset release 2>&1); then
  printf '%s\n' "$configure_output" >&2
  exit 1
fi
cmake --build --preset release -j "$(nproc)" --target lumivo
exec build/release/app/program/lumivo "$@"
