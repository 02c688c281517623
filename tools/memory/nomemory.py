"""Allocation failure at every point: a first import of the module, and a construction of each dialog.

    nomemory.py [--jobs N] TARGET...

TARGET is `import` (the create and exec slots, as the extension loader calls them, on a first import) or a
dialog's name (a construction on the no-op toolkit of tests/support/noop_toolkit.py, whose C callables
allocate little of their own). Each point k runs in a fresh process of this same interpreter: after the
set-up, `_testcapi.set_nomemory(k, k + 1)` fails the (k+1)-th allocation that follows, the operation runs,
and the hooks come off. The points are swept from 0 up, side by side on N processes, until one falls after
the operation's last allocation.

Each point must end in MemoryError, or succeed where the interpreter absorbed the failure, and never crash.
Then the operation must work once more: the import, as a plain `import vzk_keydeck` (a later import after a
failed one); a construction, again. Under the debug interpreter (sys.gettotalrefcount) the point must also
leave the total reference count exactly where a run without failure leaves it.

The module imported is the first `vzk_keydeck` on sys.path: put the build to check first on PYTHONPATH.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SUPPORT = os.path.join(os.path.dirname(os.path.dirname(HERE)), "tests", "support")
DIALOGS = ("DigitKeypad", "AlphaKeypad", "DigitPasswordKeypad")
# Allocations made after the operation to find out whether the failure point lay beyond it: more than any
# operation here makes.
PAST_THE_END = 200_000


def child(target, k):
    """One point, in a process of its own: prints one JSON line."""
    import gc

    import _testcapi

    # Only folders that nothing writes to come before the module's: a folder that changes while the point runs
    # (a __pycache__ made there by another process) makes the import system read it again, with references of
    # its own.
    sys.path[:] = [p for p in sys.path if os.path.realpath(p) != os.path.realpath(HERE)]
    sys.path.append(SUPPORT)
    from noop_toolkit import NoopToolkit

    NoopToolkit.install()
    parent = {}
    if target == "import":
        import importlib.util

        import _imp

        spec = importlib.util.find_spec("vzk_keydeck")

        def operation():
            _imp.exec_dynamic(_imp.create_dynamic(spec))

        def again():
            import vzk_keydeck
            vzk_keydeck.DigitKeypad(parent)
    else:
        import vzk_keydeck
        cls = getattr(vzk_keydeck, target)
        cls(parent)  # warm-up: the interpreter's caches are filled before the point is measured
        cls(parent)

        def operation():
            cls(parent)

        again = operation

    total = getattr(sys, "gettotalrefcount", lambda: 0)
    gc.collect()
    gc.disable()
    # The interpreter's method cache holds a reference to the name of each lookup it keeps, and which lookups
    # share a slot depends on where the names lie in memory: emptied before each count, it adds the same
    # references to both, wherever the process's memory happens to be laid out.
    sys._clear_type_cache()
    outcome = None
    before = total()
    if k is not None:
        _testcapi.set_nomemory(k, k + 1)
    try:
        operation()
    except MemoryError:
        outcome = "MemoryError"
    except BaseException as exc:  # noqa: BLE001 - reported
        outcome = "%s: %s" % (type(exc).__name__, exc)
    if outcome is None:
        # Succeeded: either the failure lies beyond the operation, or the interpreter absorbed it.
        try:
            for _ in range(PAST_THE_END):
                [None]
            outcome = "absorbed"
        except MemoryError:
            outcome = "beyond"
    _testcapi.remove_mem_hooks()
    try:
        again()
        after_again = "ok"
    except BaseException as exc:  # noqa: BLE001 - reported
        after_again = "%s: %s" % (type(exc).__name__, exc)
    gc.collect()
    sys._clear_type_cache()
    refs = total() - before
    print(json.dumps({"k": k, "outcome": outcome, "again": after_again, "refs": refs}), flush=True)


def run_point(target, k, environment):
    """One point in a fresh process: its JSON report, or a report of the crash."""
    done = subprocess.run([sys.executable, "-X", "faulthandler", os.path.abspath(__file__), "--child", target,
                           "none" if k is None else str(k)], capture_output=True, text=True, env=environment,
                          timeout=300)
    lines = [line for line in done.stdout.splitlines() if line.startswith("{")]
    if done.returncode != 0 or not lines:
        return {"k": k, "outcome": "crash (exit %d)" % done.returncode, "again": None, "refs": None,
                "detail": done.stderr[-2000:]}
    return json.loads(lines[-1])


def sweep(target, jobs):
    """Runs the points of `target` from 0 up until one lies beyond the operation; returns the verdicts."""
    # The points start from worker threads. Each child gets this copy of the environment, made here before
    # they start, and never reads the process's own: under 3.12.1 a child's exec runs while other threads do
    # (vfork with the GIL released), and an environment changed meanwhile can make the exec fail with EFAULT.
    environment = dict(os.environ, PYTHONHASHSEED="0")
    baseline = run_point(target, None, environment)
    # With no failure point the loop after the operation cannot fail: the baseline is "absorbed".
    if baseline["outcome"] != "absorbed" or baseline["again"] != "ok":
        return {"target": target, "failures": ["without a failure point: %r" % baseline], "points": 0}
    expected_refs = baseline["refs"]
    results = []
    failures = []
    end = None
    batch = jobs * 4
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        while end is None:
            points = range(len(results), len(results) + batch)
            for result in pool.map(lambda k: run_point(target, k, environment), points):
                results.append(result)
                if result["outcome"] == "beyond" and end is None:
                    end = result["k"]
    inside = results[:end]  # in the order of the points, from 0
    counts = {}
    for r in inside:
        kind = r["outcome"] if r["outcome"] in ("MemoryError", "absorbed") else "other"
        counts[kind] = counts.get(kind, 0) + 1
        if r["outcome"] not in ("MemoryError", "absorbed"):
            failures.append("point %d: %s %s" % (r["k"], r["outcome"], r.get("detail", "")))
        elif r["again"] != "ok":
            failures.append("point %d: %s, then the operation again: %s" % (r["k"], r["outcome"], r["again"]))
        elif r["refs"] != expected_refs:
            failures.append("point %d: %s, and the total reference count changed by %d, not %d" % (
                r["k"], r["outcome"], r["refs"], expected_refs))
    return {"target": target, "points": end, "run": len(inside), "counts": counts, "failures": failures}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--child", nargs=2, metavar=("TARGET", "K"), help=argparse.SUPPRESS)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("targets", nargs="*", metavar="TARGET", help="import, or a dialog's name")
    options = parser.parse_args()
    unknown = set(options.targets) - {"import", *DIALOGS}
    if unknown:
        parser.error("unknown target(s): %s" % ", ".join(sorted(unknown)))
    if options.child:
        target, k = options.child
        child(target, None if k == "none" else int(k))
        return 0

    status = 0
    for target in options.targets:
        started = time.monotonic()
        verdict = sweep(target, options.jobs)
        counts = ", ".join("%d %s" % (n, kind) for kind, n in sorted(verdict.get("counts", {}).items()))
        print("nomemory: %s: %s allocation points, %d run (%s) in %.0f s" % (
            target, verdict["points"], verdict.get("run", 0), counts, time.monotonic() - started), flush=True)
        for failure in verdict["failures"]:
            print("nomemory: FAIL %s: %s" % (target, failure), flush=True)
        status |= bool(verdict["failures"])
    if status == 0:
        print("nomemory: every point ended in MemoryError or success, and the operation worked again")
    return status


if __name__ == "__main__":
    sys.exit(main())
