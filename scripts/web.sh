#!/usr/bin/env bash
# The game in a browser: WebAssembly + WebGL2, built with Debian's emscripten.
#
#   scripts/web.sh                      install what is missing, build into build/web/
#   scripts/web.sh --serve [--host ADDR] [--port N]
#                                       serve build/web/ (127.0.0.1:8765 by default) with
#                                       the cross-origin isolation headers threads need
#
# The libraries that are not header-only (SDL2, SDL2_mixer, Bullet, SQLite, Dear ImGui)
# are built from Debian's source packages, once, into build/web-deps/, in two variants:
# without threads (st) and with them (mt, every library with -pthread). A copy is kept in
# ${XDG_CACHE_HOME:-$HOME/.cache}/tumblekin/web-deps/<key>, the key naming the source
# versions and the build flags, so another checkout on the same machine reuses it.
# TUMBLEKIN_WEB_JOBS sets the parallel jobs (default 6).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
JOBS=${TUMBLEKIN_WEB_JOBS:-6}

serve=0
host=127.0.0.1
port=8765
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1 ;;
    --host) host=${2:?--host needs an address}; shift ;;
    --port) port=${2:?--port needs a number}; shift ;;
    -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

if [ "$serve" = 1 ]; then
  if [ ! -f build/web/index.html ]; then
    echo "web.sh: build/web/ has no page yet; run scripts/web.sh first" >&2
    exit 1
  fi
  exec python3 scripts/web_serve.py --root build/web --host "$host" --port "$port"
fi

log() { echo "web.sh: $*"; }

# --- what is missing: Debian packages, deb-src lines, the test's node modules -----------
if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
PACKAGES=(emscripten nodejs chromium dpkg-dev tcl python3 libfmt-dev libspdlog-dev nlohmann-json3-dev
          libglm-dev libcli11-dev libstb-dev libfast-float-dev fonts-dejavu-core)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  log "installing ${missing[*]}"
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
if ! apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then
  # deb-src lines for the release the machine runs, from its own deb lines.
  log "adding deb-src lines for the release's source packages"
  src=/etc/apt/sources.list.d/tumblekin-deb-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${SUDO[@]}" tee "$src" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${SUDO[@]}" tee /etc/apt/sources.list.d/tumblekin-deb-src.list >/dev/null
  fi
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
fi
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
  log "installing the browser tests' node modules"
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

# Debian's emscripten finds its node modules (acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# --- the libraries, from Debian's source packages ---------------------------------------
SOURCES=(libsdl2 libsdl2-mixer bullet sqlite3 imgui)
DEPS_FLAGS="-O2"
# The .dsc file names carry the source versions; with the flags, emcc's version and this
# script's recipe (the lines between the markers) they make the cache key.
dscs=$(for s in "${SOURCES[@]}"; do apt-get source --print-uris -qq "$s" | awk '{print $2}' | grep '\.dsc$'; done)
recipe=$(sed -n '/^# >>> recipe/,/^# <<< recipe/p' "$0")
key=$(printf '%s\n' "$dscs" "$DEPS_FLAGS" "$(emcc --version | head -1)" "$recipe" | sha256sum | cut -c1-16)
DEPS=$ROOT/build/web-deps
CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/tumblekin/web-deps/$key

