"""The figures of each dialog, checked on one recorded construction of its plain-Python twin.

The twins are the reference that the extension module's traces are compared with, so a misreading of a
dialog that the twin and the module share would go unseen there. These tests pin the twins to the dialogs'
own figures instead: the attributes and their order, the creation arguments, each widget's calls, each
sizer's items, the fonts and colours, the bindings and the counts of toolkit lookups. The expectations are
written as tables of their own, not derived from the twins' tables.
"""
import collections

import pytest

import fake_toolkit
import wx

from twins.alpha_keypad import AlphaKeypad
from twins.digit_keypad import DigitKeypad
from twins.digit_password_keypad import DigitPasswordKeypad


# ---------------------------------------------------------------------------------------------------------
# Reading a trace


def _flatten(values):
    for value in values:
        if isinstance(value, tuple):
            for inner in _flatten(value):
                yield inner
        else:
            yield value


class Trace:
    """One recorded construction, with the labels of the log turned back into names.

    Widgets become their attribute names, the dialog "self" and its parent "parent"; a font becomes
    ("font", size, face), a colour ("colour", (r, g, b)), a size ("size", (w, h)); sizers become the local
    names given to `name_sizers`; flag unions keep their labels, such as "(wx.ALL|wx.EXPAND)".
    """

    def __init__(self, cls, parent):
        self.result, self.log = fake_toolkit.trace(cls, parent)
        if isinstance(self.result, BaseException):
            raise AssertionError("construction failed: %r" % (self.result,))
        inits = [entry for entry in self.log if entry[0] == "call" and entry[1] == "wx.Dialog.__init__"]
        assert len(inits) == 1, inits
        self.dialog, self.parent = inits[0][2][:2]
        self.names = {self.dialog: "self", self.parent: "parent"}
        self.stored = [(entry[2], entry[3]) for entry in self.log if entry[0] == "set" and entry[1] == self.dialog]
        self.widget_of = dict(self.stored)
        for attr, label in self.stored:
            self.names[label] = attr
        # What each class call made: the n-th call of wx.X makes "X#n".
        self.made = {}
        self.maker_index = {}
        counters = collections.Counter()
        for index, entry in enumerate(self.log):
            if entry[0] == "call" and entry[1].startswith("wx.") and "." not in entry[1][3:]:
                kind = entry[1][3:]
                counters[kind] += 1
                label = "%s#%d" % (kind, counters[kind])
                self.made[label] = (entry[2], entry[3])
                self.maker_index[label] = index

    def name_sizers(self, kind, names):
        labels = ["%s#%d" % (kind, n) for n in range(1, len(names) + 1)]
        assert [label for label in self.made if label.startswith(kind + "#")] == labels
        for label, name in zip(labels, names):
            self.names[label] = name

    def resolve(self, value):
        if isinstance(value, tuple):
            return tuple(self.resolve(item) for item in value)
        if not isinstance(value, str):
            return value
        if value in self.names:
            return self.names[value]
        kind = value.split("#", 1)[0]
        if value in self.made and kind == "Font":
            args = self.made[value][0]
            return ("font", args[0], args[5])
        if value in self.made and kind in ("Colour", "Size"):
            return (kind.lower(), self.made[value][0])
        return value

    def calls(self):
        """Every call as (owner, method, args, kwargs); class calls have the owner "wx"."""
        result = []
        for entry in self.log:
            if entry[0] != "call":
                continue
            callee = entry[1]
            if callee.startswith("wx."):
                owner, method = "wx", callee[3:]
            else:
                owner, method = callee.rsplit(".", 1)
            result.append((self.resolve(owner), method, self.resolve(entry[2]), self.resolve(entry[3])))
        return result

    def calls_on(self, name):
        return [(method, args) for owner, method, args, _ in self.calls() if owner == name]

    def creation(self, attr):
        """The class and arguments of the call that made the widget stored under `attr`."""
        label = self.widget_of[attr]
        args, kwargs = self.made[label]
        assert kwargs == ()
        return label.split("#", 1)[0], self.resolve(args)

    def binds(self):
        return [(owner, args) for owner, method, args, _ in self.calls() if method == "Bind"]

    def wx_reads(self, log=None):
        return [entry[1] for entry in (self.log if log is None else log) if entry[0] == "wx"]

    def gets_on_dialog(self, name):
        return sum(1 for entry in self.log if entry[0] == "get" and entry[1] == self.dialog and entry[2] == name)


@pytest.fixture(scope="module")
def parent():
    return wx.Frame(None)


@pytest.fixture(scope="module")
def digit(parent):
    trace = Trace(DigitKeypad, parent)
    trace.name_sizers("BoxSizer", ["bSizer2", "bSizer5"])
    trace.name_sizers("GridSizer", ["gSizer1"])
    return trace


@pytest.fixture(scope="module")
def alpha(parent):
    trace = Trace(AlphaKeypad, parent)
    trace.name_sizers("BoxSizer", [name for name, _ in ALPHA_SIZERS])
    return trace


@pytest.fixture(scope="module")
def password(parent):
    trace = Trace(DigitPasswordKeypad, parent)
    trace.name_sizers("BoxSizer", ["bSizer2"])
    trace.name_sizers("GridSizer", ["gSizer1"])
    return trace


