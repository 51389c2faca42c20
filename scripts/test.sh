#!/usr/bin/env bash
# Sets up the machine if needed, checks that no include points up a layer, builds everything and
# runs every test: once in the normal build (then checks the format and clang-tidy's findings), once more with AddressSanitizer and
# UndefinedBehaviorSanitizer; and the engine's thread test once more with ThreadSanitizer.
# QUORVAN_SKIP_SANITIZERS=1 runs the normal build only (for a quick local check). The engine's own
# tests run once more in the build scripts/build-release.sh makes (QUORVAN_SKIP_RELEASE=1 skips). The engine's
# WebAssembly build and its tests under node follow (scripts/web-test.sh; QUORVAN_SKIP_WEB=1 skips).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-layers.sh
jobs=$(nproc)

# ctest names the tests it skipped but not why; each reason is in its log, after GoogleTest's
# "Skipped" line.
report_skipped() {
    local log="$1/Testing/Temporary/LastTest.log"
    [ -f "$log" ] || return 0
    awk '/^[0-9]+\/[0-9]+ Test: / { name = $3 }
         /: Skipped$/ { getline reason; print "Skipped " name ": " reason }' "$log"
}

run_suite() {
    local build=$1
    shift
    cmake -S . -B "$build" -G Ninja "$@" >/dev/null
    cmake --build "$build"
    mkdir -p "$build/xdg-runtime" && chmod 700 "$build/xdg-runtime"
    local status=0
    ctest --test-dir "$build" --output-on-failure -j"$jobs" || status=$?
    report_skipped "$build"
    return "$status"
}

run_suite "${QUORVAN_BUILD_DIR:-build}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
bash scripts/check-style.sh "${QUORVAN_BUILD_DIR:-build}"
if [ "${QUORVAN_SKIP_SANITIZERS:-0}" != 1 ]; then
    run_suite "${QUORVAN_SANITIZE_BUILD_DIR:-build-sanitize}" -DCMAKE_BUILD_TYPE=Debug -DQUORVAN_SANITIZE=ON -DQUORVAN_BUILD_BENCH=OFF
    # ThreadSanitizer: only the program that drives an engine from two threads, which fails on any
    # race between a watchdog's STOP or PAUSE and the run.
    tsan=${QUORVAN_TSAN_BUILD_DIR:-build-tsan}
    cmake -S . -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVAN_THREAD_SANITIZE=ON -DQUORVAN_BUILD_BENCH=OFF >/dev/null
    cmake --build "$tsan" --target test_threads
    mkdir -p "$tsan/xdg-runtime" && chmod 700 "$tsan/xdg-runtime"
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$(cd "$tsan" && pwd)/xdg-runtime" TSAN_OPTIONS=halt_on_error=1 \
        "$tsan/tests/test_threads"
fi
# The build scripts/build-release.sh makes (clang, guided by a profile of training runs) lays the
# evaluator out anew: the engine's tests (core, primitives, drawing with the shortcuts'
# equivalence, the host interface) run on it too.
if [ "${QUORVAN_SKIP_RELEASE:-0}" != 1 ]; then
    release=${QUORVAN_RELEASE_BUILD_DIR:-build-release-check}
    bash scripts/build-release.sh "$release" -DQUORVAN_BUILD_BENCH=OFF test_core test_primitives test_graphics test_host
    mkdir -p "$release/xdg-runtime" && chmod 700 "$release/xdg-runtime"
    # Only those four programs are built: the others' placeholders are left out.
    ctest --test-dir "$release" --output-on-failure -j"$jobs" -E '_NOT_BUILT$'
fi
if [ "${QUORVAN_SKIP_WEB:-0}" != 1 ]; then
    bash scripts/web-test.sh
fi
# The Debian packages and the web archive, made from the release check's build when there is one,
# and checked installed (scripts/package-test.sh; QUORVAN_SKIP_PACKAGE=1 skips).
if [ "${QUORVAN_SKIP_PACKAGE:-0}" != 1 ]; then
    package_build=build-package
    [ "${QUORVAN_SKIP_RELEASE:-0}" != 1 ] && package_build=${QUORVAN_RELEASE_BUILD_DIR:-build-release-check}
    bash scripts/package-test.sh "$package_build"
fi
