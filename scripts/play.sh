#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it.
# Extra arguments go to the game, for example: scripts/play.sh --headless --frames 600
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTUMBLEKIN_TESTS=OFF -DTUMBLEKIN_BENCH=OFF >/dev/null
cmake --build build/release --target tumblekin
exec build/release/tumblekin --assets assets "$@"