@pytest.fixture(scope="module", params=["digit", "alpha", "password"])
def any_trace(request):
    return request.getfixturevalue(request.param)


# ---------------------------------------------------------------------------------------------------------
# Shared values

PROMPT_FONT = ("font", 14, "wx.EmptyString")
KEYPAD_FONT = ("font", 20, "wx.EmptyString")
KEY_FONT = ("font", 24, "wx.EmptyString")
ENTRY_FONT = ("font", 32, "wx.EmptyString")
TEXT_BLUE = ("colour", (0, 0, 255))
PROMPT_BACKGROUND = ("colour", (166, 255, 255))
ENTRY_BACKGROUND = ("colour", (160, 255, 255))
CAPS_HIGHLIGHT = ("colour", (255, 128, 0))
ALL_EXPAND = "(wx.ALL|wx.EXPAND)"
EXPAND_ALL = "(wx.EXPAND|wx.ALL)"
KEY_FLAGS = "(wx.ALL|wx.ALIGN_CENTER_VERTICAL)"
POS = "wx.DefaultPosition"
DEFAULT = "wx.DefaultSize"


def base_init(size):
    return ("wx", "Dialog.__init__", ("self", "parent"),
            (("id", "wx.ID_ANY"), ("title", "wx.EmptyString"), ("pos", POS), ("size", size), ("style", 0)))


def bound(handler):
    return ("wx.EVT_BUTTON", ("bound", handler, "self"))


# ---------------------------------------------------------------------------------------------------------
# What holds for every dialog


def test_every_later_use_of_a_widget_reads_it_back_from_the_dialog(any_trace):
    tr = any_trace
    widgets = set(tr.widget_of.values())
    pending = collections.Counter()
    for index, entry in enumerate(tr.log):
        used = []
        if entry[0] == "get" and entry[1] == tr.dialog and entry[2] in tr.widget_of:
            pending[tr.widget_of[entry[2]]] += 1
        elif entry[0] == "get" and entry[1] in widgets:
            used.append(entry[1])
        elif entry[0] == "call":
            used.extend(value for value in _flatten(entry[2] + entry[3]) if value in widgets)
        for label in used:
            assert pending[label] > 0, "operation %d uses %s without reading it from the dialog" % (index, tr.names[label])
            pending[label] -= 1
    assert +pending == collections.Counter(), "reads of widgets that were not used"


def test_each_call_fetches_its_callee_before_its_arguments(any_trace):
    tr = any_trace
    widgets = set(tr.widget_of.values())
    latest = {}  # what produced a value or a callee: its most recent log index

    for index, entry in enumerate(tr.log):
        if entry[0] == "wx":
            latest[("wx", entry[1])] = index
            latest["wx." + entry[1]] = index
        elif entry[0] == "get":
            latest[("get", entry[1], entry[2])] = index
            if entry[1] == tr.dialog and entry[2] in tr.widget_of:
                latest[tr.widget_of[entry[2]]] = index
        elif entry[0] == "or":
            latest["(%s|%s)" % (entry[1], entry[2])] = index
        elif entry[0] == "call":
            callee = entry[1]
            if callee == "wx.Dialog.__init__":
                fetched = latest[("wx", "Dialog")]
            elif callee.startswith("wx."):
                fetched = latest[("wx", callee[3:])]
            else:
                owner, method = callee.rsplit(".", 1)
                fetched = latest[("get", owner, method)]
                # The statement starts with the callee: its owner is read just before it, if it is a widget.
                start = fetched - 1 if owner in widgets else fetched
                if owner in widgets:
                    assert latest.get(owner) == start, "operation %d: %s not read just before its method" % (index, owner)
                assert tr.log[start - 1][0] in ("call", "set"), "operation %d does not start a statement" % start
            for value in _flatten(entry[2] + tuple(v for _, v in entry[3])):
                if value in widgets:
                    produced = latest[value]
                elif value in tr.maker_index and value.split("#", 1)[0] in ("Font", "Colour", "Size"):
                    produced = tr.maker_index[value]
                elif isinstance(value, str) and value in latest:
                    produced = latest[value]
                else:
                    continue
                assert produced > fetched, "operation %d: argument %r obtained before its callee" % (index, value)


def test_each_widget_is_stored_right_after_its_creation(any_trace):
    tr = any_trace
    for index, entry in enumerate(tr.log):
        if entry[0] == "set":
            assert tr.maker_index[entry[3]] == index - 1, entry


def test_each_font_colour_and_size_is_made_for_the_one_call_that_uses_it(any_trace):
    tr = any_trace
    calls = [index for index, entry in enumerate(tr.log) if entry[0] == "call"]
    uses = collections.Counter(value for index in calls for value in _flatten(tr.log[index][2] + tr.log[index][3]))
    for label, index in tr.maker_index.items():
        if label.split("#", 1)[0] not in ("Font", "Colour", "Size"):
            continue
        assert uses[label] == 1, label
        following = tr.log[calls[calls.index(index) + 1]]
        assert label in _flatten(following[2] + following[3]), "%s is not used by the call right after it" % label


