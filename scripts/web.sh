#!/usr/bin/env bash
# Builds the Quorvan Logo page into build-web/site and serves it on http://127.0.0.1:8000 for a
# person to open. Installs what is missing first: emscripten and node from Debian, the page's npm
# packages (the editor and the bundler) into build-web/npm.
# QUORVAN_WEB_NO_SERVE=1 builds only. QUORVAN_WEB_PORT chooses another port.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-missing.sh emscripten fonts-liberation2 python3-fonttools
command -v node >/dev/null || bash scripts/install-missing.sh nodejs
command -v npm >/dev/null || bash scripts/install-missing.sh npm
export NODE_PATH=/usr/share/nodejs  # emscripten's linker finds its node modules there
build=${QUORVAN_WEB_BUILD_DIR:-build-web}
mkdir -p "$build/npm"
cp web/page/package.json web/page/package-lock.json "$build/npm/"
# The packages are installed again only when the lock file changed since the last install.
stamp="$build/npm/node_modules/.installed-from-lock"
if ! cmp -s web/page/package-lock.json "$stamp" 2>/dev/null; then
    (cd "$build/npm" && npm ci --no-audit --no-fund --loglevel=error)
    cp web/page/package-lock.json "$stamp"
fi
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUORVAN_ESBUILD="$root/$build/npm/node_modules/.bin/esbuild" >/dev/null
cmake --build "$build" --target site
[ "${QUORVAN_WEB_NO_SERVE:-0}" = 1 ] && exit 0
port=${QUORVAN_WEB_PORT:-8000}
echo "Quorvan Logo: open http://127.0.0.1:$port/ (Ctrl-C ends the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build/site"
