#!/usr/bin/env python3
"""Runs every benchmark program in Quorvan Logo's runner, Berkeley Logo, QLogo-cli and Lua 5.4,
several rounds, alternating the interpreters, and prints the medians, the ratios to ours, the
targets and whether every interpreter printed the expected result line."""
import argparse
import shutil
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # keeps __pycache__ out of the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent / "harness"))

from interpreters import BerkeleyLogo, Lua, QLogo, Quorvan, VirtualDisplay  # noqa: E402
from measure import run_measured  # noqa: E402
from programs import BENCHMARKS, EMPTY, OURS, demo_programs  # noqa: E402
from report import Results, notes, ratios_table, targets, times_table  # noqa: E402


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--quorvan", required=True, help="the quorvan-logo runner to measure")
    parser.add_argument("--runs", type=int, default=5, help="rounds of runs (default 5)")
    parser.add_argument("--only", nargs="*", help="only these programs (and the empty one)")
    parser.add_argument("--no-demos", action="store_true", help="leave out the demo programs")
    parser.add_argument("--timeout", type=float, default=120.0, help="seconds before a run is killed")
    return parser.parse_args()


def failure_of(interpreter, program, run, result):
    """Why a run does not count, or None."""
    if run.timed_out:
        return "timed out"
    if run.status != 0:
        return f"exit status {run.status}: {(run.stderr or run.stdout).strip()[:200]}"
    if interpreter.name == OURS and run.stderr.strip():
        return f"notice: {run.stderr.strip()[:200]}"
    if program.expected is not None and result != program.expected:
        return f"printed {result!r}, expected {program.expected!r}"
    return None


def measure_once(interpreter, program, timeout):
    with tempfile.TemporaryDirectory(prefix="quorvan-bench-run-") as run_dir:
        argv, env, stdin_path = interpreter.launch(program, run_dir)
        run = run_measured(argv, cwd=run_dir, env=env, stdin_path=stdin_path, timeout=timeout)
        return run, interpreter.result(run, run_dir)


def measure(results, interpreters, runs, timeout):
    # One untimed round of the empty program first, so no interpreter pays for a cold disk cache.
    for interpreter in interpreters:
        measure_once(interpreter, EMPTY, timeout)
    for round_index in range(runs):
        print(f"round {round_index + 1} of {runs}", file=sys.stderr, flush=True)
        turn = round_index % len(interpreters)
        order = interpreters[turn:] + interpreters[:turn]
        for program in results.programs[1:]:
            for interpreter in order:
                cell = results.cell(program, interpreter.name)
                if interpreter.name in program.skipped or cell.failure:
                    continue
                # The empty program runs right before each program, so the start-up time taken
                # off is measured under the same load as the run it is taken off.
                measure_cell(results, EMPTY, interpreter, timeout)
                measure_cell(results, program, interpreter, timeout)


def measure_cell(results, program, interpreter, timeout):
    cell = results.cell(program, interpreter.name)
    if cell.failure:
        return
    run, result = measure_once(interpreter, program, timeout)
    cell.failure = failure_of(interpreter, program, run, result)
    cell.samples.append((run, result))


def main():
    args = parse_args()
    missing = [tool for tool in ("ucblogo", "QLogo-cli", "lua5.4", "Xvfb", "/usr/bin/time") if not shutil.which(tool)]
    if missing:
        sys.exit(f"bench: {', '.join(missing)} missing; run bench/peers-setup.sh")
    with tempfile.TemporaryDirectory(prefix="quorvan-bench-") as work_dir, VirtualDisplay() as x:
        programs = list(BENCHMARKS) + ([] if args.no_demos else demo_programs(work_dir))
        if args.only:
            programs = [p for p in programs if p.name in args.only]
        interpreters = [Quorvan(Path(args.quorvan).resolve()), BerkeleyLogo(x.display), QLogo(), Lua()]
        results = Results(EMPTY, programs)
        for program in results.programs:
            for interpreter in interpreters:
                if interpreter.name in program.files and interpreter.name not in program.skipped:
                    interpreter.prepare(program, work_dir)
        measure(results, interpreters, args.runs, args.timeout)

    print(f"Median of {args.runs} runs per cell (the empty program runs before every other one); "
          "eval = wall less the same interpreter's median empty-program wall; MB = largest peak "
          "resident memory.\n")
    print(times_table(results))
    print("\nEach peer's time divided by ours (above 1: ours is faster).\n")
    print(ratios_table(results))
    print("\nTargets:")
    for line in targets(results):
        print(f"- {line}")
    problems = notes(results)
    if problems:
        print("\nNotes:")
        for line in problems:
            print(f"- {line}")
    failed = any(cell.failure for cell in results.cells.values())
    print("\nResults: " + ("some runs failed or printed another result (see Notes)" if failed
                           else "every interpreter printed the expected result line"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
