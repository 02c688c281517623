"""What the extension module costs, measured side by side with the plain-Python twins of its dialogs.

The twins (tests/support/twins) perform exactly the same toolkit operations as the module, so the ratio
module/twin of a figure is the price of the module's own code against the interpreter's for the same work.
Every figure alternates module and twin in rounds (the order flips from round to round), so that the noise
of a shared machine falls on both alike; a ratio is the median of the per-round ratios, and only ratios
measured in one run mean anything.

Figures:
  1. real_construct_<dialog>: construct the dialog on a shown frame with the real toolkit, `Destroy()` it and
     `wx.Yield()` (the toolkit deletes a destroyed top-level window only when it processes pending events).
  2. noop_construct_<dialog>: construct the dialog against the no-op toolkit (tests/support/noop_toolkit.py), in a
     process of its own: the module's own cost per construction.
  3. handler_call: `dialog.OnDigit(event)` on a DigitKeypad, with an event whose `Skip` is a C-level no-op;
     handler_call_prebound: the same through a bound method taken once, as the toolkit calls a handler;
     handler_argument_error: `dialog.OnDigit(event, event)`, the argument rule's count error, caught.
  4. import: `import vzk_keydeck` against importing the three twin modules, each timed inside a fresh
     process that has imported `wx` already; import_xrc_preloaded: the same after `import wx.xrc` too (the
     module imports `wx.xrc` itself, the twins do not).

Memory (--memory): --cycles cycles of construct, `Destroy()`, `wx.Yield()` of each dialog, half of them
with the module's class and half with the twin's, interleaved in blocks; after a warm-up, the growth of the
live objects (len(gc.get_objects()) after gc.collect()), of the interpreter's allocated blocks and of the
resident memory is summed per dialog and side over the blocks that side ran. Exits with status 1 when the
module grows more than its twin (memory_verdicts).

--profile runs the work of one figure alone, for valgrind's callgrind (see child_profile).

Run it under a display (xvfb-run) with the interpreter that has the module and wx installed.
"""
import argparse
import collections
import gc
import itertools
import json
import os
import platform
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SUPPORT = os.path.join(ROOT, "tests", "support")
TWINS_DIR = os.path.join(SUPPORT, "twins")
if SUPPORT not in sys.path:
    sys.path.insert(0, SUPPORT)

from noop_toolkit import NoopToolkit  # noqa: E402

DIALOGS = ("DigitKeypad", "AlphaKeypad", "DigitPasswordKeypad")
TWIN_MODULES = {
    "DigitKeypad": "twins.digit_keypad",
    "AlphaKeypad": "twins.alpha_keypad",
    "DigitPasswordKeypad": "twins.digit_password_keypad",
}
SIDES = ("module", "twin")

# Parity guards: the highest module/twin ratio accepted for a figure, so that MISSED means a regression. On the
# no-op toolkit the floor is the lookups the module makes afresh, which the interpreter serves from its caches.
TARGETS = {
    "real_construct_DigitKeypad": 1.05,
    "real_construct_AlphaKeypad": 1.05,
    "real_construct_DigitPasswordKeypad": 1.05,
    "noop_construct_DigitKeypad": 1.15,
    "noop_construct_AlphaKeypad": 1.15,
    "noop_construct_DigitPasswordKeypad": 1.15,
    "handler_call": 1.0,
}


def dialog_classes():
    """{dialog name: {"module": class, "twin": class}}, from whatever `wx` is in sys.modules now."""
    import importlib

    if SUPPORT not in sys.path:
        sys.path.insert(0, SUPPORT)
    import vzk_keydeck

    return {
        name: {"module": getattr(vzk_keydeck, name),
               "twin": getattr(importlib.import_module(TWIN_MODULES[name]), name)}
        for name in DIALOGS
    }


def round_orders(rounds):
    """The side order of each round: module first in even rounds, twin first in odd ones."""
    return [SIDES if r % 2 == 0 else SIDES[::-1] for r in range(rounds)]


class Samples:
    """Per-round seconds of each side for one figure; the figure's ratio is the median of per-round ratios."""

    def __init__(self, unit_count):
        self.unit_count = unit_count  # operations per timed batch
        self.seconds = {side: [] for side in SIDES}

    def add(self, side, seconds):
        self.seconds[side].append(seconds / self.unit_count)

    def as_dict(self):
        return {"module": self.seconds["module"], "twin": self.seconds["twin"]}


def summarise(per_side):
    module, twin = per_side["module"], per_side["twin"]
    ratios = [m / t for m, t in zip(module, twin)]
    return {
        "module": statistics.median(module),
        "twin": statistics.median(twin),
        "ratio": statistics.median(ratios),
        "rounds": len(ratios),
    }


