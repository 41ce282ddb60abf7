#!/usr/bin/env bash
# The browser build's figures, measured in one run on this machine:
#   - download size of the .wasm and .data files, raw and gzipped (both builds)
#   - time from page load to the first frame drawn (median of 3 fresh loads)
#   - a level's frame time in the browser (headless Chromium, SwiftShader WebGL2; the mean
#     interval between frames at the page's pace, so the GPU process's drawing counts) against the
#     native --gles build (bench/render_bench BM_GameFrameGLES, llvmpipe under Xvfb), both
#     software-rendered, 540x960, as a ratio
# Goals: wasm gzipped <= 3 MB, first frame <= 2 s, browser frame <= 2x native.
# The build must be there (scripts/web.sh); the native benchmark is built in build/release.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/web/index.html ] || bash scripts/web.sh

echo "== download size"
for f in build/web/*.wasm build/web/*.data; do
  raw=$(stat -c %s "$f")
  gz=$(gzip -9 -c "$f" | wc -c)
  printf '%-32s %8.2f MB raw %8.2f MB gzipped\n' "$(basename "$f")" "$(echo "$raw/1048576" | bc -l)" \
    "$(echo "$gz/1048576" | bc -l)"
done

echo "== browser (build without threads)"
port=8790
python3 scripts/web_serve.py --root build/web --port $port --no-isolation --quiet &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
sleep 0.5
browser=$(node tests/web/bench.js "http://127.0.0.1:$port/")
echo "$browser"

echo "== native --gles (render_bench BM_GameFrameGLES: the game as it plays, on Level1)"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target render_bench -j "${TUMBLEKIN_JOBS:-6}" >/dev/null
native=$(xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/render_bench \
  --benchmark_filter='BM_GameFrameGLES/' --benchmark_format=json 2>/dev/null)
native_ms=$(python3 -c 'import json,sys; b=json.loads(sys.argv[1])["benchmarks"][0]; print(b["real_time"] if b["time_unit"]=="ms" else b["real_time"]/1e6)' "$native")
echo "native level frame: ${native_ms} ms"

python3 - "$browser" "$native_ms" <<'PY'
import json, sys
b = json.loads(sys.argv[1]); native = float(sys.argv[2])
mean = b["frame"]["mean"]
print("== summary")
print("first frame: %.0f ms after load (goal 2000)" % b["firstFrameMs"])
print("level frame: browser %.2f ms (median %.2f, p99 %.2f; main-loop work %.2f), native %.2f ms, ratio %.2f (goal 2.0)"
      % (mean, b["frame"]["median"], b["frame"]["p99"], b["frame"]["work"]["mean"], native, mean / native))
PY
