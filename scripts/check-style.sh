#!/usr/bin/env bash
# Fails on a C++ source that clang-format would change (.clang-format) and on a clang-tidy finding
# in our own program code (.clang-tidy). Takes the build folder whose compile_commands.json
# clang-tidy reads; scripts/test.sh runs it after the normal build.
# scripts/check-style.sh --fix reformats instead of checking the format.
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
if [ "${1:-}" = --fix ]; then fix=1; shift; fi
build=${1:-build}

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "$fix" = 1 ]; then
    clang-format -i "${sources[@]}"
    exit 0
fi
if ! clang-format --dry-run --Werror "${sources[@]}" 2>/tmp/check-style.$$; then
    grep -E '^[^ ]+:[0-9]+:[0-9]+: error' /tmp/check-style.$$ | sed 's/: error: .*//' | sort -u | head -20 >&2
    rm -f /tmp/check-style.$$
    echo "check-style: these files are not formatted; run scripts/check-style.sh --fix" >&2
    exit 1
fi
rm -f /tmp/check-style.$$
echo "check-style: every C++ source is formatted"

root=$(pwd)
if ! run-clang-tidy -p "$build" -j "$(nproc)" -quiet "^$root/(engine|platform|cli|shell|workbench)/.*\.cpp$" \
        >"$build/clang-tidy.log" 2>&1; then
    grep -E 'error:|warning:' "$build/clang-tidy.log" | sort -u >&2 || true
    echo "check-style: clang-tidy found the problems above (full output in $build/clang-tidy.log)" >&2
    exit 1
fi
echo "check-style: clang-tidy finds nothing"
