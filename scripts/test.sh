#!/usr/bin/env bash
# Installs what is missing, checks that the C++ sources are formatted (scripts/format.sh),
# builds everything (Debug, warnings as errors) and runs every test.
# Then builds the browser version (scripts/web.sh) and runs the browser tests (tests/web/).
# TUMBLEKIN_SKIP_WEB=1 leaves the browser out (a quick native loop; .ci/run never sets it).
# TUMBLEKIN_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer instead,
# native only (the browser tests run in the plain pass), without the benchmarks (the plain
# pass builds them; none runs as a test).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/format.sh --check
dir=build/debug
flags=(-DCMAKE_BUILD_TYPE=Debug)
if [ "${TUMBLEKIN_SANITIZE:-0}" = "1" ]; then
  dir=build/sanitize
  flags+=(-DTUMBLEKIN_SANITIZE=ON -DTUMBLEKIN_BENCH=OFF)
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"

if [ "${TUMBLEKIN_SANITIZE:-0}" != "1" ] && [ "${TUMBLEKIN_SKIP_WEB:-0}" != "1" ]; then
  bash scripts/web.sh
  # --native: a replay saved in the page must play back the same in the native game.
  node tests/web/run.js --root build/web --native "$dir/tumblekin"
fi
