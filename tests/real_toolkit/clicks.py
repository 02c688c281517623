"""Real mouse clicks on a dialog's keys, made with the toolkit's input simulator, and modal runs driven by them.

Plain Python on wxPython, with no test framework: the suite uses it, and so does a README example run as a
program of its own.
"""
import time

import wx

# Seconds: for a shown dialog to be painted, and for a click to travel through the X server and the toolkit.
PAINT_TIMEOUT = 5
CLICK_TIMEOUT = 10
# Seconds a modal run may go on after its drive has ended.
END_TIMEOUT = 3
# What ShowModal() returns when the suite had to end a modal run itself.
NOT_ENDED = 424242


def wait(condition, timeout):
    """Let the toolkit run until `condition()` holds; whether it did within `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            return False
        wx.Yield()
        time.sleep(0.001)
    return True


class Mouse:
    """Clicks on the keys of a dialog, each key named by the dialog attribute that holds it."""

    def __init__(self, dialog):
        self.dialog = dialog
        self.painted = False
        self.simulator = wx.UIActionSimulator()
        dialog.Bind(wx.EVT_PAINT, self._on_paint)

    def _on_paint(self, event):
        self.painted = True
        event.Skip()

    def shown(self):
        """Show the dialog if it is hidden, and wait for it to be painted."""
        # A click sent before the dialog is on the screen would land on whatever lies below it.
        if not self.dialog.IsShown():
            self.painted = False
            self.dialog.Show()
        wait(lambda: self.painted, PAINT_TIMEOUT)

    def press(self, attr):
        """Click the centre of the key stored as `attr`, without waiting for the click to arrive; return a name
        for the key in messages."""
        key = getattr(self.dialog, attr)
        name = "%s (%r)" % (attr, key.GetLabel())
        self.shown()
        assert key.IsShownOnScreen(), "%s does not show" % name
        centre = key.ClientToScreen(wx.Point(*key.GetClientSize()) / 2)
        assert self.dialog.GetScreenRect().Contains(centre), "the centre of %s, %s, lies outside the dialog" % (name, centre)
        self.simulator.MouseMove(centre.x, centre.y)
        self.simulator.MouseClick()
        return name


class Clicker(Mouse):
    """Clicks on a dialog of a recording subclass (conftest.recording_subclass), each followed to its end.

    A click is over when its button event has reached the dialog itself: the event of an unbound key goes
    straight up to it, that of a bound key once the key's handler has skipped it. The dialog's own handling
    of the standard ids runs after that.
    """

    def __init__(self, dialog):
        super().__init__(dialog)
        self.handled = type(dialog).handled
        self.reached = []
        dialog.Bind(wx.EVT_BUTTON, self._on_button)

    def _on_button(self, event):
        self.reached.append(event.GetEventObject())
        event.Skip()

    def click(self, attr):
        """Click the key stored as `attr` and return the names of the handlers that its click reached."""
        key = getattr(self.dialog, attr)
        handled, reached = len(self.handled), len(self.reached)
        name = self.press(attr)
        # A handler and the dialog get the event in one dispatch: once either has it, the click is over.
        arrived = wait(lambda: len(self.reached) > reached or len(self.handled) > handled, CLICK_TIMEOUT)
        new = self.handled[handled:]
        assert arrived, "the click on %s reached nothing within %s s" % (name, CLICK_TIMEOUT)
        skipped = len(self.reached) > reached
        assert skipped, "the click on %s reached %s but not the dialog: the event was not skipped" % (name, [n for n, _ in new])
        assert all(k is key for k in self.reached[reached:]), "the click on %s reached the dialog from %s" % (name, [(k.GetLabel(), k) for k in self.reached[reached:]])
        assert all(k is key for _, k in new), "the click on %s reached a handler with another key's event" % name
        return [n for n, _ in new]

    def click_to_end_modal(self, attr):
        """Show the dialog modally, click `attr` from inside the modal run; return ShowModal()'s result and the
        names of the handlers that the click reached."""
        self.painted = False
        return run_modal(self.dialog, lambda: self.click(attr), PAINT_TIMEOUT + CLICK_TIMEOUT)


def run_modal(dialog, drive, timeout, show_modal=wx.Dialog.ShowModal):
    """Run `dialog` modally through `show_modal(dialog)` and call `drive()` from inside the modal run; return
    ShowModal()'s result and what `drive()` returned, or raise what it raised.

    Whatever happens, the modal run ends, with NOT_ENDED where the suite has to end it: at once when `drive()`
    raises, END_TIMEOUT seconds after it returns, and `timeout` + END_TIMEOUT seconds after the run began. No
    timer outlives the run to end a later one.
    """
    outcome = {}
    timers = []

    def end_if_still_modal():
        if dialog.IsModal():
            dialog.EndModal(NOT_ENDED)

    def run():
        try:
            outcome["result"] = drive()
        except BaseException as exc:
            outcome["error"] = exc
            end_if_still_modal()
        else:
            timers.append(wx.CallLater(END_TIMEOUT * 1000, end_if_still_modal))

    timers.append(wx.CallLater((timeout + END_TIMEOUT) * 1000, end_if_still_modal))
    wx.CallAfter(run)
    code = show_modal(dialog)
    for timer in timers:
        timer.Stop()
    if "error" in outcome:
        raise outcome["error"]
    return code, outcome.get("result")
