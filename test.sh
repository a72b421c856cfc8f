#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test suite with ctest.
# ./test.sh          release build
# ./test.sh asan     AddressSanitizer + UndefinedBehaviorSanitizer build
# ./test.sh arm64    arm64 cross build, its suites run under qemu-aarch64 (sets up the cross tools)
# ./test.sh web      the browser build, played by touch in headless Chromium (web/test)
set -uo pipefail
cd "$(dirname "$0")"
preset="${1:-release}"
if [ "$preset" = web ]; then
  bash scripts/setup.sh web || { echo "FAIL: set-up (web)"; exit 1; }
  cmake --preset web >/dev/null || { echo "FAIL: configure (web)"; exit 1; }
  cmake --build --preset web -j "$(nproc)" || { echo "FAIL: build (web)"; exit 1; }
  (cd web/test && npm ci --no-audit --no-fund --loglevel=error) || { echo "FAIL: npm ci (web/test)"; exit 1; }
  node web/test/suite.mjs
  exit $?
fi
if [ "$preset" = arm64 ]; then
  bash scripts/setup.sh arm64 || { echo "FAIL: set-up (arm64)"; exit 1; }
else
  bash scripts/setup.sh || { echo "FAIL: set-up"; exit 1; }
fi
jobs=$(nproc)
cmake --preset "$preset" >/dev/null || { echo "FAIL: configure ($preset)"; exit 1; }
cmake --build --preset "$preset" -j "$jobs" || { echo "FAIL: build ($preset)"; exit 1; }
log="build/$preset/ctest.log"
ctest --preset "$preset" -j "$jobs" --timeout 300 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
summary=$(grep -E 'tests passed|tests failed' "$log" | tail -n 1)
if [ "$rc" -eq 0 ]; then
  echo "PASS ($preset): ${summary}"
else
  echo "FAIL ($preset): ${summary}"
fi
exit "$rc"
