"""The valgrind round with the extension module: each dialog constructed, shown, every key clicked, destroyed.

Three rounds of each dialog, so that what one construction loses shows three times over. Run under Xvfb with
the module's build first on PYTHONPATH; the directory of that build is the only argument.
"""
import os
import sys

import exercise

if __name__ == "__main__":
    import vzk_keydeck
    where = os.path.realpath(vzk_keydeck.__file__)
    if os.path.dirname(where) != os.path.realpath(sys.argv[1]):
        sys.exit("module_round: imported %s, not the build in %s" % (where, sys.argv[1]))
    app, frame = exercise.host()
    for name, cls in exercise.module_classes().items():
        for show in (False, True, True):
            assert exercise.one_round(app, frame, cls, show), name + " outlives its Destroy()"
    frame.Destroy()
    exercise.settle(app)
    print("module round: %s" % where)
