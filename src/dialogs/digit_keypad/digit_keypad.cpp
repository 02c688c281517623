// DigitKeypad: the numeric keypad for entering a number.
//
//     请输入一个数：
//     Min: <ui_minimum>   Max: <ui_maxmum>
//                                   0      <- mValueField
//     "7" "8" "9" "ENT"
//     "4" "5" "6" "CLR"
//     "1" "2" "3" "ESC"
//     "·" "0" "-" "+"
#include "dialogs/digit_keypad/digit_keypad.hpp"

#include "dialogs/common/dialog.hpp"
#include "dialogs/common/handlers.hpp"
#include "dialogs/common/keypad.hpp"
#include "dialogs/common/style.hpp"
#include "dialogs/common/toolkit.hpp"

namespace vzk::digit_keypad {
namespace {

using namespace dialogs;

// Handler identifiers do two jobs: the methods table stores them as class attributes, and
// keypad_roles binds keys to them. Both must use the same Identifier for a bound name to exist on
// the class.
const Identifier DigitKeypad{"DigitKeypad"};
const Identifier OnDigit{"OnDigit"};
const Identifier on_enter{"on_enter"};
const Identifier OnClearAll{"OnClearAll"};
const Identifier OnESC{"OnESC"};
const Identifier OnDot{"OnDot"};
const Identifier OnNegative{"OnNegative"};
const Identifier OnPositive{"OnPositive"};

// Both are instance attributes set on self during construct. Each later step reads them back
// through self.attr rather than through a local.
const Identifier ui_minmax_panel{"ui_minmax_panel"};
const Identifier mValueField{"mValueField"};

const Text prompt{"请输入一个数："};
// The field starts out showing "0", right-aligned by TE_RIGHT.
const Text initial_value{"0"};

// The labels of the min/max panel, in creation order: a caption, then the label its value goes in.
struct MinMaxLabel {
    Identifier attribute;
    Value label;
    // This is a reference, so the table uses the shared zero and one constants. label and flags
    // are cells evaluated when each StaticText is made.
    const Int& proportion;
    Value flags;
};

const Text min_caption{"Min:"};
const Text max_caption{"Max:"};

// Captions take proportion 0 and plain ALL. The value labels take proportion 1 with ALL|EXPAND, so
// they share the panel's spare width, and they start empty.
const MinMaxLabel minmax_labels[] = {
    // attribute        label                           proportion  flags
    {"m_staticText3",   Value::constant(min_caption),   zero,       Value::toolkit(ALL)},
    {"ui_minimum",      Value::toolkit(EmptyString),    one,        Value::flags(ALL, EXPAND)},
    {"m_staticText5",   Value::constant(max_caption),   zero,       Value::toolkit(ALL)},
    {"ui_maxmum",       Value::toolkit(EmptyString),    one,        Value::flags(ALL, EXPAND)},
};

// Every key of the grid is bound, each kind to its own handler.
const KeypadRoles keypad_roles = {
    // kind          handler       enabled
    {Key::digit,     &OnDigit,     true},
    {Key::enter,     &on_enter,    true},
    {Key::clear,     &OnClearAll,  true},
    {Key::escape,    &OnESC,       true},
    {Key::dot,       &OnDot,       true},
    {Key::minus,     &OnNegative,  true},
    {Key::plus,      &OnPositive,  true},
};

// Runs as DigitKeypad.__init__(self, parent). Each Add appends, so the build order (prompt,
// min/max panel, value field, keypad) is also the top-to-bottom order in bSizer2.
void construct(Handle self, Handle parent)
{
    init_dialog(self, parent, Value::toolkit(DefaultSize));
    self.attr(SetSizeHints)({wx(DefaultSize), wx(DefaultSize)});
    Ref bSizer2 = wx(BoxSizer)({wx(VERTICAL)});

    add_prompt(self, bSizer2, prompt);

    // The min/max panel, finished before it is added.
    create_panel(self, ui_minmax_panel);
    // The panel exists only after create_panel, so it must be created before this read and before
    // its labels are made with it as parent.
    self.attr(ui_minmax_panel).attr(SetBackgroundColour)({entry_background()});
    Ref bSizer5 = wx(BoxSizer)({wx(HORIZONTAL)});
    for (const MinMaxLabel& label : minmax_labels) {
        // Each label is stored on self under its attribute name first, because the next lines
        // reach it only through self.attr. The trailing zero is the style.
        self.set(label.attribute, wx(StaticText)({self.attr(ui_minmax_panel), wx(ID_ANY), label.label(),
                                                  wx(DefaultPosition), wx(DefaultSize), zero}));
        self.attr(label.attribute).attr(Wrap)({minus_one});
        self.attr(label.attribute).attr(SetFont)({prompt_font()});
        self.attr(label.attribute).attr(SetForegroundColour)({text_blue()});
        // Border 5 applies on every side when flags include ALL.
        bSizer5.attr(Add)({self.attr(label.attribute), label.proportion, label.flags(), five});
    }
    finish_panel(self, ui_minmax_panel, bSizer5);
    // Proportion 0 keeps the panel at its natural height in the vertical sizer, and EXPAND
    // stretches it across; there is no border.
    bSizer2.attr(Add)({self.attr(ui_minmax_panel), zero, wx_or(ALL, EXPAND), zero});

    // The value field.
    self.set(mValueField,
             wx(TextCtrl)({self, wx(ID_ANY), initial_value, wx(DefaultPosition), wx(DefaultSize), wx(TE_RIGHT)}));
    self.attr(mValueField).attr(SetFont)({entry_font()});
    self.attr(mValueField).attr(SetBackgroundColour)({entry_background()});
    bSizer2.attr(Add)({self.attr(mValueField), zero, wx_or(ALL, EXPAND), zero});

    // The keypad grid; then laid out, fitted, centred, and the keys bound.
    finish_keypad(self, bSizer2, keypad_roles);
}

// The names here must match keypad_roles: every one of the seven key kinds is bound, and every
// handler is pass_through.
const Method methods[] = {
    {init_,      "DigitKeypad.__init__",   Parameters::constructor, construct},
    {del_,       "DigitKeypad.__del__",    Parameters::finaliser,   nullptr},
    {OnDigit,    "DigitKeypad.OnDigit",    Parameters::handler,     pass_through},
    {on_enter,   "DigitKeypad.on_enter",   Parameters::handler,     pass_through},
    {OnClearAll, "DigitKeypad.OnClearAll", Parameters::handler,     pass_through},
    {OnESC,      "DigitKeypad.OnESC",      Parameters::handler,     pass_through},
    {OnDot,      "DigitKeypad.OnDot",      Parameters::handler,     pass_through},
    {OnNegative, "DigitKeypad.OnNegative", Parameters::handler,     pass_through},
    {OnPositive, "DigitKeypad.OnPositive", Parameters::handler,     pass_through},
};

}  // namespace

// register_classes turns this description into the Python class DigitKeypad, a subclass of
// wx.Dialog, stored in the module globals.
const DialogClass dialog = dialog_class(DigitKeypad, methods);

}  // namespace vzk::digit_keypad
