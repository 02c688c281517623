"""Memory under repetition: constructing and destroying the dialogs again and again leaves nothing behind.

The check is the one that `make bench` runs with 2000 cycles of each dialog (tools/bench.py, `repetition`),
here with 200: 100 with the module's class and 100 with its twin, interleaved in blocks; live objects (after a
full collection), the interpreter's allocated blocks and the resident memory compared after a warm-up. The
allocated blocks see what the live objects do not: an object that the collector does not track, such as a
str, an int or a bare object().
"""
import importlib.util
import os

import pytest

BENCH = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "tools", "bench.py")

CYCLES = 100  # of each dialog with the module's class, and as many with its twin: about 20 s in all
WARMUP = 25
BLOCK = 25
# 75 cycles are measured per dialog and side. A leak of one object per cycle, or of one allocated block,
# adds at least 75; the module may exceed its twin's growth by at most a fifth of that, 15. (Without a leak
# the growth after the warm-up is 0 objects and a few blocks.) Resident memory: the twin's growth plus
# 256 KiB at most.
TOLERANCE = (CYCLES - WARMUP) // 5


@pytest.fixture(scope="module")
def bench():
    spec = importlib.util.spec_from_file_location("vzk_bench", BENCH)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def test_constructing_and_destroying_each_dialog_leaves_no_growth_beyond_the_twins(bench, frame):
    result = bench.repetition(bench.dialog_classes(), frame, CYCLES, block=BLOCK, warmup=WARMUP)
    assert result["measured_cycles"] == CYCLES - WARMUP
    failures, _notes = bench.memory_verdicts(result, TOLERANCE)
    assert not failures, "\n".join(failures)
