#!/usr/bin/env python3
"""Start-up and evaluation against a peer, by paired wall time and by instructions.

Each row times whole processes of ours and of the peer one right after the other, the first of
the pair taking turns, for many rounds, and gives the median of the pairs' ratios (ours / the
peer's; below 1 ours is faster): two runs side by side meet the same load, which a machine shared
with other work changes from one second to the next. Beside it stands the ratio of the
instructions callgrind counts, which no load changes:
- start-up, against QLogo-cli: the empty program (ours runs an empty file, QLogo-cli reads an
  empty standard input) and an empty prompt session (ours with -i on an empty standard input);
  the instructions are the whole processes';
- evaluation over long runs, against Lua 5.4: the workloads of workloads.sh, both interpreters
  doing the same repetitions, sized so that ours runs about a second; the instructions are those
  per call that instructions.sh counts (the run alone, start-up and printing differenced out).

Usage: bench/paired.py --quorvan RUNNER [--rounds N] [--seconds S] [--no-instructions]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

BENCH = Path(__file__).resolve().parent
WORKLOADS = ("countdown", "countdown40", "fib", "lists")
GOALS = {"start-up": 1.0, "countdown": 3.0, "countdown40": 3.0, "fib": 3.0, "lists": 1.5}


def quiet_env():
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    env.pop("DISPLAY", None)
    return env


def wall(argv, stdin_path, env):
    with open(stdin_path, "rb") as stdin:
        start = time.perf_counter()
        subprocess.run(argv, stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env,
                       check=False)
        return time.perf_counter() - start


def paired_ratio(ours, theirs, rounds):
    """Median of wall(ours) / wall(theirs) over rounds pairs, the first of each pair alternating."""
    ratios = []
    for i in range(rounds):
        if i % 2 == 0:
            a = wall(*ours)
            b = wall(*theirs)
        else:
            b = wall(*theirs)
            a = wall(*ours)
        ratios.append(a / b)
    return statistics.median(ratios)


def instructions(argv, stdin_path, env):
    with tempfile.TemporaryDirectory() as work, open(stdin_path, "rb") as stdin:
        out = os.path.join(work, "cg.out")
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}"] + argv, stdin=stdin,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env, check=False)
        with open(out) as f:
            for line in f:
                if line.startswith("summary:"):
                    return int(line.split()[1])
    return 0


def workload_text(name, language, reps):
    script = f'bench_dir="{BENCH}"; source "{BENCH}/workloads.sh"; workload_text {name} {language} {reps}'
    return subprocess.run(["bash", "-c", script], capture_output=True, text=True, check=True).stdout


def instructions_per_call(runner):
    """NAME -> (ours, Lua's) instructions per call, from instructions.sh."""
    env = dict(os.environ, QUORVAN_BENCH_BUILD=str(Path(runner).resolve().parent.parent), QUORVAN_BENCH_READY="1")
    out = subprocess.run(["bash", str(BENCH / "instructions.sh")], capture_output=True, text=True, env=env,
                         check=False).stdout
    print(out.rstrip(), flush=True)
    counts = {}
    for line in out.splitlines()[1:]:
        fields = line.split()
        if len(fields) >= 4 and fields[3] != "-":
            counts[fields[0]] = (int(fields[1]), int(fields[3]))
    return counts


def row(name, peer, time_ratio, instruction_ratio, goal):
    instr = f"{instruction_ratio:.2f}" if instruction_ratio else "-"
    verdicts = ["time " + ("met" if time_ratio <= goal else "not met")]
    if instruction_ratio:
        verdicts.append("instructions " + ("met" if instruction_ratio <= goal else "not met"))
    print(f"{name:<26} {peer:<10} {time_ratio:>10.2f} {instr:>13} {goal:>7.1f}  {', '.join(verdicts)}", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quorvan", required=True, help="the quorvan-logo runner")
    parser.add_argument("--rounds", type=int, default=15, help="pairs per row (default 15)")
    parser.add_argument("--seconds", type=float, default=1.0, help="our time per evaluation run (default 1)")
    parser.add_argument("--no-instructions", action="store_true", help="leave the instruction ratios out")
    args = parser.parse_args()
    runner = str(Path(args.quorvan).resolve())
    env = quiet_env()
    counted = not args.no_instructions
    with tempfile.TemporaryDirectory(prefix="quorvan-paired-") as work:
        empty = os.path.join(work, "empty.lgo")
        Path(empty).write_text("")
        qlogo = (["QLogo-cli"], empty, None)
        starts = {
            "empty program": ([runner, empty], empty, env),
            "empty prompt": ([runner, "-i"], empty, env),
        }
        per_call = instructions_per_call(runner) if counted else {}
        print()
        print(f"Paired wall time, median of {args.rounds} pairs of whole processes, and instructions "
              "(callgrind), each as ours / the peer's (below 1: ours is faster):")
        print(f"{'row':<26} {'peer':<10} {'time ratio':>10} {'instr. ratio':>13} {'goal':>7}")
        theirs = instructions(*qlogo) if counted else 0
        for name, ours in starts.items():
            ratio = instructions(*ours) / theirs if counted and theirs else None
            row(f"{name} (start-up)", "QLogo-cli", paired_ratio(ours, qlogo, args.rounds), ratio, GOALS["start-up"])
        for name in WORKLOADS:
            texts = {}
            for language in ("logo", "lua"):
                texts[language] = os.path.join(work, f"{name}.{language}")
            # Sized so that ours takes about --seconds: the repetitions double until a run takes a
            # quarter of that, then scale.
            reps, took = 4, 0.0
            while True:
                Path(texts["logo"]).write_text(workload_text(name, "logo", reps))
                took = wall([runner, texts["logo"]], empty, env)
                if took >= args.seconds / 4:
                    break
                reps *= 2
            reps = max(4, int(reps * args.seconds / took))
            for language in ("logo", "lua"):
                Path(texts[language]).write_text(workload_text(name, language, reps))
            ours = ([runner, texts["logo"]], empty, env)
            lua = (["lua5.4", texts["lua"]], empty, None)
            counts = per_call.get(name)
            ratio = counts[0] / counts[1] if counts else None
            row(f"{name} ({reps} reps)", "Lua 5.4", paired_ratio(ours, lua, args.rounds), ratio, GOALS[name])
    return 0


if __name__ == "__main__":
    sys.exit(main())
