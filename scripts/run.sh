#!/usr/bin/env bash
# Builds Lumivo in release mode and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Quiet unless configuring fails; then its whole output says why.
if ! configure_output=$(cmake --preset release 2>&1); then
  printf '%s\n' "$configure_output" >&2
  exit 1
fi
cmake --build --preset release -j "$(nproc)"
if [ -x build/release/app/program/lumivo ]; then
  exec build/release/app/program/lumivo "$@"
else
  echo "Lumivo's libraries and tests are built (build/release); the program window is not part of this build yet."
fi
