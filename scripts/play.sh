#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it.
# Extra arguments go to the game, for example: scripts/play.sh --headless --frames 600
# Relative paths in them (--screenshot shot.png, --script, --trace, --prefs) are taken from
# the folder the script is called from, as with any command.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTUMBLEKIN_TESTS=OFF \
  -DTUMBLEKIN_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target tumblekin
exec "$root/build/release/tumblekin" --assets "$root/assets" "$@"
