#!/usr/bin/env bash
# The benchmark command: installs what is missing (the project's packages and the peer
# interpreters), builds the quorvan-logo runner as scripts/build-release.sh builds it (Release,
# by clang with a profile of training runs) in its own build folder, and
# runs every benchmark program in it and in Berkeley Logo, QLogo-cli and Lua 5.4, then counts the
# evaluator's instructions per call beside Lua's (instructions.sh).
# Arguments go to bench/run.py (--runs N, --only NAME..., --no-demos).
set -euo pipefail

bench_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$bench_dir")"
build_dir="${QUORVAN_BENCH_BUILD:-$root/build-bench}"

bash "$root/scripts/setup.sh"
bash "$bench_dir/peers-setup.sh"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! bash "$root/scripts/build-release.sh" "$build_dir" -DQUORVAN_BUILD_TESTS=OFF quorvan-logo >"$log" 2>&1; then
  cat "$log" >&2
  echo "bench: the Release build of quorvan-logo failed" >&2
  exit 1
fi
status=0
python3 "$bench_dir/run.py" --quorvan "$build_dir/cli/quorvan-logo" "$@" || status=$?
# Lua's evaluation times are near a process's noise: the instructions per call go alongside.
if [ "${QUORVAN_BENCH_NO_INSTRUCTIONS:-0}" != 1 ]; then
  echo
  echo "Instructions per call (callgrind; QUORVAN_BENCH_NO_INSTRUCTIONS=1 leaves them out):"
  QUORVAN_BENCH_BUILD="$build_dir" QUORVAN_BENCH_READY=1 bash "$bench_dir/instructions.sh"
fi
exit "$status"
