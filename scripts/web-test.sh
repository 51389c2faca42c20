#!/usr/bin/env bash
# Builds the engine for WebAssembly with emscripten (into build-web/) and runs its core and
# primitive tests under node. Called by scripts/test.sh; QUORVAN_SKIP_WEB=1 leaves it out there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-missing.sh emscripten
command -v node >/dev/null || bash scripts/install-missing.sh nodejs
# Debian's emscripten finds its node modules (acorn, for the linker's script passes) there.
export NODE_PATH=/usr/share/nodejs
build=${QUORVAN_WEB_BUILD_DIR:-build-web}
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target test_core test_primitives
ctest --test-dir "$build" --output-on-failure -R '^web_(core|primitives)$'
