"""Checks that a valgrind suppression file cannot hide a fault of the extension module.

    check_supp.py FILE.supp[,FILE.supp...] MODULE.so...

For each entry: a name, a `Memcheck:` kind and at least one frame line. No frame line may match the module:
no `obj:` pattern may match the path of any MODULE.so given, and no `fun:` pattern may match any function
symbol of those files (read with nm, so the internal functions of an unstripped build count). No line may be a
bare wildcard (`obj:*`, `fun:*`). The frames are the top of the stack: the first line is a named frame, and a
`...` may only stand right before a frame of a library that never calls back into Python, or of one of the
toolkit's module initialisers, so the frames it skips cannot be the module's either.
"""
import fnmatch
import os
import re
import subprocess
import sys

# What may follow a `...`: code that does not call into Python, so that the module cannot run below it.
AFTER_GAP = [
    r"obj:\*/libfontconfig\.so[.\d*]*",
    r"obj:\*/libexpat\.so[.\d*]*",
    r"obj:\*/libepoxy\.so[.\d*]*",
    r"obj:\*/libX11\.so[.\d*]*",
    r"obj:\*/libXext\.so[.\d*]*",
    r"obj:\*/dri/\w+_dri\.so",
    r"fun:epoxy_\w+",
    r"fun:Fc\w+",
    r"fun:PyInit__core",
    r"fun:PyInit__xrc",
    r"fun:_Z20wxPyCoreModuleInjectP7_object",
]


def entries(text):
    """(name, kind, frame lines) of each entry, in order."""
    body = "\n".join(line for line in text.splitlines() if not line.lstrip().startswith("#"))
    found = re.findall(r"\{(.*?)\}", body, re.S)
    if body.count("{") != len(found) or body.count("}") != len(found):
        raise SystemExit("unbalanced braces")
    result = []
    for block in found:
        lines = [line.strip() for line in block.strip().splitlines() if line.strip()]
        name, kind, rest = lines[0], lines[1] if len(lines) > 1 else "", lines[2:]
        if kind == "Memcheck:Param" and rest:
            rest = rest[1:]  # the system call parameter
        frames = [line for line in rest if not line.startswith("match-leak-kinds:")]
        result.append((name, kind, frames))
    return result


def module_symbols(paths):
    symbols = set()
    for path in paths:
        for flag in ("--defined-only", "--defined-only -D"):
            out = subprocess.run(["nm"] + flag.split() + [path], capture_output=True, text=True)
            for line in out.stdout.splitlines():
                parts = line.split()
                if len(parts) == 3 and parts[1] in "tTwWiI":
                    symbols.add(parts[2])
    return symbols


def problems(entry, paths, symbols):
    name, kind, frames = entry
    found = []
    if not kind.startswith("Memcheck:"):
        found.append("kind %r is not a memcheck kind" % kind)
    if not frames:
        found.append("no frames")
        return found
    if frames[0] == "...":
        found.append("starts with `...`: the place of the error is left open")
    for index, line in enumerate(frames):
        if line == "...":
            following = frames[index + 1] if index + 1 < len(frames) else None
            if following is None:
                found.append("ends with `...`")
            elif not any(re.fullmatch(pattern, following) for pattern in AFTER_GAP):
                found.append("`...` before %s, which may call back into Python" % following)
            continue
        kind_of_frame, _, pattern = line.partition(":")
        if kind_of_frame not in ("obj", "fun") or not pattern:
            found.append("frame line %r is neither obj: nor fun:" % line)
            continue
        if pattern.strip("*?") == "":
            found.append("%s matches every frame" % line)
        if "vzk" in pattern.lower():
            found.append("%s names the module" % line)
        if kind_of_frame == "obj":
            hits = [path for path in paths if fnmatch.fnmatchcase(os.path.realpath(path), pattern)]
        else:
            hits = [symbol for symbol in symbols if fnmatch.fnmatchcase(symbol, pattern)]
        if hits:
            found.append("%s matches the module's %s" % (line, hits[0]))
    return found


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    files, paths = sys.argv[1].split(","), sys.argv[2:]
    symbols = module_symbols(paths)
    if not symbols:
        raise SystemExit("check_supp: no function symbols read from %s" % " ".join(paths))
    failed = 0
    for supp in files:
        listed = entries(open(supp, encoding="utf-8").read())
        problems_here = 0
        for entry in listed:
            for problem in problems(entry, paths, symbols):
                print("check_supp: %s: %s: %s" % (supp, entry[0], problem))
                problems_here += 1
        if problems_here or not listed:
            print("check_supp: %s: %d problem(s) in %d entries" % (supp, problems_here, len(listed)))
            failed += 1
        else:
            print("check_supp: %s: %d entries, none can match a frame of the module (%d functions checked)" % (
                supp, len(listed), len(symbols)))
    if failed:
        raise SystemExit(1)


if __name__ == "__main__":
    main()
