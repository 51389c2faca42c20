"""The tables of medians and ratios, the check of the results and the targets of the engine."""
import statistics

from programs import OURS, UCB, QLOGO, LUA, INTERPRETERS

PEERS = (UCB, QLOGO, LUA)


class Cell:
    """The runs of one program in one interpreter."""
    def __init__(self):
        self.samples = []   # (Run, result line)
        self.failure = None  # why the runs stopped, when one failed

    @property
    def wall(self):
        return statistics.median(run.wall for run, _ in self.samples) if self.ok else None

    @property
    def peak_mb(self):
        return max(run.max_rss_kb for run, _ in self.samples) / 1024 if self.ok else None

    @property
    def ok(self):
        return bool(self.samples) and self.failure is None


class Results:
    def __init__(self, empty, programs):
        self.empty = empty
        self.programs = [empty] + list(programs)
        self.cells = {(p.name, i): Cell() for p in self.programs for i in INTERPRETERS}

    def cell(self, program, interpreter):
        return self.cells[(program.name, interpreter)]

    def wall(self, program, interpreter):
        return self.cell(program, interpreter).wall

    def eval_time(self, program, interpreter):
        """Median wall time less the same interpreter's median for the empty program."""
        wall, start = self.wall(program, interpreter), self.wall(self.empty, interpreter)
        if wall is None or start is None or program is self.empty:
            return None
        return wall - start


def _fmt(value, digits=3):
    return "" if value is None else f"{value:.{digits}f}"


def _ratio(peer, ours):
    """None when either time is missing or not above zero: an evaluation time within the noise
    of the start-up time gives no ratio."""
    if peer is None or ours is None or peer <= 0 or ours <= 0:
        return None
    return peer / ours


def _fmt_ratio(value):
    return "" if value is None else f"{value:.2f}x"


def _table(header, rows):
    widths = [max(len(str(r[i])) for r in [header] + rows) for i in range(len(header))]
    def line(cells):
        return "| " + " | ".join(str(c).rjust(w) if i else str(c).ljust(w)
                                 for i, (c, w) in enumerate(zip(cells, widths))) + " |"
    rule = "|" + "|".join("-" * (w + 2) for w in widths) + "|"
    return "\n".join([line(header), rule] + [line(r) for r in rows])


def times_table(results):
    header = ["program"]
    for i in INTERPRETERS:
        header += [f"{i} wall s", "eval s", "MB"]
    rows = []
    for p in results.programs:
        row = [p.name]
        for i in INTERPRETERS:
            cell = results.cell(p, i)
            row += [_fmt(cell.wall), _fmt(results.eval_time(p, i)), _fmt(cell.peak_mb, 1)]
        rows.append(row)
    return _table(header, rows)


def ratios_table(results):
    header = ["program"]
    for i in PEERS:
        header += [f"{i} eval", "wall"]
    rows = []
    for p in results.programs:
        if p.kind == "demo":
            continue
        row = [p.name]
        for i in PEERS:
            row += [_fmt_ratio(_ratio(results.eval_time(p, i), results.eval_time(p, OURS))),
                    _fmt_ratio(_ratio(results.wall(p, i), results.wall(p, OURS)))]
        rows.append(row)
    return _table(header, rows)


def _verdict(value, holds):
    if value is None:
        return "not measured"
    return "met" if holds(value) else "NOT MET"


def targets(results):
    """Each target as a line: what is compared, the measured ratio, met or not."""
    lines = []
    for p in results.programs:
        ours_eval, ours_wall = results.eval_time(p, OURS), results.wall(p, OURS)
        if p.kind == "evaluator":
            for peer, least in ((QLOGO, 3.0), (UCB, 10.0)):
                r = _ratio(results.eval_time(p, peer), ours_eval)
                lines.append(f"{p.name}: evaluation at least {least:g}x shorter than {peer}'s: "
                             f"{_fmt_ratio(r) or '-'} {_verdict(r, lambda v: v >= least)}")
            r = _ratio(ours_eval, results.eval_time(p, LUA))
            lines.append(f"{p.name}: evaluation within {p.lua_limit:g}x of {LUA}'s: ours takes "
                         f"{_fmt_ratio(r) or '-'} {_verdict(r, lambda v: v <= p.lua_limit)}")
        elif p.kind == "drawing":
            r = _ratio(results.wall(p, UCB), ours_wall)
            lines.append(f"{p.name}: whole process at least 5x faster than {UCB}: "
                         f"{_fmt_ratio(r) or '-'} {_verdict(r, lambda v: v >= 5.0)}")
        elif p.kind == "startup":
            r = _ratio(ours_wall, results.wall(p, UCB))
            lines.append(f"start-up: at most 0.3x {UCB}'s: ours takes {_fmt_ratio(r) or '-'} "
                         f"{_verdict(r, lambda v: v <= 0.3)}")
    peaks = [(p.name, results.cell(p, OURS).peak_mb) for p in results.programs]
    worst = max((mb for _, mb in peaks if mb is not None), default=None)
    unmeasured = [name for name, mb in peaks if mb is None]
    verdict = _verdict(worst, lambda v: v <= 40.0)
    if unmeasured:
        verdict += f" (not measured: {', '.join(unmeasured)})"
    lines.append(f"peak memory at most 40 MB for every program: largest {_fmt(worst, 1)} MB {verdict}")
    return lines


def notes(results):
    """Cells left empty and why; runs that failed or printed another result."""
    lines = []
    for p in results.programs:
        for i in INTERPRETERS:
            cell = results.cell(p, i)
            if i in p.skipped and p.kind != "demo":
                lines.append(f"{p.name} / {i}: not run: {p.skipped[i]}")
            elif cell.failure:
                lines.append(f"{p.name} / {i}: FAILED: {cell.failure}")
    return lines