def test_fonts_differ_only_in_size_and_face(any_trace):
    tr = any_trace
    fonts = [args for label, (args, kwargs) in tr.made.items() if label.startswith("Font#")]
    assert fonts
    for args in fonts:
        assert args[1:5] == ("wx.FONTFAMILY_DEFAULT", "wx.FONTSTYLE_NORMAL", "wx.FONTWEIGHT_NORMAL", False)


def test_only_widgets_are_stored_and_only_the_base_initialiser_takes_keywords(any_trace):
    tr = any_trace
    kinds = {label.split("#", 1)[0] for _, label in tr.stored}
    assert kinds <= {"StaticText", "Panel", "TextCtrl", "Button"}
    assert len({attr for attr, _ in tr.stored}) == len(tr.stored), "an attribute is stored twice"
    keyword_calls = [(owner, method) for owner, method, _, kwargs in tr.calls() if kwargs]
    assert keyword_calls == [("wx", "Dialog.__init__")]


def test_nothing_is_shown_and_the_dialog_is_centred_once(any_trace):
    calls = any_trace.calls()
    assert [c for c in calls if c[1] in ("Show", "ShowModal", "EndModal", "Destroy")] == []
    assert [c for c in calls if c[1] == "Centre"] == [("self", "Centre", ("wx.BOTH",), ())]
    assert [c for c in calls if c[1] == "SetSizeHints"] == [("self", "SetSizeHints", (DEFAULT, DEFAULT), ())]


# ---------------------------------------------------------------------------------------------------------
# DigitKeypad

# attribute, class, parent, id, label or value (None: a panel has none), style; every widget is made with
# wx.DefaultPosition and wx.DefaultSize.
DIGIT_UPPER_WIDGETS = [
    ("ui_message", "StaticText", "self", "wx.ID_ANY", "请输入一个数：", 0),
    ("ui_minmax_panel", "Panel", "self", "wx.ID_ANY", None, "wx.TAB_TRAVERSAL"),
    ("m_staticText3", "StaticText", "ui_minmax_panel", "wx.ID_ANY", "Min:", 0),
    ("ui_minimum", "StaticText", "ui_minmax_panel", "wx.ID_ANY", "wx.EmptyString", 0),
    ("m_staticText5", "StaticText", "ui_minmax_panel", "wx.ID_ANY", "Max:", 0),
    ("ui_maxmum", "StaticText", "ui_minmax_panel", "wx.ID_ANY", "wx.EmptyString", 0),
    ("mValueField", "TextCtrl", "self", "wx.ID_ANY", "0", "wx.TE_RIGHT"),
]

# attribute, label, id, handler of the numeric keypad, in grid order.
DIGIT_KEYS = [
    ("m_button2", "7", "wx.ID_ANY", "OnDigit"),
    ("m_button3", "8", "wx.ID_ANY", "OnDigit"),
    ("m_button4", "9", "wx.ID_ANY", "OnDigit"),
    ("m_button5", "ENT", "wx.ID_ANY", "on_enter"),
    ("m_button6", "4", "wx.ID_ANY", "OnDigit"),
    ("m_button7", "5", "wx.ID_ANY", "OnDigit"),
    ("m_button8", "6", "wx.ID_ANY", "OnDigit"),
    ("m_button9", "CLR", "wx.ID_ANY", "OnClearAll"),
    ("m_button10", "1", "wx.ID_ANY", "OnDigit"),
    ("m_button11", "2", "wx.ID_ANY", "OnDigit"),
    ("m_button12", "3", "wx.ID_ANY", "OnDigit"),
    ("m_button13", "ESC", "wx.ID_CANCEL", "OnESC"),
    ("DotPoint", "\u00b7", "wx.ID_ANY", "OnDot"),
    ("m_button15", "0", "wx.ID_ANY", "OnDigit"),
    ("m_button16", "-", "wx.ID_ANY", "OnNegative"),
    ("m_button17", "+", "wx.ID_ANY", "OnPositive"),
]

DIGIT_LABEL_CALLS = [("Wrap", (-1,)), ("SetFont", (PROMPT_FONT,)), ("SetForegroundColour", (TEXT_BLUE,))]

DIGIT_WIDGET_CALLS = {
    "ui_message": [("Wrap", (-1,)), ("SetFont", (PROMPT_FONT,)), ("SetForegroundColour", (TEXT_BLUE,)),
                   ("SetBackgroundColour", (PROMPT_BACKGROUND,))],
    "ui_minmax_panel": [("SetBackgroundColour", (ENTRY_BACKGROUND,)), ("SetSizer", ("bSizer5",)), ("Layout", ())],
    "m_staticText3": DIGIT_LABEL_CALLS,
    "ui_minimum": DIGIT_LABEL_CALLS,
    "m_staticText5": DIGIT_LABEL_CALLS,
    "ui_maxmum": DIGIT_LABEL_CALLS,
    "mValueField": [("SetFont", (ENTRY_FONT,)), ("SetBackgroundColour", (ENTRY_BACKGROUND,))],
}

