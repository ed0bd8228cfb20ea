#!/usr/bin/env bash
# Builds the GUI-free libraries and their tests with ThreadSanitizer and runs the unit tests.
# --param=tsan-instrument-func-entry-exit=0: the FFT code uses function multi-versioning, whose
# dispatchers run while the program loads, before ThreadSanitizer's runtime is ready.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Quiet unless configuring fails; then its whole output says why.
if ! configure_output=$(cmake --preset tsan 2>&1); then
  printf '%s\n' "$configure_output" >&2
  exit 1
fi
cmake --build --preset tsan -j "$(nproc)"
ctest --preset tsan -j "$(nproc)"