# ---------------------------------------------------------------------------------------------------------
# Figure 2: constructions on the no-op toolkit


def python_calls_during(cls, parent):
    """The Python-level functions that run during cls(parent), as (file, qualified name), in call order."""
    calls = []

    def profiler(frame, event, arg):
        if event == "call":
            code = frame.f_code
            calls.append((code.co_filename, getattr(code, "co_qualname", code.co_name)))

    gc.collect()
    gc.disable()
    sys.setprofile(profiler)
    try:
        cls(parent)
    finally:
        sys.setprofile(None)
        gc.enable()
    return calls


def verify_noop(classes):
    """Fails unless a construction runs no Python-level function but the twin's own; returns, per dialog,
    the twin's functions that ran and how many times."""
    parent = {}
    seen = {}
    for name, sides in classes.items():
        module_calls = python_calls_during(sides["module"], parent)
        if module_calls:
            raise SystemExit(f"no-op toolkit: Python code ran while the module built {name}: {module_calls[:5]}")
        twin_calls = python_calls_during(sides["twin"], parent)
        foreign = [call for call in twin_calls if not call[0].startswith(TWINS_DIR + os.sep)]
        if foreign or not twin_calls:
            raise SystemExit(f"no-op toolkit: Python code outside the twin ran while the twin built {name}: {foreign[:5]}")
        seen[name] = dict(collections.Counter(qualname for _, qualname in twin_calls))
    gc.collect()
    return seen


def child_profile(what, side, count, real):
    """Only the work of one figure, for a profiler: `count` constructions of the dialog `what`, or `count`
    times the statement of the handler figure `what` (HANDLER_FIGURES), under the no-op toolkit (or with
    `real`, on a frame of the real one). For valgrind's callgrind, the work runs inside one call of
    deque_init, so that callgrind can collect from its entry to its exit alone (--collect-atstart=no
    --toggle-collect='deque_init*': link-time optimisation may have renamed it deque_init.lto_priv.0); and
    between two calls of sys.getallocatedblocks(), so that where that symbol cannot be found,
    --dump-before=_Py_GetAllocatedBlocks writes the work alone into the second dump (file name ending in .2)."""
    if real:
        import wx

        app = wx.App()
        parent = wx.Frame(None, title=app.GetAppName())
    else:
        NoopToolkit.install()
        parent = {}
    classes = dialog_classes()
    gc.disable()
    if what in DIALOGS:
        work = map(classes[what][side], itertools.repeat(parent, count))
    else:
        dialog = classes["DigitKeypad"][side](parent)
        run = unrolled(HANDLER_FIGURES[what][0], unroll=1)
        work = map(run, [count], [dialog], [dialog.OnDigit], [NoopEvent()])
    sys.getallocatedblocks()
    collections.deque(work, maxlen=0)
    sys.getallocatedblocks()
    gc.collect()
    if real:
        parent.Destroy()


def child_noop(rounds):
    """Figure 2, in a process of its own."""
    NoopToolkit.install()
    classes = dialog_classes()
    parent = {}
    verified = verify_noop(classes)
    # Batches of about the same length for every dialog.
    batch = {"DigitKeypad": 200, "AlphaKeypad": 25, "DigitPasswordKeypad": 200}
    samples = {name: Samples(batch[name]) for name in DIALOGS}
    gc.disable()
    try:
        for name in DIALOGS:  # warm-up
            for side in SIDES:
                for _ in range(batch[name]):
                    classes[name][side](parent)
                gc.collect()
        for order in round_orders(rounds):
            for name in DIALOGS:
                for side in order:
                    cls = classes[name][side]
                    count = range(batch[name])
                    start = time.perf_counter()
                    for _ in count:
                        cls(parent)
                    samples[name].add(side, time.perf_counter() - start)
                    gc.collect()
    finally:
        gc.enable()
    return {"figures": {"noop_construct_" + name: samples[name].as_dict() for name in DIALOGS},
            "twin_functions": verified}


# ---------------------------------------------------------------------------------------------------------
# The real toolkit (figures 1 and 3, memory)


class NoopEvent:
    """An event whose `Skip` is the builtin `tuple`: a C-level call that returns the empty tuple."""

    __slots__ = ()
    Skip = tuple


def cycle(cls, parent, count):
    """count times: construct, Destroy(), process pending events (where the toolkit deletes the window)."""
    import wx

    for _ in range(count):
        dialog = cls(parent)
        dialog.Destroy()
        wx.Yield()


