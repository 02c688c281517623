"""Checks that the module's build in DIR is a build for the debug interpreter that runs this script.

    python3-dbg check_debug_build.py DIR

Every compile line must take the interpreter's headers with -I (not -isystem, and no other Python's headers),
and the flags of those lines, applied to a probe, must see Py_DEBUG and Py_REF_DEBUG, the macros that make the
interpreter count every reference. The module file must carry the debug interpreter's suffix.
"""
import glob
import json
import os
import shlex
import subprocess
import sys
import sysconfig

PROBE = b"""#include <Python.h>
#ifndef Py_DEBUG
#error "Py_DEBUG is not defined"
#endif
#ifndef Py_REF_DEBUG
#error "Py_REF_DEBUG is not defined"
#endif
"""


def fail(message):
    sys.exit("check_debug_build: FAIL: " + message)


def main():
    build = sys.argv[1]
    if not hasattr(sys, "gettotalrefcount"):
        fail("%s is not a debug interpreter" % sys.executable)
    include = sysconfig.get_paths()["include"]
    suffix = sysconfig.get_config_var("EXT_SUFFIX")
    if not glob.glob(os.path.join(build, "vzk_keydeck" + suffix)):
        fail("no vzk_keydeck%s in %s" % (suffix, build))
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        commands = json.load(f)
    for entry in commands:
        words = shlex.split(entry["command"])
        if "-I" + include not in words:
            fail("%s is compiled without -I%s" % (entry["file"], include))
        if "-isystem" in " ".join(words):
            fail("%s is compiled with -isystem" % entry["file"])
        others = [w for w in words if w.startswith("-I") and "python3" in w and w != "-I" + include]
        if others:
            fail("%s also sees %s" % (entry["file"], others))
    # The first compile line, made to check the probe instead of compiling its source.
    words = shlex.split(commands[0]["command"])
    kept, skip = [], False
    for word in words:
        if skip:
            skip = False
        elif word in ("-o", "-MQ", "-MF", "-c"):
            skip = True
        elif word != "-MD":
            kept.append(word)
    subprocess.run(kept + ["-fsyntax-only", "-x", "c++", "-"], input=PROBE, cwd=commands[0]["directory"],
                   check=True)
    print("check_debug_build: %d compile lines use -I%s; Py_DEBUG and Py_REF_DEBUG hold; %s has "
          "sys.gettotalrefcount" % (len(commands), include, sys.executable))


if __name__ == "__main__":
    main()