# >>> recipe
build_variant() {  # $1: st or mt
  local variant=$1 prefix=$DEPS/$1 work=$DEPS/work/$1 cflags=$DEPS_FLAGS
  [ "$variant" = mt ] && cflags="$cflags -pthread"
  local threads=OFF
  [ "$variant" = mt ] && threads=ON
  rm -rf "$prefix" "$work"
  mkdir -p "$prefix/lib" "$prefix/include" "$work"
  local cm=(emcmake cmake -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS=$cflags" "-DCMAKE_CXX_FLAGS=$cflags"
            "-DCMAKE_INSTALL_PREFIX=$prefix" "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix")

  log "[$variant] SDL2"
  "${cm[@]}" -S "$DEPS/src/sdl2" -B "$work/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=$threads -DSDL_PTHREADS=$threads >"$work/sdl2.log" 2>&1
  cmake --build "$work/sdl2" -j "$JOBS" >>"$work/sdl2.log" 2>&1
  cmake --install "$work/sdl2" >>"$work/sdl2.log" 2>&1

  log "[$variant] SDL2_mixer (WAV and Ogg Vorbis through its own stb_vorbis)"
  "${cm[@]}" -S "$DEPS/src/sdl2-mixer" -B "$work/mixer" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_GME=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_INSTALL=ON \
    >"$work/mixer.log" 2>&1
  cmake --build "$work/mixer" -j "$JOBS" >>"$work/mixer.log" 2>&1
  cmake --install "$work/mixer" >>"$work/mixer.log" 2>&1

  log "[$variant] Bullet"
  "${cm[@]}" -S "$DEPS/src/bullet" -B "$work/bullet" -DBUILD_SHARED_LIBS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DUSE_DOUBLE_PRECISION=OFF -DINSTALL_LIBS=ON -DBUILD_BULLET3=OFF -DUSE_GLUT=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF >"$work/bullet.log" 2>&1
  cmake --build "$work/bullet" -j "$JOBS" >>"$work/bullet.log" 2>&1
  cmake --install "$work/bullet" >>"$work/bullet.log" 2>&1

  log "[$variant] SQLite (no syncs: the page makes the store durable, docs/phones.md)"
  local sqlite_threads=0
  [ "$variant" = mt ] && sqlite_threads=1
  # shellcheck disable=SC2086
  emcc $cflags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=$sqlite_threads -DSQLITE_NO_SYNC \
    -DSQLITE_DEFAULT_WAL_SYNCHRONOUS=1 -c "$DEPS/src/sqlite3.c" -o "$work/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$DEPS/src/sqlite3.h" "$DEPS/src/sqlite3ext.h" "$prefix/include/"

  log "[$variant] Dear ImGui with its SDL2 and OpenGL 3 (ES 3) backends"
  local imgui=$DEPS/src/imgui objs=()
  mkdir -p "$prefix/include/imgui" "$work/imgui"
  for f in "$imgui"/imgui*.cpp "$imgui"/backends/imgui_impl_sdl*.cpp "$imgui"/backends/imgui_impl_opengl3.cpp; do
    [ -f "$f" ] || continue
    case "$f" in *sdlrenderer*) continue ;; esac
    local o=$work/imgui/$(basename "$f" .cpp).o
    # shellcheck disable=SC2086
    em++ $cflags -DIMGUI_IMPL_OPENGL_ES3 -I"$imgui" -I"$imgui/backends" -I"$prefix/include/SDL2" -c "$f" -o "$o" &
    objs+=("$o")
    while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n; done
  done
  wait
  emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
  cp "$imgui"/*.h "$imgui"/backends/imgui_impl_sdl*.h "$imgui"/backends/imgui_impl_opengl3*.h "$prefix/include/imgui/"
}
# <<< recipe

if [ -f "$DEPS/key" ] && [ "$(cat "$DEPS/key")" = "$key" ]; then
  :
elif [ -f "$CACHE/key" ]; then
  log "libraries from the cache $CACHE"
  rm -rf "$DEPS/st" "$DEPS/mt"
  mkdir -p "$DEPS"
  cp -a "$CACHE/st" "$CACHE/mt" "$DEPS/"
  cp "$CACHE/key" "$DEPS/key"
else
  log "building the libraries from Debian's source packages (once; cached in $CACHE)"
  rm -rf "$DEPS"
  mkdir -p "$DEPS/src/get"
  (cd "$DEPS/src/get" && apt-get source -qq "${SOURCES[@]}" >/dev/null 2>&1)
  for pair in sdl2:libsdl2- sdl2-mixer:libsdl2-mixer- bullet:bullet- sqlite:sqlite3- imgui:imgui-; do
    dir=$(find "$DEPS/src/get" -maxdepth 1 -mindepth 1 -type d -name "${pair#*:}[0-9]*" | head -1)
    [ -n "$dir" ] || { echo "web.sh: no source folder for ${pair#*:}" >&2; exit 1; }
    mv "$dir" "$DEPS/src/${pair%%:*}"
  done
  log "SQLite amalgamation (the source package's own make sqlite3.c)"
  (cd "$DEPS/src/sqlite" && ./configure >/dev/null 2>&1 && make -j "$JOBS" sqlite3.c >/dev/null 2>&1)
  cp "$DEPS/src/sqlite/sqlite3.c" "$DEPS/src/sqlite/sqlite3.h" "$DEPS/src/sqlite/src/sqlite3ext.h" "$DEPS/src/" 2>/dev/null ||
    cp "$DEPS/src/sqlite/sqlite3.c" "$DEPS/src/sqlite/sqlite3.h" "$DEPS/src/sqlite/sqlite3ext.h" "$DEPS/src/"
  build_variant st
  build_variant mt
  echo "$key" >"$DEPS/key"
  rm -rf "$CACHE.tmp"
  mkdir -p "$CACHE.tmp"
  cp -a "$DEPS/st" "$DEPS/mt" "$DEPS/key" "$CACHE.tmp/"
  rm -rf "$CACHE"
  mv "$CACHE.tmp" "$CACHE"
fi

# --- the game ---------------------------------------------------------------------------
OUT=$ROOT/build/web
for variant in st mt; do
  bdir=$ROOT/build/web-$variant
  log "[$variant] the game"
  emcmake cmake -S "$ROOT" -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTUMBLEKIN_TESTS=OFF -DTUMBLEKIN_BENCH=OFF \
    -DTUMBLEKIN_WEB_DEPS="$DEPS/$variant" -DTUMBLEKIN_WEB_THREADS=$([ $variant = mt ] && echo ON || echo OFF) \
    $(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache) >/dev/null
  cmake --build "$bdir" -j "$JOBS"
done
rm -rf "$OUT"
mkdir -p "$OUT"
cp src/web/page/* "$OUT/"
for variant in st mt; do
  cp "$ROOT/build/web-$variant"/tumblekin-$variant.{js,wasm,data} "$OUT/"
  [ "$variant" = mt ] && cp "$ROOT/build/web-$variant"/tumblekin-$variant.worker.js "$OUT/"
done
# The service worker's cache is named after what it serves, so a new build replaces it.
version=$(cat "$OUT"/tumblekin-st.wasm "$OUT"/tumblekin-st.data "$OUT"/index.html | sha256sum | cut -c1-12)
sed -i "s/@BUILD_VERSION@/$version/" "$OUT/service-worker.js"
log "built build/web/ (serve it with scripts/web.sh --serve)"
