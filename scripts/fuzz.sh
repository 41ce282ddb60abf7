#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer,
# a headless-only game) and runs each for a while on a copy of its seed corpus in fuzz/corpus/.
# Needs clang with its runtime (Debian: clang, libclang-rt-dev).
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target ...]
# Targets: json_reader_fuzz scene_file_fuzz script_fuzz settings_store_fuzz paste_fuzz replay_reader_fuzz (default: all).
# A crash, or one input that runs over 30 s (a hang; generous for a loaded two-core
# machine under the sanitizers), leaves its input as build/fuzz/crash-* or timeout-* and
# fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(json_reader_fuzz scene_file_fuzz script_fuzz settings_store_fuzz paste_fuzz replay_reader_fuzz)
command -v clang++ >/dev/null || { echo "fuzz.sh needs clang++ (apt-get install clang)" >&2; exit 1; }
dir=build/fuzz
CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUMBLEKIN_FUZZ=ON -DTUMBLEKIN_WINDOW=OFF \
  -DTUMBLEKIN_TESTS=OFF -DTUMBLEKIN_BENCH=OFF -DTUMBLEKIN_WERROR=OFF >/dev/null
cmake --build "$dir" --target "${targets[@]}"
for target in "${targets[@]}"; do
  corpus_name=${target%_fuzz}
  corpus="$dir/corpus/$corpus_name"
  mkdir -p "$corpus"
  cp -n fuzz/corpus/"$corpus_name"/* "$corpus/" 2>/dev/null || true
  # Large enough for a level scene, and for a store file of a few pages.
  max_len=4096
  [ "$target" = scene_file_fuzz ] && max_len=32768
  [ "$target" = settings_store_fuzz ] && max_len=65536
  echo "fuzz: $target for ${seconds}s"
  (cd "$dir" && "fuzz/$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=30 -rss_limit_mb=4096 \
    -print_final_stats=1 "corpus/$corpus_name")
done
