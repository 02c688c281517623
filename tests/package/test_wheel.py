"""The distribution: the dependency its wheel declares, and the install that the README documents.

The wheel's own checks run pip isolated from this machine's settings (an extra find-links directory among
them), with no package index: wxPython can only come from the system's site-packages, where Debian's
python3-wxgtk4.0 registers itself as wxPython 4.2.0. The README's install runs as a user runs it: read from
the README, in a shell, with the environment and PATH this test was given.
"""
import email.parser
import os
import re
import shutil
import subprocess
import sys
import zipfile

import pytest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
REQUIREMENT = "wxPython>=4.2.0"
PIP = ("-m", "pip", "--isolated", "--disable-pip-version-check")
# Set for the other suites by the Makefile, or by hand when running pytest, never by a user's install: they
# point every interpreter, pip's build backend included, at other modules (the Makefile's shim carries
# meson-python) or at another standard library, and would hide an interpreter that lacks what the build needs.
RUNNER_VARIABLES = ("PYTHONPATH", "PYTHONHOME")


def run(*command):
    return subprocess.run([str(part) for part in command], cwd=ROOT, capture_output=True, text=True)


def venv(path, *options):
    result = run(sys.executable, "-m", "venv", *options, path)
    assert result.returncode == 0, result.stderr
    return path / "bin" / "python"


@pytest.fixture(scope="module")
def wheel(tmp_path_factory):
    out = tmp_path_factory.mktemp("wheel")
    result = run(sys.executable, *PIP, "wheel", "--quiet", "--no-build-isolation", "--no-index", "--no-deps", "-w", out, ".")
    assert result.returncode == 0, result.stderr
    [path] = out.glob("*.whl")
    return path


def test_the_wheel_requires_wxpython(wheel):
    with zipfile.ZipFile(wheel) as archive:
        [name] = [n for n in archive.namelist() if n.endswith(".dist-info/METADATA")]
        metadata = email.parser.Parser().parsestr(archive.read(name).decode())
    assert metadata.get_all("Requires-Dist") == [REQUIREMENT]


def readme_install():
    """The install the README gives: the one fenced code block of its "## Commands" section (from that heading
    to the next heading of the same level) whose text contains `pip install`, as the shell lines it holds."""
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as readme:
        lines = readme.read().splitlines()
    assert "## Commands" in lines, 'README.md has no "## Commands" section'
    blocks, block = [], None
    for line in lines[lines.index("## Commands") + 1:]:
        if block is None and line.startswith("## "):
            break
        if line.startswith("```"):
            if block is None:
                block = []
            else:
                blocks.append("\n".join(block) + "\n")
                block = None
        elif block is not None:
            block.append(line)
    assert block is None, 'README.md: a code block of "## Commands" is not closed'
    installs = [b for b in blocks if re.search(r"\bpip\s+install\b", b)]
    assert len(installs) == 1, (
        'README.md: expected one code block with "pip install" in "## Commands", found %d' % len(installs))
    return installs[0]


def source_tree(folder, names):
    """What a copy of the source tree leaves out: this checkout's history, builds, venv and screenshots."""
    left_out = {".git", ".venv", "build", "screenshots"} if folder == ROOT else set()
    return (left_out | {"__pycache__"}) & set(names)


def test_the_readme_install_works_as_written(tmp_path):
    # The install runs in a copy of the source tree, where it makes its own .venv.
    tree = tmp_path / "vzk_keydeck"
    shutil.copytree(ROOT, tree, ignore=source_tree)
    environment = {name: value for name, value in os.environ.items() if name not in RUNNER_VARIABLES}
    # `sh -e` stops at the first line that fails, so the failure shown is that line's.
    result = subprocess.run(["sh", "-e", "-c", readme_install()], cwd=tree, env=environment,
                            capture_output=True, text=True)
    assert result.returncode == 0, "the README's install failed:\n" + result.stdout[-3000:] + result.stderr[-3000:]
    # The venv's interpreter finds the module it installed there, built on the real toolkit (importing wx needs
    # no display), and the dependency the installed distribution declares.
    check = ("import importlib.metadata as m, sys, wx, vzk_keydeck\n"
             "print(vzk_keydeck.__file__.startswith(sys.prefix + '/'),\n"
             "      issubclass(vzk_keydeck.DigitKeypad, wx.Dialog))\n"
             "print(m.requires('vzk_keydeck'))\n")
    result = subprocess.run([tree / ".venv" / "bin" / "python", "-c", check], cwd=tmp_path, env=environment,
                            capture_output=True, text=True)
    assert result.returncode == 0, result.stderr
    assert result.stdout == "True True\n['%s']\n" % REQUIREMENT


def test_where_wxpython_is_missing_the_wheel_does_not_install(wheel, tmp_path):
    python = venv(tmp_path / "bare", "--without-pip")
    result = run(sys.executable, *PIP, "--python", python, "install", "--no-index", wheel)
    assert result.returncode != 0
    assert "No matching distribution found for %s" % REQUIREMENT in result.stderr
    assert run(python, "-c", "import vzk_keydeck").returncode != 0
