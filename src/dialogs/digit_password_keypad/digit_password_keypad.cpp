// DigitPasswordKeypad: the masked numeric keypad for entering a PIN.
//
//     请输入密码：
//                                 ****     <- ui_text, masked
//     "7" "8" "9" "ENT"
//     "4" "5" "6" "CLR"
//     "1" "2" "3" "ESC"
//     "·" "0" "-" "+"                      <- "·", "-" and "+" disabled
#include "dialogs/digit_password_keypad/digit_password_keypad.hpp"

#include "dialogs/common/dialog.hpp"
#include "dialogs/common/handlers.hpp"
#include "dialogs/common/keypad.hpp"
#include "dialogs/common/style.hpp"
#include "dialogs/common/toolkit.hpp"

namespace vzk::digit_password_keypad {
namespace {

using namespace dialogs;

const Identifier DigitPasswordKeypad{"DigitPasswordKeypad"};
const Identifier on_digit{"on_digit"};
const Identifier on_confirm{"on_confirm"};
const Identifier on_clear{"on_clear"};

const Identifier ui_text{"ui_text"};

const Text prompt{"请输入密码："};

// Twelve keys are bound; "ESC" ends the dialog through its standard id, and "·", "-" and "+" start disabled.
const KeypadRoles keypad_roles = {
    // kind          handler       enabled
    {Key::digit,     &on_digit,    true},
    {Key::enter,     &on_confirm,  true},
    {Key::clear,     &on_clear,    true},
    {Key::escape,    nullptr,      true},
    {Key::dot,       nullptr,      false},
    {Key::minus,     nullptr,      false},
    {Key::plus,      nullptr,      false},
};

void construct(Handle self, Handle parent)
{
    init_dialog(self, parent, Value::toolkit(DefaultSize));
    self.attr(SetSizeHints)({wx(DefaultSize), wx(DefaultSize)});
    Ref bSizer2 = wx(BoxSizer)({wx(VERTICAL)});

    add_prompt(self, bSizer2, prompt);

    // The masked field, right-aligned and empty.
    self.set(ui_text, wx(TextCtrl)({self, wx(ID_ANY), wx(EmptyString), wx(DefaultPosition), wx(DefaultSize),
                                    wx_or(TE_PASSWORD, TE_RIGHT)}));
    self.attr(ui_text).attr(SetFont)({entry_font()});
    self.attr(ui_text).attr(SetBackgroundColour)({entry_background()});
    bSizer2.attr(Add)({self.attr(ui_text), zero, wx_or(ALL, EXPAND), zero});

    // The keypad grid; then laid out, fitted, centred, and the keys bound.
    finish_keypad(self, bSizer2, keypad_roles);
}

const Method methods[] = {
    {init_,      "DigitPasswordKeypad.__init__",   Parameters::constructor, construct},
    {del_,       "DigitPasswordKeypad.__del__",    Parameters::finaliser,   nullptr},
    {on_digit,   "DigitPasswordKeypad.on_digit",   Parameters::handler,     pass_through},
    {on_confirm, "DigitPasswordKeypad.on_confirm", Parameters::handler,     pass_through},
    {on_clear,   "DigitPasswordKeypad.on_clear",   Parameters::handler,     pass_through},
};

}  // namespace

const DialogClass dialog = dialog_class(DigitPasswordKeypad, methods);

}  // namespace vzk::digit_password_keypad