DIGIT_SIZER_CALLS = {
    "bSizer2": [
        ("Add", ("ui_message", 0, ALL_EXPAND, 0)),
        ("Add", ("ui_minmax_panel", 0, ALL_EXPAND, 0)),
        ("Add", ("mValueField", 0, ALL_EXPAND, 0)),
        ("Add", ("gSizer1", 1, "wx.EXPAND", 0)),
        ("Fit", ("self",)),
    ],
    "bSizer5": [
        ("Add", ("m_staticText3", 0, "wx.ALL", 5)),
        ("Add", ("ui_minimum", 1, ALL_EXPAND, 5)),
        ("Add", ("m_staticText5", 0, "wx.ALL", 5)),
        ("Add", ("ui_maxmum", 1, ALL_EXPAND, 5)),
        ("Fit", ("ui_minmax_panel",)),
    ],
    "gSizer1": [("Add", (attr, 0, "wx.ALL", 5)) for attr, _, _, _ in DIGIT_KEYS],
}


def test_digit_keypad_stores_its_23_widgets_in_order_with_their_creation_arguments(digit):
    expected = []
    for attr, kind, parent, id_, label, style in DIGIT_UPPER_WIDGETS:
        middle = (label,) if label is not None else ()
        expected.append((attr, kind, (parent, id_) + middle + (POS, DEFAULT, style)))
    for attr, label, id_, _ in DIGIT_KEYS:
        expected.append((attr, "Button", ("self", id_, label, POS, DEFAULT, 0)))
    assert len(expected) == 23
    assert [(attr,) + digit.creation(attr) for attr, _ in digit.stored] == expected


def test_digit_keypad_base_initialiser_and_sizers(digit):
    calls = digit.calls()
    assert calls[0] == base_init(DEFAULT)
    assert [(m, a) for o, m, a, _ in calls if o == "wx" and m.endswith("Sizer")] == [
        ("BoxSizer", ("wx.VERTICAL",)), ("BoxSizer", ("wx.HORIZONTAL",)), ("GridSizer", (0, 4, 0, 0))]


def test_digit_keypad_widget_calls_in_order(digit):
    for attr, calls in DIGIT_WIDGET_CALLS.items():
        assert digit.calls_on(attr) == calls, attr
    for attr, _, _, handler in DIGIT_KEYS:
        assert digit.calls_on(attr) == [("SetFont", (KEYPAD_FONT,)), ("Bind", bound(handler))], attr


def test_digit_keypad_sizer_items_in_order(digit):
    for sizer, calls in DIGIT_SIZER_CALLS.items():
        assert digit.calls_on(sizer) == calls, sizer


def test_digit_keypad_finish_then_sixteen_bindings(digit):
    calls = digit.calls()
    start = calls.index(("self", "SetSizer", ("bSizer2",), ()))
    expected = [("self", "SetSizer", ("bSizer2",), ()), ("self", "Layout", (), ()),
                ("bSizer2", "Fit", ("self",), ()), ("self", "Centre", ("wx.BOTH",), ())]
    expected += [(attr, "Bind", bound(handler), ()) for attr, _, _, handler in DIGIT_KEYS]
    assert calls[start:] == expected
    assert len(digit.binds()) == 16
    assert collections.Counter(args[1][1] for _, args in digit.binds()) == {
        "OnDigit": 10, "on_enter": 1, "OnClearAll": 1, "OnESC": 1, "OnDot": 1, "OnNegative": 1, "OnPositive": 1}


def test_digit_keypad_only_esc_has_a_standard_id(digit):
    with_cancel = [attr for attr, _ in digit.stored if "wx.ID_CANCEL" in digit.creation(attr)[1]]
    assert with_cancel == ["m_button13"]
    reads = collections.Counter(digit.wx_reads())
    assert reads["ID_CANCEL"] == 1 and reads["ID_OK"] == 0


# ---------------------------------------------------------------------------------------------------------
# AlphaKeypad

# The sixteen box sizers in creation order, with their orientation.
ALPHA_SIZERS = [
    ("bSizer3", "wx.VERTICAL"), ("bSizer5", "wx.HORIZONTAL"), ("bSizer8", "wx.HORIZONTAL"),
    ("bSizer111", "wx.HORIZONTAL"), ("bSizer18", "wx.HORIZONTAL"), ("bSizer17", "wx.VERTICAL"),
    ("bSizer7", "wx.HORIZONTAL"), ("bSizer112", "wx.HORIZONTAL"), ("bSizer10", "wx.HORIZONTAL"),
    ("bSizer9", "wx.HORIZONTAL"), ("bSizer11", "wx.VERTICAL"), ("bSizer13", "wx.HORIZONTAL"),
    ("bSizer131", "wx.HORIZONTAL"), ("bSizer101", "wx.HORIZONTAL"), ("bSizer1011", "wx.HORIZONTAL"),
    ("bSizer10111", "wx.HORIZONTAL"),
]


def _numbered(first, last):
    return ["m_button%d" % n for n in range(first, last + 1)]


