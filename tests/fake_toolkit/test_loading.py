"""Loading the module and registering its three classes, each case in a fresh interpreter process.

The module initialises once per process and remembers the interpreter that loaded it, so every case runs as
a snippet in a new `sys.executable`: with the recording toolkit of tests/support/fake first on the path, or
with a replacement `wx` package written into the test's tmp_path. A snippet reports what it saw as one JSON
line; the test asserts on that and on a clean exit (a negative return code is a crash).
"""
import importlib
import json
import os
import subprocess
import sys
import textwrap

import pytest

FAKE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "support", "fake")

CLASSES = ("DigitKeypad", "AlphaKeypad", "DigitPasswordKeypad")

# Class name -> its methods, in definition order.
METHODS = {
    "DigitKeypad": ["__init__", "__del__", "OnDigit", "on_enter", "OnClearAll", "OnESC", "OnDot", "OnNegative",
                    "OnPositive"],
    "AlphaKeypad": ["__init__", "__del__", "on_clear", "on_character", "on_backspace", "on_caps_on",
                    "on_caps_off", "on_shift"],
    "DigitPasswordKeypad": ["__init__", "__del__", "on_digit", "on_confirm", "on_clear"],
}

INTERPRETER_CHANGE = "Interpreter change detected - this module can only be loaded into one interpreter per process."
REINITIALISATION = "Module 'vzk_keydeck' has already been imported. Re-initialisation is not supported."
CONFLICT = ("metaclass conflict: the metaclass of a derived class must be a (non-strict) subclass of the "
            "metaclasses of all its bases")

PRELUDE = '''\
import json, sys
sys.path.insert(0, {path!r})
CLASSES = ("DigitKeypad", "AlphaKeypad", "DigitPasswordKeypad")

def report(**values):
    print("@@" + json.dumps(values), flush=True)

def error(exc):
    return [type(exc).__name__, str(exc)]

def frames(exc):
    """The file of each traceback entry of exc."""
    tb, files = exc.__traceback__, []
    while tb is not None:
        files.append(tb.tb_frame.f_code.co_filename)
        tb = tb.tb_next
    return files

def in_subinterpreter(code):
    """Run code in a new subinterpreter that shares the main one's lock; return the JSON it writes to OUT."""
    import os, tempfile
    fd, out = tempfile.mkstemp()
    os.close(fd)
    code = "OUT = %r\\n" % out + code
    if sys.version_info >= (3, 13):
        import _interpreters
        failure = _interpreters.run_string(_interpreters.create("legacy"), code)
        assert failure is None, failure
    else:
        import _xxsubinterpreters
        iid = _xxsubinterpreters.create(isolated=False) if sys.version_info >= (3, 12) else _xxsubinterpreters.create()
        _xxsubinterpreters.run_string(iid, code)
    with open(out) as f:
        result = json.load(f)
    os.remove(out)
    return result
'''


def run_snippet(code, path=FAKE):
    """Run code in a fresh interpreter with `path` first on sys.path; return what it passed to report()."""
    source = PRELUDE.format(path=path) + textwrap.dedent(code)
    proc = subprocess.run([sys.executable, "-c", source], cwd=path, capture_output=True, text=True, timeout=120)
    assert proc.returncode >= 0, "the interpreter crashed (signal %d)\n%s" % (-proc.returncode, proc.stderr)
    assert proc.returncode == 0, proc.stderr
    reports = [line[2:] for line in proc.stdout.splitlines() if line.startswith("@@")]
    assert len(reports) == 1, proc.stdout + proc.stderr
    return json.loads(reports[0])


# ---------------------------------------------------------------------------------------------------------
# A replacement toolkit that records what registration does to it, and fails where a test asks it to


WXCTL = '''\
"""Control of the replacement `wx`: what it saw, and where it fails."""
import sys

events = []         # in order: ("read", name) on the package, ("mro_entries", ...), ("prepare", ...), ...
hooks = {}          # "prepare" / "new" -> callable(class name), run inside the metaclass
namespaces = {}     # class name -> the namespace its metaclass received
declared = []       # the bases tuples given to __mro_entries__
seen = []           # sys.modules["vzk_keydeck"] at each hook, mro_entries and failure
raised = []         # the exceptions raised on purpose
recording_namespace = False   # whether __prepare__ gives a dict subclass that records its item stores
import_error = None           # raised by `import wx`
xrc_error = None              # raised by `import wx.xrc`


def classes_so_far():
    module = sys.modules.get("vzk_keydeck")
    return None if module is None else [n for n in ("DigitKeypad", "AlphaKeypad", "DigitPasswordKeypad")
                                        if n in vars(module)]


def fail(exc):
    seen.append(sys.modules.get("vzk_keydeck"))
    raised.append(exc)
    raise exc


def fail_for(name, exc):
    def hook(building):
        if building == name:
            fail(exc)
    return hook


def run_hook(stage, name):
    seen.append(sys.modules.get("vzk_keydeck"))
    hook = hooks.get(stage)
    if hook is not None:
        hook(name)
'''

