"""The distribution: the dependency its wheel declares, and the install that the README documents.

pip runs isolated from this machine's settings (an extra find-links directory among them), with no package
index: wxPython can only come from the system's site-packages, where Debian's python3-wxgtk4.0 registers
itself as wxPython 4.2.0.
"""
import email.parser
import os
import subprocess
import sys
import zipfile

import pytest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
REQUIREMENT = "wxPython>=4.2.0"
PIP = ("-m", "pip", "--isolated", "--disable-pip-version-check")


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


def test_the_documented_install_finds_wxpython_among_the_system_packages(tmp_path):
    # python3 -m venv --system-site-packages .venv; .venv/bin/pip install --no-build-isolation --no-index .
    python = venv(tmp_path / "venv", "--system-site-packages")
    result = run(python, *PIP, "install", "--quiet", "--no-build-isolation", "--no-index", ".")
    assert result.returncode == 0, result.stderr
    result = run(python, "-c", "import importlib.metadata as m, vzk_keydeck; print(m.requires('vzk_keydeck'))")
    assert result.returncode == 0, result.stderr
    assert result.stdout == "['%s']\n" % REQUIREMENT


def test_where_wxpython_is_missing_the_wheel_does_not_install(wheel, tmp_path):
    python = venv(tmp_path / "bare", "--without-pip")
    result = run(sys.executable, *PIP, "--python", python, "install", "--no-index", wheel)
    assert result.returncode != 0
    assert "No matching distribution found for %s" % REQUIREMENT in result.stderr
    assert run(python, "-c", "import vzk_keydeck").returncode != 0