# The nine key-row panels in creation order: panel, the sizer set on it, keys (attributes), labels.
ALPHA_PANELS = [
    ("Shift", "bSizer111", _numbered(1, 14),
     ["~", "!", "@", "#", "$", "%", "^", "&&", "*", "(", ")", "_", "+", "<-"]),
    ("no_Shift", "bSizer17", _numbered(15, 20) + ["m_button201"] + _numbered(21, 27),
     ["`", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "=", "<-"]),
    ("ui_caps_off_0", "bSizer112", _numbered(28, 41), ["Tab"] + list("qwertyuiop[]") + ["\\"]),
    ("ui_caps_on_0", "bSizer10", _numbered(42, 55), ["Tab"] + list("QWERTYUIOP{}") + ["|"]),
    ("ui_caps_off_1", "bSizer13", ["ui_caps_0"] + _numbered(57, 68), ["Caps"] + list("asdfghjkl;") + ["'", "Enter"]),
    ("ui_caps_on_1", "bSizer131", ["ui_caps_1"] + _numbered(70, 81), ["Caps"] + list("ASDFGHJKL:") + ['"', "Enter"]),
    ("ui_caps_off_2", "bSizer101", ["ui_shift_0"] + _numbered(83, 92) + ["ui_shift_1"],
     ["Shift"] + list("zxcvbnm,./") + ["Shift"]),
    ("ui_caps_on_2", "bSizer1011", ["ui_shift_2"] + _numbered(95, 104) + ["ui_shift_3"],
     ["Shift"] + list("ZXCVBNM<>?") + ["Shift"]),
    ("blank", "bSizer10111", ["m_button106", "m_button107"], ["Space", "ESC"]),
]

# The row sizer that holds each panel's keys (for `no_Shift` it sits inside the panel's sizer).
ALPHA_ROW_SIZERS = dict(zip([p for p, _, _, _ in ALPHA_PANELS],
                            ["bSizer111", "bSizer7", "bSizer112", "bSizer10", "bSizer13", "bSizer131",
                             "bSizer101", "bSizer1011", "bSizer10111"]))

# Deviations of keyboard keys from the form (id wx.ID_ANY, a new wx.Size(60, -1), face wx.EmptyString,
# proportion 0, no colour).
ALPHA_IDS = {"m_button68": "wx.ID_OK", "m_button81": "wx.ID_OK", "m_button107": "wx.ID_CANCEL"}
ALPHA_DEFAULT_SIZE = {"m_button28", "m_button42", "ui_caps_0", "ui_caps_1",
                      "ui_shift_0", "ui_shift_1", "ui_shift_2", "ui_shift_3"}
ALPHA_FREE_SIZE = {"m_button14", "m_button27"}
ALPHA_PROPORTION_1 = {"m_button14", "m_button27", "m_button41", "m_button55", "m_button68", "m_button81",
                      "ui_shift_0", "ui_shift_1", "ui_shift_2", "ui_shift_3", "m_button106", "m_button107"}
ALPHA_FACES = {"m_button2": "宋体"}
ALPHA_COLOURS = {"ui_caps_1": CAPS_HIGHLIGHT}

# Handlers other than on_character; every other bound key is a character key.
ALPHA_HANDLERS = {
    "m_buttonX": "on_clear",
    "m_button14": "on_backspace", "m_button27": "on_backspace",
    "ui_caps_0": "on_caps_on", "ui_caps_1": "on_caps_off",
    "ui_shift_0": "on_shift", "ui_shift_1": "on_shift", "ui_shift_2": "on_shift", "ui_shift_3": "on_shift",
}
ALPHA_UNBOUND = {"m_button68", "m_button81", "m_button107"}

# The 106 keys in binding order, as the bindings list them.
ALPHA_BIND_ORDER = (
    ["m_buttonX"] + _numbered(1, 13) + ["m_button14"] + _numbered(15, 20) + ["m_button201"]
    + _numbered(21, 26) + ["m_button27"] + _numbered(28, 55) + ["ui_caps_0"] + _numbered(57, 67)
    + ["ui_caps_1"] + _numbered(70, 80) + ["ui_shift_0"] + _numbered(83, 92) + ["ui_shift_1", "ui_shift_2"]
    + _numbered(95, 104) + ["ui_shift_3", "m_button106"]
)

ALPHA_UPPER_ATTRS = ["ui_max_len_panel", "m_staticText6", "ui_max_length", "ui_message",
                     "ui_value_normal", "ui_value_password", "m_buttonX"]

ALPHA_UPPER_CREATION = {
    "ui_max_len_panel": ("Panel", ("self", "wx.ID_ANY", POS, DEFAULT, "wx.TAB_TRAVERSAL")),
    "m_staticText6": ("StaticText", ("ui_max_len_panel", "wx.ID_ANY", "Max Length:", POS, DEFAULT, 0)),
    "ui_max_length": ("StaticText", ("ui_max_len_panel", "wx.ID_ANY", "wx.EmptyString", POS,
                                     ("size", (200, -1)), "wx.ST_NO_AUTORESIZE")),
    "ui_message": ("StaticText", ("ui_max_len_panel", "wx.ID_ANY", "wx.EmptyString", POS,
                                  ("size", (-1, -1)), "wx.ST_NO_AUTORESIZE")),
    "ui_value_normal": ("TextCtrl", ("self", "wx.ID_ANY", "wx.EmptyString", POS, DEFAULT, 0)),
    "ui_value_password": ("TextCtrl", ("self", "wx.ID_ANY", "wx.EmptyString", POS, DEFAULT,
                                       "(wx.TE_PASSWORD|wx.TE_READONLY)")),
    "m_buttonX": ("Button", ("self", "wx.ID_ANY", "\u00d7", POS, DEFAULT, 0)),
}