WX_INIT = '''\
"""A replacement toolkit package: metaclasses and bases that record how classes are built on them."""
import sys
import types

import wxctl

if wxctl.import_error is not None:
    wxctl.fail(wxctl.import_error)


def _names(bases):
    return [getattr(b, "__name__", type(b).__name__) for b in bases]


class Recorder(dict):
    """A class namespace that records each item store."""

    def __setitem__(self, key, value):
        wxctl.events.append(("store", key))
        super().__setitem__(key, value)


class _Recording:
    @classmethod
    def __prepare__(mcls, name, bases, **kwargs):
        wxctl.events.append(("prepare", mcls.__name__, name, _names(bases), sorted(kwargs),
                             wxctl.classes_so_far()))
        wxctl.run_hook("prepare", name)
        return Recorder() if wxctl.recording_namespace else {}

    def __new__(mcls, name, bases, namespace, **kwargs):
        wxctl.events.append(("new", mcls.__name__, name, _names(bases), list(namespace),
                             type(namespace).__name__, sorted(kwargs), wxctl.classes_so_far()))
        wxctl.namespaces[name] = namespace
        wxctl.run_hook("new", name)
        return super().__new__(mcls, name, bases, dict(namespace))


class Meta(_Recording, type):
    pass


class SubMeta(Meta):
    pass


class OtherMeta(_Recording, type):
    pass


class Dialog(metaclass=Meta):
    pass


class SubDialog(metaclass=SubMeta):
    pass


class OtherDialog(metaclass=OtherMeta):
    pass


class Entries:
    """Not a class: names the classes to use in its place."""

    def __init__(self, result):
        self.result = result

    def __mro_entries__(self, bases):
        wxctl.seen.append(sys.modules.get("vzk_keydeck"))
        wxctl.events.append(("mro_entries", type(bases).__name__, [b is self for b in bases]))
        wxctl.declared.append(bases)
        return self.result


class Unreadable:
    """Not a class, and reading its __mro_entries__ fails."""

    @property
    def __mro_entries__(self):
        wxctl.fail(LookupError("no entries here"))


class Factory:
    """Not a class and without __mro_entries__: a class statement calls its type with the class parts."""

    def __init__(self, *parts, **kwargs):
        if parts:
            name, bases, namespace = parts
            wxctl.events.append(("factory", name, [type(b).__name__ for b in bases], list(namespace),
                                 type(namespace).__name__, sorted(kwargs)))


class ClassWithEntries(metaclass=Meta):
    """A class: its __mro_entries__ is never asked."""

    @staticmethod
    def __mro_entries__(bases):
        wxctl.events.append(("mro_entries of a class",))
        return ()


def __getattr__(name):
    if name.startswith("__"):
        raise AttributeError(name)
    wxctl.fail(AttributeError("module 'wx' has no attribute %r" % name))


class _Package(types.ModuleType):
    def __getattribute__(self, name):
        if not name.startswith("_"):
            wxctl.events.append(("read", name))
        return super().__getattribute__(name)


sys.modules[__name__].__class__ = _Package
'''

WX_XRC = '''\
import wxctl

if wxctl.xrc_error is not None:
    wxctl.fail(wxctl.xrc_error)
'''


def write_package(root, files):
    """Write {relative path: source} under root; return root as a str."""
    for relative, source in files.items():
        path = root / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(source)
    return str(root)


@pytest.fixture
def recording_wx(tmp_path):
    """The directory of the replacement toolkit `wx` and its control module `wxctl`."""
    return write_package(tmp_path, {"wxctl.py": WXCTL, "wx/__init__.py": WX_INIT, "wx/xrc.py": WX_XRC})


