"""The benchmark programs: which file each interpreter runs, what it must print, and which
cells cannot be measured, with the reason."""
import re
from dataclasses import dataclass, field
from pathlib import Path

BENCH_DIR = Path(__file__).resolve().parent.parent
PROGRAMS_DIR = BENCH_DIR / "programs"
SLIDES_DIR = BENCH_DIR.parent / "resources" / "slides"

OURS, UCB, QLOGO, LUA = "quorvan-logo", "ucblogo", "QLogo-cli", "lua5.4"
INTERPRETERS = (OURS, UCB, QLOGO, LUA)

NO_GRAPHICS = "QLogo-cli has no turtle window (\"Graphics not initialized\")"
NO_TAIL_CALLS = "QLogo has no tail calls and stops at 1000 frames (\"Stack overflow\")"


@dataclass
class Program:
    name: str
    kind: str                      # "startup", "evaluator", "drawing" or "demo"
    expected: str | None           # the one line every interpreter prints; None: not checked
    files: dict = field(default_factory=dict)    # interpreter -> program file
    skipped: dict = field(default_factory=dict)  # interpreter -> why it is not measured
    preamble: list = field(default_factory=list)  # files our runner runs before the program
    lua_limit: float = 5.0         # evaluator programs: how many times Lua's evaluation ours may take


def _benchmark(name, kind, expected, skipped=None, lua_limit=5.0):
    files = {OURS: PROGRAMS_DIR / f"{name}.lgo",
             UCB: PROGRAMS_DIR / f"{name}.ucb.lg",
             QLOGO: PROGRAMS_DIR / f"{name}.ucb.lg",
             LUA: PROGRAMS_DIR / f"{name}.lua"}
    return Program(name, kind, expected, files, dict(skipped or {}), lua_limit=lua_limit)


EMPTY = _benchmark("empty", "startup", "")

BENCHMARKS = [
    _benchmark("countdown", "evaluator", "40", {QLOGO: NO_TAIL_CALLS}),
    _benchmark("countdown40", "evaluator", "20000"),
    _benchmark("fib", "evaluator", "6765"),
    # Lists are cells in both, so the list work itself is held to a closer ratio.
    _benchmark("lists", "evaluator", "20100 200", lua_limit=2.0),
    _benchmark("dragon", "drawing", "20 -142", {QLOGO: NO_GRAPHICS}),
    _benchmark("circle", "drawing", "57 58 0 0", {QLOGO: NO_GRAPHICS}),
]

DEMO_PREAMBLE = PROGRAMS_DIR / "demo-preamble.lgo"
_WAIT_CALL = re.compile(r"(?<![\w.\"])(waitmsecs|wait)(?![\w.])", re.IGNORECASE)


def without_waits(text):
    """The demo text with every WAIT and WAITMSECS call made a call of BENCH.NOWAIT, which the
    preamble defines to take its input and do nothing. Comments are left as they are."""
    lines = []
    for line in text.splitlines(keepends=True):
        code, semicolon, comment = line.partition(";")
        lines.append(_WAIT_CALL.sub("bench.nowait", code) + semicolon + comment)
    return "".join(lines)


def demo_programs(work_dir):
    """The fourteen demo slides, each copied into work_dir with its waits taken out. The
    slides themselves are never changed."""
    demos = []
    for slide in sorted(SLIDES_DIR.glob("demo[0-9][0-9].lgo")):
        copy = Path(work_dir) / slide.name
        text = slide.read_bytes().decode("latin-1")  # bytes kept as they are, line ends included
        copy.write_bytes(without_waits(text).encode("latin-1"))
        skipped = {peer: "runs only our dialect" for peer in INTERPRETERS if peer != OURS}
        demos.append(Program(slide.stem, "demo", None, {OURS: copy}, skipped, [DEMO_PREAMBLE]))
    return demos