ALPHA_UPPER_CALLS = {
    "ui_max_len_panel": [("SetBackgroundColour", (ENTRY_BACKGROUND,)), ("SetSizer", ("bSizer5",)), ("Layout", ())],
    "m_staticText6": [("Wrap", (-1,)), ("SetFont", (PROMPT_FONT,)), ("Hide", ())],
    "ui_max_length": [("Wrap", (-1,)), ("SetFont", (PROMPT_FONT,)), ("Hide", ())],
    "ui_message": [("Wrap", (-1,)), ("SetFont", (KEY_FONT,))],
    "ui_value_normal": [("SetFont", (ENTRY_FONT,)), ("SetBackgroundColour", (ENTRY_BACKGROUND,))],
    "ui_value_password": [("SetFont", (ENTRY_FONT,)), ("SetBackgroundColour", (ENTRY_BACKGROUND,)), ("Hide", ())],
    "m_buttonX": [("SetFont", (KEYPAD_FONT,)), ("SetBackgroundColour", (ENTRY_BACKGROUND,)), ("Bind", bound("on_clear"))],
}

# The main sizer's thirteen items: item, proportion, flags, border.
ALPHA_MAIN_ITEMS = [
    ("ui_max_len_panel", 0, EXPAND_ALL, 0),
    ("bSizer8", 0, "wx.EXPAND", 0),
    ("Shift", 1, EXPAND_ALL, 0),
    ("bSizer18", 1, "wx.EXPAND", 5),
    ("ui_caps_off_0", 1, EXPAND_ALL, 0),
    ("ui_caps_on_0", 1, EXPAND_ALL, 0),
    ("bSizer9", 0, 0, 0),
    ("bSizer11", 0, "wx.EXPAND", 0),
    ("ui_caps_off_1", 1, EXPAND_ALL, 0),
    ("ui_caps_on_1", 1, EXPAND_ALL, 0),
    ("ui_caps_off_2", 1, EXPAND_ALL, 0),
    ("ui_caps_on_2", 1, EXPAND_ALL, 0),
    ("blank", 1, EXPAND_ALL, 0),
]

ALPHA_OTHER_SIZER_CALLS = {
    "bSizer5": [
        ("Add", ("m_staticText6", 0, KEY_FLAGS, 5)),
        ("Add", ("ui_max_length", 0, ALL_EXPAND, 5)),
        ("Add", ("ui_message", 1, ALL_EXPAND, 5)),
        ("Fit", ("ui_max_len_panel",)),
    ],
    "bSizer8": [
        ("Add", ("ui_value_normal", 1, "wx.ALL", 0)),
        ("Add", ("ui_value_password", 1, "wx.ALL", 0)),
        ("Add", ("m_buttonX", 0, ALL_EXPAND, 0)),
    ],
    "bSizer18": [("Add", ("no_Shift", 1, EXPAND_ALL, 0))],
    "bSizer17": [("Add", ("bSizer7", 1, "wx.EXPAND", 0)), ("Fit", ("no_Shift",))],
    "bSizer9": [],
    "bSizer11": [],
}


def _alpha_keys():
    for panel, _, keys, labels in ALPHA_PANELS:
        assert len(keys) == len(labels), panel
        for attr, label in zip(keys, labels):
            yield panel, attr, label


def _alpha_handler(attr):
    if attr in ALPHA_UNBOUND:
        return None
    return ALPHA_HANDLERS.get(attr, "on_character")


def test_alpha_keypad_tables_agree_with_the_stated_counts():
    # 7 widgets of the header and value row, 9 panels and 108 keyboard keys.
    keys = [attr for _, attr, _ in _alpha_keys()]
    assert len(keys) == 108 and len(set(keys)) == 108
    assert len(ALPHA_UPPER_ATTRS) + len(ALPHA_PANELS) + len(keys) == 124
    assert len(ALPHA_BIND_ORDER) == 106 == 109 - len(ALPHA_UNBOUND)
    assert ALPHA_BIND_ORDER == ["m_buttonX"] + [k for k in keys if k not in ALPHA_UNBOUND]


def test_alpha_keypad_stores_124_attributes_in_creation_order(alpha):
    expected = list(ALPHA_UPPER_ATTRS)
    for panel, _, keys, _ in ALPHA_PANELS:
        expected += [panel] + keys
    assert [attr for attr, _ in alpha.stored] == expected
    assert len(alpha.stored) == 124
    assert sum(1 for _, label in alpha.stored if label.startswith("Button#")) == 109


def test_alpha_keypad_base_initialiser_and_sixteen_sizers(alpha):
    calls = alpha.calls()
    # The dialog's size is a new wx.Size made for the base initialiser alone.
    assert calls[:2] == [("wx", "Size", (994, 571), ()), base_init(("size", (994, 571)))]
    assert [a for o, m, a, _ in calls if (o, m) == ("wx", "BoxSizer")] == [(o,) for _, o in ALPHA_SIZERS]
    assert [m for o, m, _, _ in calls if o == "wx" and m.endswith("Sizer")] == ["BoxSizer"] * 16