def real_construct(classes, frame, rounds):
    """Figure 1."""
    batch = {"DigitKeypad": 3, "AlphaKeypad": 1, "DigitPasswordKeypad": 3}
    samples = {name: Samples(batch[name]) for name in DIALOGS}
    for name in DIALOGS:  # warm-up
        for side in SIDES:
            cycle(classes[name][side], frame, 5)
    gc.collect()
    for order in round_orders(rounds):
        for name in DIALOGS:
            for side in order:
                start = time.perf_counter()
                cycle(classes[name][side], frame, batch[name])
                samples[name].add(side, time.perf_counter() - start)
    return {"real_construct_" + name: samples[name].as_dict() for name in DIALOGS}


UNROLL = 50


def unrolled(statement, unroll=UNROLL):
    """A function run(n, dialog, handler, event) that runs `statement` n * unroll times."""
    lines = ["def run(n, dialog, handler, event):", "    for _ in range(n):"]
    for _ in range(unroll):
        lines.extend("        " + line for line in statement.splitlines())
    namespace = {}
    exec(compile("\n".join(lines) + "\n", "<bench:%s>" % statement.splitlines()[0], "exec"), namespace)
    return namespace["run"]


# Figure: (statement, loop count of a timed batch; the statement runs UNROLL times per loop).
HANDLER_FIGURES = {
    "handler_call": ("dialog.OnDigit(event)", 1000),
    "handler_call_prebound": ("handler(event)", 1000),
    "handler_argument_error": ("try:\n    dialog.OnDigit(event, event)\nexcept TypeError:\n    pass", 40),
}


def handler_calls(classes, frame, rounds):
    """Figure 3, on one DigitKeypad of each side."""
    import wx

    dialogs = {side: classes["DigitKeypad"][side](frame) for side in SIDES}
    event = NoopEvent()
    for side in SIDES:  # the error path is the argument rule's
        try:
            dialogs[side].OnDigit(event, event)
        except TypeError:
            pass
        else:
            raise SystemExit(f"handler_argument_error: the {side}'s OnDigit(event, event) did not raise TypeError")
    results = {}
    gc.disable()
    try:
        for figure, (statement, n) in HANDLER_FIGURES.items():
            run = unrolled(statement)
            samples = Samples(n * UNROLL)
            for side in SIDES:  # warm-up, and specialisation of the loop
                run(n, dialogs[side], dialogs[side].OnDigit, event)
            for order in round_orders(rounds):
                for side in order:
                    dialog = dialogs[side]
                    handler = dialog.OnDigit
                    start = time.perf_counter()
                    run(n, dialog, handler, event)
                    samples.add(side, time.perf_counter() - start)
                    del handler
            results[figure] = samples.as_dict()
    finally:
        gc.enable()
    for dialog in dialogs.values():
        dialog.Destroy()
    wx.Yield()
    return results


def statm_resident():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


def live_figures():
    """(live objects, the interpreter's allocated blocks, resident bytes), after a full collection."""
    gc.collect()
    return len(gc.get_objects()), sys.getallocatedblocks(), statm_resident()


