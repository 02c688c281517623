/*
 * Builds the parts shared by the two numeric keypads: a blue prompt label and the sixteen-key grid
 * below it. Call add_prompt before finish_keypad, or the prompt lands below the grid, because
 * finish_keypad appends the grid to the same top sizer. finish_keypad then hands that sizer to the
 * dialog, fits and centres it, and binds last. role_of maps each key's kind through the dialog's
 * roles table, which decides whether the key starts disabled and which handler, if any, it gets.
 */
#include "dialogs/common/keypad.hpp"

#include "dialogs/common/dialog.hpp"
#include "dialogs/common/style.hpp"
#include "dialogs/common/toolkit.hpp"

namespace vzk::dialogs {
namespace {

struct GridKey {
    Identifier attribute;
    Text label;
    const Identifier& id;
    Key key;
};

// Listed row by row. The grid sizer fills its four columns left to right, so this order is both
// the on-screen order and the binding order.
const GridKey grid[] = {
    // attribute     label  id         kind
    {"m_button2",    "7",   ID_ANY,    Key::digit},
    {"m_button3",    "8",   ID_ANY,    Key::digit},
    {"m_button4",    "9",   ID_ANY,    Key::digit},
    {"m_button5",    "ENT", ID_ANY,    Key::enter},
    {"m_button6",    "4",   ID_ANY,    Key::digit},
    {"m_button7",    "5",   ID_ANY,    Key::digit},
    {"m_button8",    "6",   ID_ANY,    Key::digit},
    {"m_button9",    "CLR", ID_ANY,    Key::clear},
    {"m_button10",   "1",   ID_ANY,    Key::digit},
    {"m_button11",   "2",   ID_ANY,    Key::digit},
    {"m_button12",   "3",   ID_ANY,    Key::digit},
    {"m_button13",   "ESC", ID_CANCEL, Key::escape},
    {"DotPoint",     "·",   ID_ANY,    Key::dot},  // U+00B7, a middle dot
    {"m_button15",   "0",   ID_ANY,    Key::digit},
    {"m_button16",   "-",   ID_ANY,    Key::minus},
    {"m_button17",   "+",   ID_ANY,    Key::plus},
};

const Int four{4};
const IntTuple four_columns{&zero, &four, &zero, &zero};  // rows as needed, 4 columns, no gaps

// Returns the first role whose kind matches. For example, "CLR" (Key::clear) takes the entry whose
// key is Key::clear, and each of the ten digit keys shares the single Key::digit entry.
const KeyRole& role_of(const GridKey& key, const KeypadRoles& roles)
{
    for (const KeyRole& role : roles)
        if (role.key == key.key)
            return role;
    return roles[0];  // every table names all seven kinds
}

const Identifier ui_message{"ui_message"};

}  // namespace

void add_prompt(Handle self, Handle top_sizer, const Text& prompt)
{
    self.set(ui_message, wx(StaticText)({self, wx(ID_ANY), prompt, wx(DefaultPosition), wx(DefaultSize), zero}));
    self.attr(ui_message).attr(Wrap)({minus_one});
    self.attr(ui_message).attr(SetFont)({prompt_font()});
    self.attr(ui_message).attr(SetForegroundColour)({text_blue()});
    self.attr(ui_message).attr(SetBackgroundColour)({prompt_background()});
    top_sizer.attr(Add)({self.attr(ui_message), zero, wx_or(ALL, EXPAND), zero});
}

void finish_keypad(Handle self, Handle top_sizer, const KeypadRoles& roles)
{
    Ref gSizer1 = wx(GridSizer).call(four_columns);
    for (const GridKey& key : grid) {
        self.set(key.attribute, wx(Button)({self, wx(key.id), key.label, wx(DefaultPosition), wx(DefaultSize), zero}));
        self.attr(key.attribute).attr(SetFont)({keypad_key_font()});
        if (!role_of(key, roles).enabled)
            self.attr(key.attribute).attr(Enable)({Py_False});
        gSizer1.attr(Add)({self.attr(key.attribute), zero, wx(ALL), five});
    }
    top_sizer.attr(Add)({gSizer1, one, wx(EXPAND), zero});

    self.attr(SetSizer)({top_sizer});
    self.attr(Layout)();
    // Fit resizes the dialog to the top sizer's minimum size, so the dialog takes the size of the
    // prompt and grid.
    top_sizer.attr(Fit)({self});
    self.attr(Centre)({wx(BOTH)});

    for (const GridKey& key : grid)
        if (const Identifier* handler = role_of(key, roles).handler)
            bind(self, key.attribute, *handler);
}

}  // namespace vzk::dialogs
