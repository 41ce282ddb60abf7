#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs the JSON reader's for a while. Needs clang with its runtime (Debian: clang,
# libclang-rt-dev). Usage: scripts/fuzz.sh [seconds, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
command -v clang++ >/dev/null || { echo "fuzz.sh needs clang++ (apt-get install clang)" >&2; exit 1; }
dir=build/fuzz
CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUMBLEKIN_FUZZ=ON \
  -DTUMBLEKIN_TESTS=OFF -DTUMBLEKIN_BENCH=OFF -DTUMBLEKIN_WERROR=OFF >/dev/null
cmake --build "$dir" --target json_reader_fuzz
corpus="$dir/corpus/json"
mkdir -p "$corpus"
cp -n fuzz/corpus/json/* "$corpus/" 2>/dev/null || true
"$dir/fuzz/json_reader_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 "$corpus"