def repetition(classes, parent, cycles, block=50, warmup=100, dialogs=DIALOGS):
    """Memory under repetition: for each dialog, `cycles` cycles of the module's class and as many of the
    twin's, interleaved in blocks of `block` cycles (the side order flips from block to block; the dialogs
    take turns too).

    Returns "growth", {dialog: {side: {"objects", "blocks", "resident"}}}: the growth summed over the blocks
    that side ran after its first `warmup` cycles; "measured_cycles", per dialog and side; and "trajectory":
    the process's figures at the end of the warm-up and at the end.
    """
    blocks = cycles // block
    warm = -(-warmup // block)
    growth = {name: {side: {"objects": 0, "blocks": 0, "resident": 0} for side in SIDES} for name in dialogs}
    trajectory = {}
    before = live_figures()
    for index, order in enumerate(round_orders(blocks)):
        if index == warm:
            trajectory["after_warmup"] = before
        for name in dialogs:
            for side in order:
                cycle(classes[name][side], parent, block)
                after = live_figures()
                if index >= warm:
                    for key, was, now in zip(("objects", "blocks", "resident"), before, after):
                        growth[name][side][key] += now - was
                before = after
    trajectory["end"] = before
    return {"growth": growth, "trajectory": trajectory, "measured_cycles": (blocks - warm) * block}


# ---------------------------------------------------------------------------------------------------------
# Import (figure 4)

IMPORT_CHILD = """
import sys, time
sys.path.insert(0, {support!r})
import wx
{preload}
start = time.perf_counter()
{imports}
print(time.perf_counter() - start)
"""

IMPORTS = {
    "module": "import vzk_keydeck",
    "twin": "import twins.digit_keypad, twins.alpha_keypad, twins.digit_password_keypad",
}


def import_once(side, preload_xrc, environment):
    code = IMPORT_CHILD.format(support=SUPPORT, preload="import wx.xrc" if preload_xrc else "",
                               imports=IMPORTS[side])
    out = subprocess.run([sys.executable, "-c", code], check=True, capture_output=True, text=True,
                         env=environment).stdout
    return float(out.split()[-1])


def imports(rounds):
    """Figure 4. The children keep their bytecode caches under a temporary prefix, written by a first,
    untimed child of each kind: the twins are imported from cached bytecode, as an installed module would be,
    whatever PYTHONDONTWRITEBYTECODE says, and nothing is written into the source tree."""
    import tempfile

    results = {}
    with tempfile.TemporaryDirectory(prefix="vzk-bench-pycache-") as prefix:
        environment = dict(os.environ, PYTHONPYCACHEPREFIX=prefix)
        environment.pop("PYTHONDONTWRITEBYTECODE", None)
        for figure, preload in (("import", False), ("import_xrc_preloaded", True)):
            samples = Samples(1)
            for side in SIDES:
                import_once(side, preload, environment)
            for order in round_orders(rounds):
                for side in order:
                    samples.add(side, import_once(side, preload, environment))
            results[figure] = samples.as_dict()
    return results


# ---------------------------------------------------------------------------------------------------------
# Report


def machine():
    model = "?"
    with open("/proc/cpuinfo") as cpuinfo:
        for line in cpuinfo:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    return (f"machine: nproc {os.cpu_count()}, CPU {model}, load average "
            f"{' '.join('%.2f' % x for x in os.getloadavg())}; Python {platform.python_version()}")


def fmt_time(seconds):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6), ("ns", 1e-9)):
        if seconds >= scale:
            return "%8.3f %-2s" % (seconds / scale, unit)
    return "%8.3f ns" % (seconds / 1e-9)


def report(figures):
    print()
    print("Medians per operation; module/twin is the median of the per-round ratios.")
    print("%-36s %12s %12s %12s %7s" % ("figure", "module", "twin", "module/twin", "rounds"))
    for name, per_side in figures.items():
        s = summarise(per_side)
        print("%-36s %12s %12s %12.3f %7d" % (name, fmt_time(s["module"]), fmt_time(s["twin"]), s["ratio"], s["rounds"]))
    print()
    for name, per_side in figures.items():
        print("RATIO %s %.3f" % (name, summarise(per_side)["ratio"]))
    print()
    for name, limit in TARGETS.items():
        if name in figures:
            ratio = summarise(figures[name])["ratio"]
            print("TARGET %-36s <= %.2f: %s (%.3f)" % (name, limit, "met" if ratio <= limit else "MISSED", ratio))


def report_memory(result, cycles):
    print()
    print("memory under repetition: %d cycles of each dialog, %d with the module's class and %d with the twin's; "
          "growth over the last %d of each side" % (2 * cycles, cycles, cycles, result["measured_cycles"]))
    print("%-22s %-7s %14s %14s %14s" % ("dialog", "side", "objects", "alloc blocks", "resident KiB"))
    for name, sides in result["growth"].items():
        for side, growth in sides.items():
            print("%-22s %-7s %+14d %+14d %+14.0f" % (name, side, growth["objects"], growth["blocks"],
                                                     growth["resident"] / 1024))
    for point, (objects, blocks, resident) in result["trajectory"].items():
        print("process %-13s objects %d, alloc blocks %d, resident %.1f MiB" % (point, objects, blocks, resident / 2**20))