def registration_events(meta="Meta", bases=("Dialog",), before=(), keys_after_qualname=(), stores=False):
    """The events of a registration on a recording metaclass: per class, the read of `wx.Dialog`, what
    `before` adds, then the metaclass's __prepare__, the namespace stores (when recorded) and its __new__."""
    events = []
    stored = []
    for name in CLASSES:
        keys = ["__module__", "__qualname__"] + list(keys_after_qualname) + METHODS[name]
        events.append(["read", "Dialog"])
        events.extend(list(event) for event in before)
        events.append(["prepare", meta, name, list(bases), [], list(stored)])
        if stores:
            events.extend(["store", key] for key in keys)
        events.append(["new", meta, name, list(bases), keys, "Recorder" if stores else "dict", [], list(stored)])
        stored.append(name)
    return events


# ---------------------------------------------------------------------------------------------------------
# Module attributes and the imports of the toolkit


def test_module_after_import_has_its_attributes_and_reads_only_dialog_from_wx():
    data = run_snippet('''
        import builtins, importlib
        import fake_toolkit, wx
        fake_toolkit.reset()
        with fake_toolkit.recording():
            m = importlib.import_module("vzk_keydeck")
        report(
            log=fake_toolkit.log,
            keys=sorted(vars(m)),
            doc=m.__doc__,
            builtins_module=m.__builtins__ is builtins,
            file=m.__file__ == m.__spec__.origin,
            loader=m.__loader__ is m.__spec__.loader,
            package=m.__package__,
            wx_package=m.wx is sys.modules["wx"],
            wx_submodule=m.wx is sys.modules["wx.xrc"],
            classes=[[isinstance(c, type), c.__bases__ == (wx.Dialog,)] for c in (getattr(m, n) for n in CLASSES)],
        )
    ''')
    assert data["log"] == [["wx", "Dialog"]] * 3
    assert data["keys"] == sorted(["__name__", "__doc__", "__package__", "__loader__", "__spec__", "__file__",
                                   "__builtins__", "wx"] + list(CLASSES))
    assert data["doc"] is None
    assert data["builtins_module"] is True
    assert (data["file"], data["loader"], data["package"]) == (True, True, "")
    assert (data["wx_package"], data["wx_submodule"]) == (True, False)
    assert data["classes"] == [[True, True]] * 3


def test_a_wx_already_in_sys_modules_is_used_as_it_is():
    # Neither a module nor a package: the module's `wx` is this very object, and its classes stand on its Dialog.
    data = run_snippet('''
        import importlib, types
        class Toolkit:
            class Dialog:
                pass
        toolkit = Toolkit()
        sys.modules["wx"] = toolkit
        sys.modules["wx.xrc"] = types.ModuleType("wx.xrc")
        m = importlib.import_module("vzk_keydeck")
        report(wx=m.wx is toolkit, bases=[getattr(m, n).__bases__ == (Toolkit.Dialog,) for n in CLASSES])
    ''')
    assert data == {"wx": True, "bases": [True, True, True]}


def test_the_global_wx_is_the_top_level_package_that_importing_wx_xrc_gives(tmp_path):
    # Importing the submodule rebinds sys.modules["wx"]: the second import's top-level result is what stays.
    path = write_package(tmp_path, {
        "wx/__init__.py": "class Dialog:\n    pass\n",
        "wx/xrc.py": textwrap.dedent('''\
            import sys, types
            sys.modules["wx"] = types.SimpleNamespace(Dialog=type("LaterDialog", (), {}))
        '''),
    })
    data = run_snippet('''
        import importlib
        import wx
        first = wx
        m = importlib.import_module("vzk_keydeck")
        report(
            xrc_imported="wx.xrc" in sys.modules,
            wx_is_first=m.wx is first,
            wx_is_current=m.wx is sys.modules["wx"],
            wx_is_submodule=m.wx is sys.modules["wx.xrc"],
            bases=[getattr(m, n).__bases__[0].__name__ for n in CLASSES],
        )
    ''', path)
    assert data == {"xrc_imported": True, "wx_is_first": False, "wx_is_current": True, "wx_is_submodule": False,
                    "bases": ["LaterDialog"] * 3}


