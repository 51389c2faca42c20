#!/usr/bin/env bash
# Instructions per call of the evaluator, counted by callgrind: each workload runs once with N
# and once with 2N repetitions and the difference is divided by the calls N adds, so start-up,
# reading and printing cancel out. The same is done for Lua 5.4 when it is installed.
# Usage: bench/instructions.sh [NAME ...]   (countdown countdown40 fib lists; all by default)
set -euo pipefail

bench_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$bench_dir")"
build_dir="${QUORVAN_BENCH_BUILD:-$root/build-bench}"
# bench/run.sh has installed and built all of this already when it calls this script.
if [ "${QUORVAN_BENCH_READY:-0}" != 1 ]; then
  bash "$root/scripts/setup.sh"
  bash "$bench_dir/peers-setup.sh"
  bash "$root/scripts/build-release.sh" "$build_dir" -DQUORVAN_BUILD_TESTS=OFF quorvan-logo >/dev/null
fi
logo="$build_dir/cli/quorvan-logo"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The workloads (workloads.sh): a Logo and a Lua text with REPS in them, and the calls one
# repetition makes.
source "$bench_dir/workloads.sh"

# count COMMAND...: the instructions callgrind counted for COMMAND, then those of the run itself
# (RunInputBuffer: reading and evaluating the program) less the message pump's (PumpMessages and
# all it calls, and its quiet test PumpIsQuiet, which the loop asks at a poll before the pump). The process's start-up and the pump's share vary a little from run to run (the
# pump asks the window system whenever the coarse clock has moved, so it follows the machine's
# load); what is left is the same in every run, the figure to compare two versions of the evaluator
# by. Only the functions themselves count, not a part the compiler split off (`[clone .cold]`). Lua
# has neither function: its second figure is its first.
count() {
  local out="$work/cg.out"
  valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>"$work/cg.log"
  local total run pump
  total="$(grep -m1 '^summary:' "$out" | awk '{print $2}')"
  read -r run pump <<<"$(callgrind_annotate --inclusive=yes --threshold=100 "$out" 2>/dev/null | awk '
    /RunInputBuffer\(QuorvanEngine&, int\) \[\// && !run { run = $1 }
    /PumpMessages\(Interp&\) \[\// && !pump { pump = $1 }
    /PumpIsQuiet\(Interp&\) \[\// && !quiet { quiet = $1 }
    END {
      gsub(",", "", run); gsub(",", "", pump); gsub(",", "", quiet)
      print (run ? run : 0), (pump ? pump : 0) + (quiet ? quiet : 0)
    }')"
  if [ "$run" -gt 0 ]; then echo "$total $((run - pump))"; else echo "$total $total"; fi
}

# per_call TEXT CALLS RUNNER...: instructions per call, N=4 against N=8, in all and without the pump
per_call() {
  local text="$1" calls="$2"
  shift 2
  printf '%s\n' "${text//REPS/4}" >"$work/a.src"
  printf '%s\n' "${text//REPS/8}" >"$work/b.src"
  local a b
  read -r -a a <<<"$(count "$@" "$work/a.src")"
  read -r -a b <<<"$(count "$@" "$work/b.src")"
  echo "$(((b[0] - a[0]) / (4 * calls))) $(((b[1] - a[1]) / (4 * calls)))"
}

names=("$@")
[ ${#names[@]} -gt 0 ] || names=(countdown countdown40 fib lists)
printf '%-11s %9s %15s %9s %6s\n' workload quorvan "(run, no pump)" lua ratio
for name in "${names[@]}"; do
  logo_text="${name}_logo"
  lua_text="${name}_lua"
  calls="${name}_calls"
  read -r ours evaluator <<<"$(per_call "${!logo_text}" "${!calls}" "$logo")"
  if command -v lua5.4 >/dev/null; then
    read -r theirs _ <<<"$(per_call "${!lua_text}" "${!calls}" lua5.4)"
    ratio="$(awk -v a="$ours" -v b="$theirs" 'BEGIN{printf "%.2f", a/b}')"
    printf '%-11s %9s %15s %9s %6s\n' "$name" "$ours" "$evaluator" "$theirs" "$ratio"
  else
    printf '%-11s %9s %15s %9s %6s\n' "$name" "$ours" "$evaluator" - -
  fi
done
