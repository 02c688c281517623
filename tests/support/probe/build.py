"""Builds the test-only extension _vzk_probe for the interpreter that runs this script, into the given folder."""
import os
import subprocess
import sys
import sysconfig

here = os.path.dirname(os.path.abspath(__file__))
out = sys.argv[1]
os.makedirs(out, exist_ok=True)
target = os.path.join(out, "_vzk_probe" + sysconfig.get_config_var("EXT_SUFFIX"))
subprocess.run(
    ["cc", "-shared", "-fPIC", "-O1", "-Wall", "-Wextra", "-Werror",
     "-I", sysconfig.get_paths()["include"], os.path.join(here, "_vzk_probe.c"), "-o", target],
    check=True,
)
print(target)
