#!/usr/bin/env bash
# Sets up the machine if needed, builds the demo and starts it. On a machine with no display it
# runs every slide off screen instead and writes one picture per slide; the last line printed is
# the folder that holds them (QUORVAN_SLIDES_DIR chooses it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${QUORVAN_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target quorvan-logo-demo
demo="$build/shell/quorvan-logo-demo"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$demo"
fi
echo "No display: rendering the slides instead." >&2
exec "$demo" --render-slides "${QUORVAN_SLIDES_DIR:-$build/slides}"