def memory_verdicts(result, tolerance, resident_per_cycle=256, resident_floor=256 * 1024):
    """(failures, notes) of a repetition result.

    A failure: the module's growth of live objects or of allocated blocks exceeds the twin's (counted as 0
    when it shrank) by more than `tolerance`; or its resident growth exceeds the twin's by more than
    `resident_per_cycle` bytes per measured cycle (at least `resident_floor`). A note: the twin itself grew by
    more than that, which points at the toolkit rather than at the module.
    """
    failures, notes = [], []
    cycles = result["measured_cycles"]
    resident_slack = max(resident_per_cycle * cycles, resident_floor)
    for name, sides in result["growth"].items():
        module, twin = sides["module"], sides["twin"]
        for key, slack, unit in (("objects", tolerance, ""), ("blocks", tolerance, ""),
                                 ("resident", resident_slack, " bytes")):
            limit = max(twin[key], 0) + slack
            if module[key] > limit:
                failures.append(f"{name}: the module's {key} grew by {module[key]}{unit} over {cycles} cycles "
                                f"(twin {twin[key]}{unit}, limit {limit}{unit})")
            if twin[key] > slack:
                notes.append(f"{name}: the twin's {key} grew by {twin[key]}{unit} over {cycles} cycles as well")
    return failures, notes


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--memory", action="store_true", help="run the memory check (after the figures unless --no-figures)")
    parser.add_argument("--no-figures", action="store_true", help="skip the timed figures")
    parser.add_argument("--cycles", type=int, default=2000,
                        help="memory: cycles of each dialog, half of them with the module's class, half with the twin's")
    parser.add_argument("--real-rounds", type=int, default=61, help="rounds of figure 1")
    parser.add_argument("--rounds", type=int, default=101, help="rounds of figures 2 and 3")
    parser.add_argument("--import-rounds", type=int, default=11, help="fresh processes per side for figure 4")
    parser.add_argument("--child", choices=("noop",), help=argparse.SUPPRESS)
    parser.add_argument("--profile", metavar="WHAT", choices=DIALOGS + tuple(HANDLER_FIGURES),
                        help="only run WHAT (a dialog's construction or a handler figure) --count times under the "
                             "no-op toolkit, for valgrind --tool=callgrind (see child_profile)")
    parser.add_argument("--side", choices=SIDES, default="module", help="with --profile: the module's or the twin's")
    parser.add_argument("--count", type=int, default=1000, help="with --profile: how many times")
    parser.add_argument("--real", action="store_true", help="with --profile: on the real toolkit (needs a display)")
    options = parser.parse_args()

    if options.profile:
        child_profile(options.profile, options.side, options.count, options.real)
        return 0
    if options.child == "noop":
        print(json.dumps(child_noop(options.rounds)))
        return 0

    run_started = time.perf_counter()
    print(machine())
    import wx

    print("toolkit: wxPython %s" % wx.version())
    app = wx.App()
    frame = wx.Frame(None, title="bench host")
    frame.Show()
    wx.Yield()
    classes = dialog_classes()
    status = 0

    if not options.no_figures:
        figures = {}
        started = time.perf_counter()
        figures.update(real_construct(classes, frame, options.real_rounds))
        print("figure 1 done in %.0f s" % (time.perf_counter() - started), flush=True)
        started = time.perf_counter()
        child = subprocess.run([sys.executable, os.path.abspath(__file__), "--child", "noop", "--rounds",
                                str(options.rounds)], capture_output=True, text=True)
        if child.returncode != 0:
            sys.stderr.write(child.stderr)
            raise SystemExit("figure 2: the no-op toolkit's process failed")
        noop = json.loads(child.stdout)
        figures.update(noop["figures"])
        print("figure 2: sys.setprofile saw no Python-level function run during a construction by the module, and "
              "only the twin's own during one by the twin:")
        for name, functions in noop["twin_functions"].items():
            print("  %s twin: %s" % (name, ", ".join("%s x%d" % item for item in functions.items())))
        print("figure 2 done in %.0f s" % (time.perf_counter() - started), flush=True)
        started = time.perf_counter()
        figures.update(handler_calls(classes, frame, options.rounds))
        print("figure 3 done in %.0f s" % (time.perf_counter() - started), flush=True)
        started = time.perf_counter()
        figures.update(imports(options.import_rounds))
        print("figure 4 done in %.0f s" % (time.perf_counter() - started), flush=True)
        report(figures)

    if options.memory:
        started = time.perf_counter()
        cycles = options.cycles // 2
        result = repetition(classes, frame, cycles, warmup=min(100, cycles // 4))
        print("\nmemory done in %.0f s" % (time.perf_counter() - started))
        report_memory(result, cycles)
        # A leak of one object (or block) per cycle grows by the measured cycles: ten times the tolerance.
        failures, notes = memory_verdicts(result, tolerance=result["measured_cycles"] // 10)
        for note in notes:
            print("MEMORY NOTE", note)
        for failure in failures:
            print("MEMORY FAIL", failure)
        if not failures:
            print("MEMORY flat: the module grows no more than its twin, within a tenth of an object (or block) "
                  "per cycle and 256 bytes of resident memory per cycle")
        status = 1 if failures else 0

    frame.Destroy()
    wx.Yield()
    del app
    print("\nwhole run: %.0f s" % (time.perf_counter() - run_started))
    return status


if __name__ == "__main__":
    sys.exit(main())
