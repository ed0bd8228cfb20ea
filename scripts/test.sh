#!/usr/bin/env bash
# Builds Lumivo with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
# Quiet unless configuring fails; then its whole output says why.
if ! configure_output=$(cmake --preset asan 2>&1); then
  printf '%s\n' "$configure_output" >&2
  exit 1
fi
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