def test_alpha_keypad_header_and_value_row(alpha):
    for attr in ALPHA_UPPER_ATTRS:
        assert alpha.creation(attr) == ALPHA_UPPER_CREATION[attr], attr
        assert alpha.calls_on(attr) == ALPHA_UPPER_CALLS[attr], attr


def test_alpha_keypad_keys_follow_the_key_form_with_their_deviations(alpha):
    for panel, attr, label in _alpha_keys():
        if attr in ALPHA_DEFAULT_SIZE:
            size = DEFAULT
        elif attr in ALPHA_FREE_SIZE:
            size = ("size", (-1, -1))
        else:
            size = ("size", (60, -1))
        id_ = ALPHA_IDS.get(attr, "wx.ID_ANY")
        assert alpha.creation(attr) == ("Button", (panel, id_, label, POS, size, 0)), attr
        expected = [("SetFont", (("font", 24, ALPHA_FACES.get(attr, "wx.EmptyString")),))]
        if attr in ALPHA_COLOURS:
            expected.append(("SetBackgroundColour", (ALPHA_COLOURS[attr],)))
        if _alpha_handler(attr) is not None:
            expected.append(("Bind", bound(_alpha_handler(attr))))
        assert alpha.calls_on(attr) == expected, attr


def test_alpha_keypad_panels_and_row_sizers(alpha):
    for panel, panel_sizer, keys, _ in ALPHA_PANELS:
        assert alpha.creation(panel) == ("Panel", ("self", "wx.ID_ANY", POS, DEFAULT, "wx.TAB_TRAVERSAL"))
        assert alpha.calls_on(panel) == [("SetSizer", (panel_sizer,)), ("Layout", ())], panel
        row = ALPHA_ROW_SIZERS[panel]
        expected = [("Add", (attr, 1 if attr in ALPHA_PROPORTION_1 else 0, KEY_FLAGS, 2)) for attr in keys]
        if row == panel_sizer:
            expected.append(("Fit", (panel,)))
        assert alpha.calls_on(row) == expected, row
    for sizer, calls in ALPHA_OTHER_SIZER_CALLS.items():
        assert alpha.calls_on(sizer) == calls, sizer


def test_alpha_keypad_main_sizer_has_thirteen_items_and_the_dialog_is_not_fitted(alpha):
    assert alpha.calls_on("bSizer3") == [("Add", item) for item in ALPHA_MAIN_ITEMS]
    calls = alpha.calls()
    assert [c for c in calls if c[1] == "Fit" and (c[0] == "self" or "self" in c[2])] == []
    start = calls.index(("self", "SetSizer", ("bSizer3",), ()))
    expected = [("self", "SetSizer", ("bSizer3",), ()), ("self", "Layout", (), ()), ("self", "Centre", ("wx.BOTH",), ())]
    expected += [(attr, "Bind", bound(_alpha_handler(attr)), ()) for attr in ALPHA_BIND_ORDER]
    assert calls[start:] == expected


def test_alpha_keypad_binds_106_keys_and_reads_each_handler_per_key(alpha):
    binds = alpha.binds()
    assert [owner for owner, _ in binds] == ALPHA_BIND_ORDER
    per_handler = collections.Counter(args[1][1] for _, args in binds)
    assert per_handler == {"on_character": 97, "on_clear": 1, "on_backspace": 2,
                           "on_caps_on": 1, "on_caps_off": 1, "on_shift": 4}
    for handler, count in per_handler.items():
        assert alpha.gets_on_dialog(handler) == count, handler
    assert collections.Counter(alpha.wx_reads())["EVT_BUTTON"] == 106
    # The unbound keys are exactly the keys with a standard id.
    standard = {attr for attr, label in alpha.stored
                if label.startswith("Button#") and alpha.creation(attr)[1][1] != "wx.ID_ANY"}
    assert standard == ALPHA_UNBOUND


def test_alpha_keypad_fonts_and_colours(alpha):
    fonts = [alpha.resolve(label) for label in alpha.made if label.startswith("Font#")]
    assert len(fonts) == 114
    assert collections.Counter(size for _, size, _ in fonts) == {14: 2, 20: 1, 24: 109, 32: 2}
    assert [face for _, _, face in fonts if face != "wx.EmptyString"] == ["宋体"]
    colours = [(alpha.resolve(label), index) for label, index in alpha.maker_index.items() if label.startswith("Colour#")]
    first_key_row = alpha.maker_index[alpha.widget_of["Shift"]]
    assert [c for c, index in colours if index < first_key_row] == [ENTRY_BACKGROUND] * 4
    assert [c for c, index in colours if index > first_key_row] == [CAPS_HIGHLIGHT]


def test_alpha_keypad_hides_exactly_three_widgets(alpha):
    calls = alpha.calls()
    assert [(o, m) for o, m, _, _ in calls if m in ("Hide", "Show", "Enable")] == [
        ("m_staticText6", "Hide"), ("ui_max_length", "Hide"), ("ui_value_password", "Hide")]


# ---------------------------------------------------------------------------------------------------------
# DigitPasswordKeypad

