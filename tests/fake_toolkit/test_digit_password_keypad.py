"""DigitPasswordKeypad's constructor in the cases of its own: the forms of its call, failures in its grid and
bindings, and host subclasses that change what a key attribute or a handler gives."""

import pytest

import fake_toolkit
import wx
from trace_tools import alive, assert_same_log, build, calls, operation_number
from twins import digit_password_keypad as twin
from vzk_keydeck import DigitPasswordKeypad

KEYS = ["m_button2", "m_button3", "m_button4", "m_button5", "m_button6", "m_button7", "m_button8", "m_button9",
        "m_button10", "m_button11", "m_button12", "m_button13", "DotPoint", "m_button15", "m_button16", "m_button17"]


def bindings(log):
    """(key attribute, bound function name) of each Bind call, in order."""
    stored = {entry[3]: entry[2] for entry in log if entry[0] == "set"}
    return [(stored[entry[1].split(".")[0]], entry[2][1][1]) for entry in log
            if entry[0] == "call" and entry[1].endswith(".Bind")]


@pytest.mark.parametrize("form", [
    lambda cls, w: cls(parent=w),
    lambda cls, w: cls.__init__(cls.__new__(cls), parent=w),
    lambda cls, w: cls.__init__(self=cls.__new__(cls), parent=w),
    lambda cls, w: cls.__init__(parent=w, self=cls.__new__(cls)),
], ids=["class(parent=w)", "init(d, parent=w)", "init(self=d, parent=w)", "init(parent=w, self=d)"])
def test_the_parent_by_keyword_builds_as_by_position(frame, form):
    _, positional = fake_toolkit.trace(DigitPasswordKeypad, frame)
    outcome, log = fake_toolkit.trace(form, DigitPasswordKeypad, frame)
    assert not isinstance(outcome, BaseException), outcome
    assert_same_log(log, positional, "keyword form", "positional")


def test_a_failing_esc_key_leaves_eleven_keys_and_nothing_finished(frame, no_gc):
    _, full = fake_toolkit.trace(DigitPasswordKeypad, frame)
    esc = operation_number(full, ("call", "wx.Button"), 12)
    assert full[esc - 1][2][1:3] == ("wx.ID_CANCEL", "ESC")
    built, exc, names = build(DigitPasswordKeypad, frame, fault=esc)
    assert isinstance(exc, fake_toolkit.Injected) and exc.k == esc
    assert "DigitPasswordKeypad.__init__" in names
    assert list(vars(built)) == ["ui_message", "ui_text"] + KEYS[:11]
    made = calls(fake_toolkit.log)
    assert made.count("GridSizer#1.Add") == 11 and made.count("BoxSizer#1.Add") == 2
    # Neither SetSizer, Layout, Fit nor Centre ran, and no key is bound.
    assert [c for c in made if c.startswith("Dialog#1.")] == ["Dialog#1.SetSizeHints"]
    assert [c for c in made if c.endswith((".Fit", ".Bind"))] == []
    del built, exc
    assert alive() == []


class Unreadable(Exception):
    pass


def test_an_unreadable_clear_handler_stops_after_seven_bindings(frame, no_gc):
    raised = []

    class Host(DigitPasswordKeypad):
        @property
        def on_clear(self):
            raised.append(Unreadable("on_clear"))
            raise raised[-1]

    built, exc, names = build(Host, frame)
    assert exc is raised[0] and len(raised) == 1
    assert "DigitPasswordKeypad.__init__" in names
    log = fake_toolkit.log
    assert bindings(log) == [("m_button2", "on_digit"), ("m_button3", "on_digit"), ("m_button4", "on_digit"),
                             ("m_button5", "on_confirm"), ("m_button6", "on_digit"), ("m_button7", "on_digit"),
                             ("m_button8", "on_digit")]
    # The read of the handler was the last operation: "CLR", "1", "2", "3" and "0" stay unbound.
    assert log[-1] == ("get", "Dialog#1", "on_clear")
    assert list(vars(built)) == ["ui_message", "ui_text"] + KEYS
    del built, exc, raised[:]
    assert alive() == []


def test_a_subclass_confirm_handler_gets_ent_and_the_digits_keep_theirs(frame):
    def confirmed(self, event):
        event.Skip()

    class Host(DigitPasswordKeypad):
        on_confirm = confirmed

    _, log = fake_toolkit.trace(Host, frame)
    _, plain = fake_toolkit.trace(DigitPasswordKeypad, frame)
    expected = [(key, "confirmed" if handler == "on_confirm" else handler) for key, handler in bindings(plain)]
    assert bindings(log) == expected
    assert ("m_button5", "confirmed") in expected and len(expected) == 12


def test_a_key_attribute_that_reads_back_another_object_is_the_one_configured(frame):
    # The host keeps what is stored as DotPoint aside and gives a panel of its own when it is read.
    def host_class(base):
        class Host(base):
            @property
            def DotPoint(self):
                return stand_in

            @DotPoint.setter
            def DotPoint(self, value):
                object.__setattr__(self, "kept", value)
        return Host

    stand_in = wx.Panel(None)
    other = fake_toolkit.label(stand_in)
    _, log = fake_toolkit.trace(host_class(DigitPasswordKeypad), frame)
    _, twin_log = fake_toolkit.trace(host_class(twin.DigitPasswordKeypad), frame)
    assert_same_log(log, twin_log)
    # SetFont, Enable and Add went to the object read back; the button stored as DotPoint got no call.
    stored = [entry[3] for entry in log if entry[:3] == ("set", "Dialog#1", "DotPoint")]
    assert stored == ["Button#13"]
    assert [c for c in calls(log) if c.startswith(other + ".")] == [other + ".SetFont", other + ".Enable"]
    assert ("call", "GridSizer#1.Add", (other, 0, "wx.ALL", 5), ()) in log
    assert [c for c in calls(log) if c.startswith("Button#13.")] == []
