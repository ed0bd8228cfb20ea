#!/usr/bin/env bash
# Builds Lumivo with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test through ctest.
# It also builds the two test programs that hold the address-space limit tests without sanitizers (under
# them no such limit can be set, and those tests skip) and runs those tests there first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

# Quiet unless configuring fails; then its whole output says why.
configure() {
  local configure_output
  if ! configure_output=$(cmake --preset "$1" 2>&1); then
    printf '%s\n' "$configure_output" >&2
    exit 1
  fi
}

configure asan
cmake --build --preset asan -j "$jobs"
configure limits
cmake --build --preset limits -j "$jobs"

echo "Address-space limit tests, without sanitizers (build/limits):"
limits_output=$(ctest --preset limits -j "$jobs" 2>&1) || {
  printf '%s\n' "$limits_output"
  exit 1
}
printf '%s\n' "$limits_output"
# A skipped test passes in ctest's count: here each one must have run.
if grep -q 'did not run' <<<"$limits_output"; then
  echo "address-space limit tests were skipped" >&2
  exit 1
fi

# The whole suite last, so that its count closes the output.
ctest --preset asan -j "$jobs"
