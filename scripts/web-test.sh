#!/usr/bin/env bash
# The web build's tests: the engine's core and primitive tests built for WebAssembly and run under
# node, then the page (built by scripts/web.sh) in headless Chromium against the desktop runner of
# the normal build. Called by scripts/test.sh; QUORVAN_SKIP_WEB=1 leaves it out there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-missing.sh emscripten chromium fonts-liberation2 python3-fonttools
command -v node >/dev/null || bash scripts/install-missing.sh nodejs
# Debian's emscripten finds its node modules (acorn, for the linker's script passes) there.
export NODE_PATH=/usr/share/nodejs
build=${QUORVAN_WEB_BUILD_DIR:-build-web}
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target test_core test_primitives
ctest --test-dir "$build" --output-on-failure -R '^web_(core|primitives)$'

runner=${QUORVAN_BUILD_DIR:-build}/cli/quorvan-logo
if [ ! -x "$runner" ]; then
    echo "web-test: no desktop runner at $runner to compare the page's pictures with; page tests skipped" >&2
    exit 0
fi
QUORVAN_WEB_BUILD_DIR="$build" QUORVAN_WEB_NO_SERVE=1 bash scripts/web.sh
node --test-reporter=spec tests/web/page_test.mjs "$build/site" "$build/npm/node_modules" "$runner"
node --test-reporter=spec tests/web/page_lint_test.mjs "$build/site" "$build/npm/node_modules"
node --test-reporter=spec tests/web/page_language_test.mjs "$build/site" "$build/npm/node_modules"
