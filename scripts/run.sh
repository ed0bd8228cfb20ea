#!/usr/bin/env bash
# Builds Lumivo in release mode and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
if [ -x build/release/app/program/lumivo ]; then
  exec build/release/app/program/lumivo "$@"
else
  echo "Lumivo's libraries and tests are built (build/release); the program window is not part of this build yet."
fi