# attribute, label, id, disabled, handler (None: unbound), in grid order.
PASSWORD_KEYS = [
    ("m_button2", "7", "wx.ID_ANY", False, "on_digit"),
    ("m_button3", "8", "wx.ID_ANY", False, "on_digit"),
    ("m_button4", "9", "wx.ID_ANY", False, "on_digit"),
    ("m_button5", "ENT", "wx.ID_ANY", False, "on_confirm"),
    ("m_button6", "4", "wx.ID_ANY", False, "on_digit"),
    ("m_button7", "5", "wx.ID_ANY", False, "on_digit"),
    ("m_button8", "6", "wx.ID_ANY", False, "on_digit"),
    ("m_button9", "CLR", "wx.ID_ANY", False, "on_clear"),
    ("m_button10", "1", "wx.ID_ANY", False, "on_digit"),
    ("m_button11", "2", "wx.ID_ANY", False, "on_digit"),
    ("m_button12", "3", "wx.ID_ANY", False, "on_digit"),
    ("m_button13", "ESC", "wx.ID_CANCEL", False, None),
    ("DotPoint", "\u00b7", "wx.ID_ANY", True, None),
    ("m_button15", "0", "wx.ID_ANY", False, "on_digit"),
    ("m_button16", "-", "wx.ID_ANY", True, None),
    ("m_button17", "+", "wx.ID_ANY", True, None),
]


def test_password_keypad_stores_its_18_widgets_in_order(password):
    assert [(attr,) + password.creation(attr) for attr, _ in password.stored] == [
        ("ui_message", "StaticText", ("self", "wx.ID_ANY", "请输入密码：", POS, DEFAULT, 0)),
        ("ui_text", "TextCtrl", ("self", "wx.ID_ANY", "wx.EmptyString", POS, DEFAULT, "(wx.TE_PASSWORD|wx.TE_RIGHT)")),
    ] + [(attr, "Button", ("self", id_, label, POS, DEFAULT, 0)) for attr, label, id_, _, _ in PASSWORD_KEYS]


def test_password_keypad_prompt_and_field_read_wx_28_times(password):
    assert password.calls_on("ui_message") == [
        ("Wrap", (-1,)), ("SetFont", (PROMPT_FONT,)), ("SetForegroundColour", (TEXT_BLUE,)),
        ("SetBackgroundColour", (PROMPT_BACKGROUND,))]
    assert password.calls_on("ui_text") == [("SetFont", (ENTRY_FONT,)), ("SetBackgroundColour", (ENTRY_BACKGROUND,))]
    log = password.log
    start = next(i for i, e in enumerate(log) if e[0] == "call" and e[1] == "wx.BoxSizer") + 1
    end = log.index(("wx", "GridSizer"))
    assert len(password.wx_reads(log[start:end])) == 28


def test_password_keypad_reads_wx_212_times(password):
    assert len(password.wx_reads()) == 212


def test_password_keypad_grid_fonts_and_disabled_keys(password):
    grid_fonts = [password.resolve(label) for label, index in password.maker_index.items()
                  if label.startswith("Font#") and index > password.maker_index["GridSizer#1"]]
    assert grid_fonts == [KEYPAD_FONT] * 16
    for attr, _, _, disabled, handler in PASSWORD_KEYS:
        expected = [("SetFont", (KEYPAD_FONT,))]
        if disabled:
            expected.append(("Enable", (False,)))
        if handler is not None:
            expected.append(("Bind", bound(handler)))
        assert password.calls_on(attr) == expected, attr
    # Each disabled key is disabled after its font is set and before it is added to the grid.
    calls = password.calls()
    for attr in ("DotPoint", "m_button16", "m_button17"):
        font = calls.index((attr, "SetFont", (KEYPAD_FONT,), ()))
        assert calls[font + 1:font + 3] == [(attr, "Enable", (False,), ()),
                                            ("gSizer1", "Add", (attr, 0, "wx.ALL", 5), ())]
    assert sum(1 for c in calls if c[1] == "Enable") == 3


def test_password_keypad_sizers_finish_and_twelve_bindings(password):
    assert password.calls()[0] == base_init(DEFAULT)
    assert password.calls_on("bSizer2") == [
        ("Add", ("ui_message", 0, ALL_EXPAND, 0)), ("Add", ("ui_text", 0, ALL_EXPAND, 0)),
        ("Add", ("gSizer1", 1, "wx.EXPAND", 0)), ("Fit", ("self",))]
    assert password.calls_on("gSizer1") == [("Add", (attr, 0, "wx.ALL", 5)) for attr, _, _, _, _ in PASSWORD_KEYS]
    calls = password.calls()
    start = calls.index(("self", "SetSizer", ("bSizer2",), ()))
    expected = [("self", "SetSizer", ("bSizer2",), ()), ("self", "Layout", (), ()),
                ("bSizer2", "Fit", ("self",), ()), ("self", "Centre", ("wx.BOTH",), ())]
    expected += [(attr, "Bind", bound(handler), ()) for attr, _, _, _, handler in PASSWORD_KEYS if handler]
    assert calls[start:] == expected
    assert [owner for owner, _ in password.binds()] == [
        "m_button2", "m_button3", "m_button4", "m_button5", "m_button6", "m_button7",
        "m_button8", "m_button9", "m_button10", "m_button11", "m_button12", "m_button15"]