def test_a_replaced_builtins_import_is_not_consulted():
    data = run_snippet('''
        import builtins, importlib
        original = builtins.__import__
        asked = []
        def guarded(name, *args, **kwargs):
            asked.append(name)
            if name.split(".")[0] == "wx":
                raise ImportError("the replaced __import__ was asked for " + name)
            return original(name, *args, **kwargs)
        builtins.__import__ = guarded
        try:
            m = importlib.import_module("vzk_keydeck")
        finally:
            builtins.__import__ = original
        report(
            asked_for_wx=[n for n in asked if n.split(".")[0] == "wx"],
            wx=m.wx is sys.modules["wx"],
            xrc="wx.xrc" in sys.modules,
            classes=[n for n in CLASSES if n in vars(m)],
        )
    ''')
    assert data == {"asked_for_wx": [], "wx": True, "xrc": True, "classes": list(CLASSES)}


# ---------------------------------------------------------------------------------------------------------
# One module object per process


def test_reimport_and_repeated_exec_give_back_the_one_module_unchanged():
    data = run_snippet('''
        import _imp, importlib
        m = importlib.import_module("vzk_keydeck")
        classes = [getattr(m, n) for n in CLASSES]
        origin = m.__spec__.origin

        del sys.modules["vzk_keydeck"]
        again = importlib.import_module("vzk_keydeck")
        reimport = [again is m, [getattr(again, n) is c for n, c in zip(CLASSES, classes)]]

        # A repeated exec would set wx again and build the classes again.
        sentinel = object()
        m.wx = sentinel
        del m.AlphaKeypad
        execs = [_imp.exec_dynamic(m), m.__loader__.exec_module(m)]
        after_exec = [m.wx is sentinel, "AlphaKeypad" in vars(m), m.DigitKeypad is classes[0]]

        # The create slot gives back the same object and reads nothing more of the spec.
        class Spec:
            name = "vzk_keydeck"
            def __init__(self):
                self.reads = []
            def __getattribute__(self, attr):
                if not attr.startswith("_") and attr not in ("name", "origin", "reads"):
                    object.__getattribute__(self, "reads").append(attr)
                return object.__getattribute__(self, attr)
        spec = Spec()
        spec.origin = origin
        created = _imp.create_dynamic(spec)
        report(reimport=reimport, execs=execs, after_exec=after_exec, created=created is m, reads=spec.reads)
    ''')
    assert data["reimport"] == [True, [True, True, True]]
    assert data["execs"] == [0, None]
    assert data["after_exec"] == [True, False, True]
    assert data["created"] is True
    assert data["reads"] == []


def test_a_second_module_object_is_refused_and_the_first_stays():
    # Two module objects exist when the create slot runs twice before any exec.
    data = run_snippet('''
        import _imp, importlib.util
        spec = importlib.util.find_spec("vzk_keydeck")
        first = _imp.create_dynamic(spec)
        second = _imp.create_dynamic(spec)
        distinct = first is not second
        before = sorted(vars(second))
        assert _imp.exec_dynamic(first) == 0
        try:
            _imp.exec_dynamic(second)
        except Exception as exc:
            refused = [error(exc), exc.__cause__ is None, exc.__context__ is None, len(frames(exc)),
                       hasattr(exc, "__notes__")]
        else:
            refused = None
        m = importlib.import_module("vzk_keydeck")
        report(distinct=distinct, refused=refused, second_unchanged=sorted(vars(second)) == before,
               first_stays=m is first, classes=[n for n in CLASSES if n in vars(first)])
    ''')
    assert data["distinct"] is True
    assert data["refused"] == [["RuntimeError", REINITIALISATION], True, True, 1, False]
    assert data["second_unchanged"] is True
    assert data["first_stays"] is True
    assert data["classes"] == list(CLASSES)


def test_an_import_during_exec_gets_the_module_being_initialised(recording_wx):
    # An import of the module from code that registration runs (here the metaclass) is served the remembered,
    # partly initialised module, and its exec builds nothing.
    data = run_snippet('''
        import importlib
        import wx, wxctl
        inner = []
        def import_again(name):
            if name == "DigitKeypad":
                del sys.modules["vzk_keydeck"]
                inner.append([importlib.import_module("vzk_keydeck"), wxctl.classes_so_far()])
        wxctl.hooks["new"] = import_again
        wxctl.events.clear()
        m = importlib.import_module("vzk_keydeck")
        report(same=inner[0][0] is m, classes_then=inner[0][1], events=wxctl.events,
               classes=[n for n in CLASSES if n in vars(m)])
    ''', recording_wx)
    assert data["same"] is True
    assert data["classes_then"] == []
    assert data["events"] == registration_events()
    assert data["classes"] == list(CLASSES)


