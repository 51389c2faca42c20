"""How each interpreter is started on a program and where its result line is found."""
import os
import re
import subprocess
from pathlib import Path

from programs import OURS, UCB, QLOGO, LUA

# Lines of a Berkeley Logo benchmark that send its result into result.txt and end it. QLogo-cli
# prints to standard output, so it runs the same text without them.
_UCB_RESULT_FILE = "result.txt"
_UCB_ONLY_LINE = re.compile(r'^\s*(openwrite|setwrite|close|bye)\b', re.IGNORECASE)
# QLogo-cli's prompts ("? ", and "> " while a TO is being typed) and its "NAME defined" notes.
_QLOGO_PROMPTS = re.compile(r"^(?:[?>] ?)+")


def qlogo_text(ucb_text):
    return "".join(line for line in ucb_text.splitlines(keepends=True)
                   if not _UCB_ONLY_LINE.match(line))


def qlogo_output(stdout):
    lines = []
    for line in stdout.splitlines():
        line = _QLOGO_PROMPTS.sub("", line).rstrip()
        if line and not line.endswith(" defined"):
            lines.append(line)
    return "\n".join(lines)


def _lines(text):
    return "\n".join(line.rstrip() for line in text.strip().splitlines())


class Interpreter:
    """One interpreter: `launch` gives argv, environment and standard input for a program run in
    the given fresh working folder; `result` reads the line it printed."""
    def __init__(self, name):
        self.name = name

    def prepare(self, program, work_dir):
        """Called once per program before any run; makes derived texts."""

    def result(self, run, run_dir):
        return _lines(run.stdout)


class Quorvan(Interpreter):
    def __init__(self, binary):
        super().__init__(OURS)
        self.binary = str(binary)

    def launch(self, program, run_dir):
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        env.pop("DISPLAY", None)
        argv = [self.binary] + [str(p) for p in program.preamble] + [str(program.files[OURS])]
        return argv, env, None


class BerkeleyLogo(Interpreter):
    def __init__(self, display):
        super().__init__(UCB)
        self.display = display

    def launch(self, program, run_dir):
        return ["ucblogo", str(program.files[UCB])], dict(os.environ, DISPLAY=self.display), None

    def result(self, run, run_dir):
        path = Path(run_dir) / _UCB_RESULT_FILE
        return _lines(path.read_text()) if path.exists() else ""


class QLogo(Interpreter):
    """QLogo-cli ignores file arguments: the program is typed on its standard input."""
    def __init__(self):
        super().__init__(QLOGO)
        self.inputs = {}

    def prepare(self, program, work_dir):
        path = Path(work_dir) / f"{program.name}.qlogo-cli.lg"
        path.write_text(qlogo_text(program.files[QLOGO].read_text()))
        self.inputs[program.name] = path

    def launch(self, program, run_dir):
        return ["QLogo-cli"], None, self.inputs[program.name]

    def result(self, run, run_dir):
        return qlogo_output(run.stdout)


class Lua(Interpreter):
    def __init__(self):
        super().__init__(LUA)

    def launch(self, program, run_dir):
        return ["lua5.4", str(program.files[LUA])], None, None


class VirtualDisplay:
    """An Xvfb server for Berkeley Logo, whose console and turtle live in an X window. Started
    once for the whole session, so its start-up is not counted in any run."""
    def __enter__(self):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            self.proc.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = f":{number}"
        return self

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait()
