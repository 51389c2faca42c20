#!/usr/bin/env bash
# The benchmark command: installs what is missing (the project's packages and the peer
# interpreters), builds the quorvan-logo runner as scripts/build-release.sh builds it (Release,
# by clang with a profile of training runs) in its own build folder, and
# runs every benchmark program in it and in Berkeley Logo, QLogo-cli and Lua 5.4, then the
# start-up and long-run rows by paired wall time and instructions (paired.py, instructions.sh).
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
# Start-up against QLogo-cli and long runs against Lua, by paired wall time and by instructions
# (paired.py, which also prints the instructions per call of instructions.sh;
# QUORVAN_BENCH_NO_INSTRUCTIONS=1 leaves the instructions out).
echo
paired=(--quorvan "$build_dir/cli/quorvan-logo")
[ "${QUORVAN_BENCH_NO_INSTRUCTIONS:-0}" != 1 ] || paired+=(--no-instructions)
python3 "$bench_dir/paired.py" "${paired[@]}" || status=$?
exit "$status"