# ---------------------------------------------------------------------------------------------------------
# What the create slot takes from the import spec

IMPORT_SPECS = [
    pytest.param(
        "Spec(name='pkg.vzk_keydeck', origin=ORIGIN, loader=LOADER, parent='pkg', submodule_search_locations=None)",
        {"__name__": "pkg.vzk_keydeck", "__loader__": "LOADER", "__file__": "ORIGIN", "__package__": "pkg"},
        id="every attribute"),
    pytest.param(
        "Spec(name='vzk_keydeck', origin=ORIGIN, loader=None, parent=None, submodule_search_locations=LOCATIONS)",
        {"__name__": "vzk_keydeck", "__loader__": None, "__file__": "ORIGIN", "__package__": None,
         "__path__": "LOCATIONS"},
        id="None values and search locations"),
    pytest.param(
        "Spec(name='vzk_keydeck', origin=ORIGIN)",
        {"__name__": "vzk_keydeck", "__loader__": None, "__file__": "ORIGIN", "__package__": None},
        id="missing attributes"),
    pytest.param(
        # The shared-library loader needs `origin` to find the file; it is gone when the create slot reads it.
        "OriginGoneOnLoader(name='vzk_keydeck', origin=ORIGIN, loader=LOADER, parent='', "
        "submodule_search_locations=None)",
        {"__name__": "vzk_keydeck", "__loader__": "LOADER", "__package__": ""},
        id="origin missing"),
]


@pytest.mark.parametrize("spec, expected", IMPORT_SPECS)
def test_create_copies_the_import_spec_attributes(spec, expected):
    data = run_snippet('''
        import _imp, importlib, importlib.util
        ORIGIN = importlib.util.find_spec("vzk_keydeck").origin
        LOADER = object()
        LOCATIONS = ["somewhere"]

        class Spec:
            def __init__(self, **attributes):
                self.reads = []
                self.__dict__.update(attributes)
            def __getattribute__(self, attr):
                if not attr.startswith("_") and attr != "reads":
                    object.__getattribute__(self, "reads").append(attr)
                return object.__getattribute__(self, attr)

        class OriginGoneOnLoader(Spec):
            @property
            def loader(self):
                del self.origin
                return self.__dict__["loader"]

        def describe(value):
            for text, known in (("LOADER", LOADER), ("LOCATIONS", LOCATIONS)):
                if value is known:
                    return text
            return "ORIGIN" if value == ORIGIN else value

        spec = %s
        m = _imp.create_dynamic(spec)
        reads = spec.reads[spec.reads.index("loader"):]
        created = {k: describe(v) for k, v in vars(m).items()}
        assert _imp.exec_dynamic(m) == 0
        report(created=created, reads=reads, remembered=importlib.import_module("vzk_keydeck") is m,
               name=m.__name__, modules=[getattr(m, n).__module__ for n in CLASSES])
    ''' % spec)
    assert data["created"] == dict(expected, __doc__=None, __spec__=None)
    assert data["reads"] == ["loader", "origin", "parent", "submodule_search_locations"]
    # The module's name is the spec's; its classes carry the module's own name.
    assert (data["remembered"], data["name"]) == (True, expected["__name__"])
    assert data["modules"] == ["vzk_keydeck"] * 3


def test_create_fails_on_an_import_spec_attribute_that_cannot_be_read():
    data = run_snippet('''
        import _imp, importlib, importlib.util
        origin = importlib.util.find_spec("vzk_keydeck").origin
        class Spec:
            name = "vzk_keydeck"
            loader = None
            @property
            def parent(self):
                raise LookupError("no parent here")
        spec = Spec()
        spec.origin = origin
        try:
            _imp.create_dynamic(spec)
        except Exception as exc:
            failed = error(exc)
        m = importlib.import_module("vzk_keydeck")
        report(failed=failed, classes=[n for n in CLASSES if n in vars(m)])
    ''')
    assert data == {"failed": ["LookupError", "no parent here"], "classes": list(CLASSES)}


# ---------------------------------------------------------------------------------------------------------
# One interpreter per process

SUBINTERPRETER_IMPORT = '''
import json, sys
sys.path.insert(0, %r)
try:
    import vzk_keydeck
    result = ["imported", [n for n in ("DigitKeypad", "AlphaKeypad", "DigitPasswordKeypad") if n in vars(vzk_keydeck)]]
except BaseException as exc:
    result = [type(exc).__name__, str(exc)]
with open(OUT, "w") as f:
    json.dump(result, f)
''' % FAKE


