"""pytest plugin: the run fails unless the extension module was imported from $VZK_EXPECT_MODULE_DIR.

Load it with `-p expect_module` (tools/memory on the path). It imports nothing itself, so the suite's conftest
still decides which `wx` comes first.
"""
import os
import sys


def _imported():
    module = sys.modules.get("vzk_keydeck")
    return os.path.realpath(module.__file__) if module is not None else None


def pytest_terminal_summary(terminalreporter):
    terminalreporter.write_line("vzk_keydeck imported from %s" % _imported())


def pytest_sessionfinish(session, exitstatus):
    expected = os.path.realpath(os.environ["VZK_EXPECT_MODULE_DIR"])
    where = _imported()
    if where is None or os.path.dirname(where) != expected:
        sys.stderr.write("\nexpect_module: vzk_keydeck came from %s, not from %s\n" % (where, expected))
        session.exitstatus = 1
