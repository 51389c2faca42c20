#!/usr/bin/env bash
# The benchmark command: installs what is missing (the project's packages and the peer
# interpreters), builds the quorvan-logo runner in Release mode in its own build folder, and
# runs every benchmark program in it and in Berkeley Logo, QLogo-cli and Lua 5.4.
# Arguments go to bench/run.py (--runs N, --only NAME..., --no-demos).
set -euo pipefail

bench_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$bench_dir")"
build_dir="${QUORVAN_BENCH_BUILD:-$root/build-bench}"

bash "$root/scripts/setup.sh"
bash "$bench_dir/peers-setup.sh"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! { cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVAN_BUILD_TESTS=OFF &&
       cmake --build "$build_dir" --target quorvan-logo; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "bench: the Release build of quorvan-logo failed" >&2
  exit 1
fi
python3 "$bench_dir/run.py" --quorvan "$build_dir/cli/quorvan-logo" "$@"