@pytest.mark.parametrize("first", ["succeeded", "failed"])
def test_a_subinterpreter_is_refused_after_the_main_interpreter_imported(first):
    # The toolkit is imported in the main interpreter first; the refusal comes before anything else.
    data = run_snippet('''
        import wx
        if %r == "failed":
            del wx.Dialog
        try:
            import vzk_keydeck
            main = "imported"
        except Exception as exc:
            main = error(exc)
        report(main=main, sub=in_subinterpreter(%r))
    ''' % (first, SUBINTERPRETER_IMPORT))
    if first == "failed":
        assert data["main"] == ["AttributeError", "module 'wx' has no attribute 'Dialog'"]
    else:
        assert data["main"] == "imported"
    assert data["sub"] == ["ImportError", INTERPRETER_CHANGE]


def test_the_main_interpreter_is_refused_after_a_subinterpreter_imported():
    data = run_snippet('''
        sub = in_subinterpreter(%r)
        try:
            import vzk_keydeck
            main = "imported"
        except Exception as exc:
            main = error(exc)
        report(sub=sub, main=main)
    ''' % SUBINTERPRETER_IMPORT)
    assert data == {"sub": ["imported", list(CLASSES)], "main": ["ImportError", INTERPRETER_CHANGE]}


# ---------------------------------------------------------------------------------------------------------
# A failing exec

FAILURES = [
    # id, setup, fix, error, raised by the toolkit (the very exception) or by the module, globals left on the
    # failed module, classes whose __prepare__ ran, classes whose metaclass ran
    ("wx without Dialog", "import wx; original = wx.Dialog; del wx.Dialog", "wx.Dialog = original",
     ["AttributeError", "module 'wx' has no attribute 'Dialog'"], True, ["wx"], [], []),
    ("import wx raises", "wxctl.import_error = LookupError('toolkit unavailable')", "wxctl.import_error = None",
     ["LookupError", "toolkit unavailable"], True, [], [], []),
    ("import wx.xrc raises", "wxctl.xrc_error = LookupError('resources unavailable')", "wxctl.xrc_error = None",
     ["LookupError", "resources unavailable"], True, ["wx"], [], []),
    ("__prepare__ raises",
     "wxctl.hooks['prepare'] = wxctl.fail_for('AlphaKeypad', LookupError('no namespace'))", "wxctl.hooks.clear()",
     ["LookupError", "no namespace"], True, ["DigitKeypad", "wx"], ["DigitKeypad", "AlphaKeypad"],
     ["DigitKeypad"]),
    ("metaclass raises",
     "wxctl.hooks['new'] = wxctl.fail_for('DigitPasswordKeypad', LookupError('no class'))", "wxctl.hooks.clear()",
     ["LookupError", "no class"], True, ["AlphaKeypad", "DigitKeypad", "wx"], list(CLASSES), list(CLASSES)),
    ("__mro_entries__ returns a list", "import wx; original = wx.Dialog; wx.Dialog = wx.Entries([original])",
     "wx.Dialog = original", ["TypeError", "__mro_entries__ must return a tuple"], False, ["wx"], [], []),
    ("metaclass conflict",
     "import wx; original = wx.Dialog; wx.Dialog = wx.Entries((original, wx.OtherDialog))",
     "wx.Dialog = original", ["TypeError", CONFLICT], False, ["wx"], [], []),
    ("reading __mro_entries__ raises", "import wx; original = wx.Dialog; wx.Dialog = wx.Unreadable()",
     "wx.Dialog = original", ["LookupError", "no entries here"], True, ["wx"], [], []),
]


@pytest.mark.parametrize("setup, fix, expected_error, from_toolkit, left, prepared, built",
                         [pytest.param(*row[1:], id=row[0]) for row in FAILURES])
