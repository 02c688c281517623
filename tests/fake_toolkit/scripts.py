"""Scripts run in a fresh interpreter: the cases that change what the whole process shares, or that crashed it
once."""
import os
import subprocess
import sys

SUPPORT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support")


def run_script(script, paths=(SUPPORT,), prefix=()):
    """Runs `script` in a fresh interpreter with `paths` as its arguments (the script puts them first on its
    path), behind `prefix`, a command that runs the interpreter. Returns its output lines, once it has exited
    with status 0."""
    done = subprocess.run(list(prefix) + [sys.executable, "-c", script, *paths], capture_output=True, text=True,
                          timeout=300)
    assert done.returncode == 0, "exit status %d\n%s%s" % (done.returncode, done.stdout, done.stderr[-3000:])
    return done.stdout.splitlines()
