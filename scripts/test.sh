#!/usr/bin/env bash
# Sets up the machine if needed, checks that no include points up a layer, builds everything and
# runs every test: once in the normal build, once more with AddressSanitizer and
# UndefinedBehaviorSanitizer.
# QUORVAN_SKIP_SANITIZERS=1 runs the normal build only (for a quick local check). The engine's
# WebAssembly build and its tests under node follow (scripts/web-test.sh; QUORVAN_SKIP_WEB=1 skips).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-layers.sh
jobs=$(nproc)

run_suite() {
    local build=$1
    shift
    cmake -S . -B "$build" -G Ninja "$@" >/dev/null
    cmake --build "$build"
    mkdir -p "$build/xdg-runtime" && chmod 700 "$build/xdg-runtime"
    ctest --test-dir "$build" --output-on-failure -j"$jobs"
}

run_suite "${QUORVAN_BUILD_DIR:-build}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "${QUORVAN_SKIP_SANITIZERS:-0}" != 1 ]; then
    run_suite "${QUORVAN_SANITIZE_BUILD_DIR:-build-sanitize}" -DCMAKE_BUILD_TYPE=Debug -DQUORVAN_SANITIZE=ON -DQUORVAN_BUILD_BENCH=OFF
fi
if [ "${QUORVAN_SKIP_WEB:-0}" != 1 ]; then
    bash scripts/web-test.sh
fi