def test_a_failed_exec_fails_the_import_and_a_later_import_starts_afresh(
        recording_wx, setup, fix, expected_error, from_toolkit, left, prepared, built):
    data = run_snippet('''
        import builtins, importlib
        import wxctl
        %s
        wxctl.events.clear()
        try:
            importlib.import_module("vzk_keydeck")
        except Exception as exc:
            failure = [error(exc), bool(wxctl.raised) and exc is wxctl.raised[-1], frames(exc)]
        events = [[e[2] for e in wxctl.events if e[0] == stage and e[2] in CLASSES] for stage in ("prepare", "new")]
        failed = wxctl.seen[-1]
        failed_state = [failed is not None and failed.__name__, vars(failed).get("__builtins__") is builtins,
                        sorted(k for k in vars(failed) if not k.startswith("__"))]
        in_sys_modules = "vzk_keydeck" in sys.modules
        %s
        m = importlib.import_module("vzk_keydeck")
        import wx
        report(failure=failure, events=events, failed=failed_state, in_sys_modules=in_sys_modules,
               new_module=m is not failed, classes=[getattr(m, n).__bases__ == (wx.Dialog,) for n in CLASSES],
               old_classes_kept=[getattr(m, n) is not vars(failed).get(n) for n in CLASSES])
    ''' % (setup, fix), recording_wx)
    error, same_exception, files = data["failure"]
    assert error == expected_error
    if from_toolkit:
        assert same_exception is True
    # No traceback entry of the module's own: only the snippet, the import machinery and the toolkit.
    machinery = os.path.dirname(importlib.__file__) + os.sep
    allowed = ("<frozen importlib.", machinery, recording_wx)
    assert [f for f in files if f != "<string>" and not f.startswith(allowed)] == []
    assert data["events"] == [prepared, built]
    # The failed module keeps what was stored before the failure; it is gone from sys.modules.
    assert data["failed"] == ["vzk_keydeck", True, left]
    assert data["in_sys_modules"] is False
    # The next import builds a new module with all three classes.
    assert data["new_module"] is True
    assert data["classes"] == [True, True, True]
    assert data["old_classes_kept"] == [True, True, True]


# ---------------------------------------------------------------------------------------------------------
# Class registration


def test_classes_are_direct_dialog_subclasses_with_their_method_functions():
    data = run_snippet('''
        import importlib
        import wx
        m = importlib.import_module("vzk_keydeck")
        classes = {}
        for n in CLASSES:
            c = getattr(m, n)
            classes[n] = dict(
                mro_next=c.__mro__[1] is wx.Dialog,
                module=c.__module__, qualname=c.__qualname__, doc=c.__doc__,
                orig_bases="__orig_bases__" in vars(c),
                methods=[[k, v.__name__, v.__qualname__, v.__module__] for k, v in vars(c).items()
                         if k not in ("__module__", "__qualname__", "__doc__")],
            )
        report(classes=classes,
               on_clear_shared=m.AlphaKeypad.__dict__["on_clear"] is m.DigitPasswordKeypad.__dict__["on_clear"])
    ''')
    for name in CLASSES:
        assert data["classes"][name] == dict(
            mro_next=True, module="vzk_keydeck", qualname=name, doc=None, orig_bases=False,
            methods=[[method, method, name + "." + method, "vzk_keydeck"] for method in METHODS[name]])
    assert data["on_clear_shared"] is False


@pytest.mark.parametrize("stores", [False, True], ids=["dict namespace", "mapping namespace"])
def test_each_class_is_built_like_a_class_statement_in_order(recording_wx, stores):
    # Per class: `wx.Dialog` read once, __prepare__(name, bases), the namespace filled by item assignment in
    # order, the metaclass called with it; each class stored before the next one starts.
    data = run_snippet('''
        import importlib
        import wx, wxctl
        wxctl.recording_namespace = %r
        wxctl.events.clear()
        m = importlib.import_module("vzk_keydeck")
        namespaces = {name: dict(
            module=ns["__module__"], qualname=ns["__qualname__"],
            methods=[[ns[k].__qualname__, ns[k] is vars(getattr(m, name))[k]] for k in list(ns)[2:]],
        ) for name, ns in wxctl.namespaces.items() if name in CLASSES}
        report(events=wxctl.events, namespaces=namespaces, metaclasses=[type(getattr(m, n)).__name__ for n in CLASSES])
    ''' % stores, recording_wx)
    assert data["events"] == registration_events(stores=stores)
    for name in CLASSES:
        assert data["namespaces"][name] == dict(
            module="vzk_keydeck", qualname=name, methods=[[name + "." + m, True] for m in METHODS[name]])
    assert data["metaclasses"] == ["Meta"] * 3


