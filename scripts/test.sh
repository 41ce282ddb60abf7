#!/usr/bin/env bash
# Installs what is missing, builds everything (Debug, warnings as errors) and runs every test.
# TUMBLEKIN_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir=build/debug
flags=(-DCMAKE_BUILD_TYPE=Debug)
if [ "${TUMBLEKIN_SANITIZE:-0}" = "1" ]; then
  dir=build/sanitize
  flags+=(-DTUMBLEKIN_SANITIZE=ON)
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
