"""Running one program once in one interpreter: wall time, peak memory, and the line it printed."""
import os
import subprocess
import tempfile
import threading
import time
from dataclasses import dataclass


@dataclass
class Run:
    wall: float        # seconds, from start to the exit the parent waited for
    max_rss_kb: int    # peak resident memory of the program (ru_maxrss from GNU time's wait4)
    status: int        # exit status; -N when killed by signal N
    stdout: str
    stderr: str
    timed_out: bool


GNU_TIME = "/usr/bin/time"


def run_measured(argv, *, cwd, env=None, stdin_path=None, timeout=300.0):
    """Runs argv once and measures it from outside: wall time around the start and the wait,
    peak memory from the rusage of the program's process. The program is started by GNU time,
    which reports that rusage (wait4's ru_maxrss): a child forked straight from this Python
    process would count Python's own resident pages, which it carries until its exec, as its
    peak. Output goes to files, so a pipe never slows the program down."""
    rss_path = os.path.join(cwd, ".max-rss-kb")
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err, \
            open(stdin_path or os.devnull, "rb") as stdin:
        start = time.perf_counter()
        proc = subprocess.Popen([GNU_TIME, "-q", "-f", "%M", "-o", rss_path, "--"] + list(argv),
                                cwd=cwd, env=env, stdin=stdin, stdout=out, stderr=err,
                                start_new_session=True)
        timed_out = threading.Event()

        def kill():
            timed_out.set()
            try:
                os.killpg(proc.pid, 9)
            except ProcessLookupError:
                pass

        timer = threading.Timer(timeout, kill)
        timer.start()
        try:
            _, wait_status = os.waitpid(proc.pid, 0)
        finally:
            timer.cancel()
        wall = time.perf_counter() - start
        proc.returncode = os.waitstatus_to_exitcode(wait_status)
        out.seek(0)
        err.seek(0)
        return Run(wall=wall, max_rss_kb=_read_rss(rss_path), status=proc.returncode,
                   stdout=out.read().decode("utf-8", "replace"),
                   stderr=err.read().decode("utf-8", "replace"),
                   timed_out=timed_out.is_set())


def _read_rss(path):
    """GNU time writes the peak in kilobytes on its last line; a "Command exited with non-zero
    status" line may come before it."""
    try:
        with open(path) as f:
            lines = f.read().split()
        return int(lines[-1]) if lines else 0
    except (OSError, ValueError):
        return 0