def test_wx_and_its_dialog_are_looked_up_afresh_for_each_class(recording_wx):
    # After DigitKeypad's metaclass ran, `wx.Dialog` is rebound on the package; after AlphaKeypad's, the module
    # global `wx` itself is rebound.
    data = run_snippet('''
        import importlib, types
        import wx, wxctl
        second = wx.Meta("SecondDialog", (), {})
        third = wx.Meta("ThirdDialog", (), {})
        replacement = types.SimpleNamespace(Dialog=third)
        def rebind(name):
            if name == "DigitKeypad":
                wx.Dialog = second
            elif name == "AlphaKeypad":
                sys.modules["vzk_keydeck"].wx = replacement
        wxctl.hooks["new"] = rebind
        wxctl.events.clear()
        m = importlib.import_module("vzk_keydeck")
        report(bases=[[b.__name__ for b in getattr(m, n).__bases__] for n in CLASSES],
               reads=[e for e in wxctl.events if e[0] == "read"], wx=m.wx is replacement)
    ''', recording_wx)
    assert data == {"bases": [["Dialog"], ["SecondDialog"], ["ThirdDialog"]], "reads": [["read", "Dialog"]] * 2,
                    "wx": True}


MRO_ENTRIES = [
    # id, the entries, the metaclass chosen, the resolved bases
    ("one class", "(wx.SubDialog,)", "SubMeta", ["SubDialog"]),
    ("derived metaclass later, tuple subclass", "Pair((wx.Dialog, wx.SubDialog))", "SubMeta",
     ["Dialog", "SubDialog"]),
    ("derived metaclass first", "(wx.SubDialog, wx.Dialog)", "SubMeta", ["SubDialog", "Dialog"]),
    ("no classes", "()", "type", ["object"]),
]


@pytest.mark.parametrize("entries, metaclass, bases", [pytest.param(*row[1:], id=row[0]) for row in MRO_ENTRIES])
def test_a_dialog_that_is_not_a_class_is_replaced_by_its_mro_entries(recording_wx, entries, metaclass, bases):
    data = run_snippet('''
        import importlib
        import wx, wxctl
        class Pair(tuple):
            pass
        entries = wx.Entries(%s)
        wx.Dialog = entries
        wxctl.events.clear()
        m = importlib.import_module("vzk_keydeck")
        classes = [getattr(m, n) for n in CLASSES]
        report(
            events=wxctl.events,
            metaclasses=[type(c).__name__ for c in classes],
            bases=[[b.__name__ for b in c.__bases__] for c in classes],
            orig_bases=[vars(c).get("__orig_bases__") is d for c, d in zip(classes, wxctl.declared)],
            declared=[d == (entries,) for d in wxctl.declared],
        )
    ''' % entries, recording_wx)
    before = [["mro_entries", "tuple", [True]]]
    if metaclass == "type":
        assert data["events"] == [["read", "Dialog"], before[0]] * 3
    else:
        assert data["events"] == registration_events(metaclass, bases, before, ["__orig_bases__"])
    assert data["metaclasses"] == [metaclass] * 3
    assert data["bases"] == [bases] * 3
    assert data["orig_bases"] == [True] * 3
    assert data["declared"] == [True] * 3


def test_bases_that_are_not_replaced(recording_wx):
    # A class's own __mro_entries__ is never asked; a non-class without one stays in place, and its type is
    # called like a metaclass with a plain dict namespace.
    data = run_snippet('''
        import importlib
        import wx, wxctl
        results = {}
        wx.Dialog = wx.ClassWithEntries
        wxctl.events.clear()
        m = importlib.import_module("vzk_keydeck")
        results["class"] = [list(wxctl.events), [getattr(m, n).__bases__ == (wx.ClassWithEntries,) for n in CLASSES]]
        report(**results)
    ''', recording_wx)
    assert data["class"][0] == registration_events(bases=["ClassWithEntries"])
    assert data["class"][1] == [True] * 3

    data = run_snippet('''
        import importlib
        import wx, wxctl
        wx.Dialog = wx.Factory()
        wxctl.events.clear()
        m = importlib.import_module("vzk_keydeck")
        report(events=wxctl.events, made=[type(getattr(m, n)).__name__ for n in CLASSES])
    ''', recording_wx)
    expected = []
    for name in CLASSES:
        expected += [["read", "Dialog"], ["factory", name, ["Factory"], ["__module__", "__qualname__"] + METHODS[name],
                                          "dict", []]]
    assert data == {"events": expected, "made": ["Factory"] * 3}
