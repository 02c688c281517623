// DigitPasswordKeypad: the masked numeric keypad for entering a PIN.
#include "dialogs/digit_password_keypad/digit_password_keypad.hpp"

#include "dialogs/common/handlers.hpp"

namespace vzk::digit_password_keypad {
namespace {

const Identifier DigitPasswordKeypad{"DigitPasswordKeypad"};
const Identifier on_digit{"on_digit"};
const Identifier on_confirm{"on_confirm"};
const Identifier on_clear{"on_clear"};

void construct(Handle, Handle)
{
    PyErr_SetString(PyExc_NotImplementedError, "DigitPasswordKeypad is not built yet");
    throw PythonError{};
}

const Method methods[] = {
    {init_,      "DigitPasswordKeypad.__init__",   Parameters::constructor, construct},
    {del_,       "DigitPasswordKeypad.__del__",    Parameters::finaliser,   nullptr},
    {on_digit,   "DigitPasswordKeypad.on_digit",   Parameters::handler,     dialogs::pass_through},
    {on_confirm, "DigitPasswordKeypad.on_confirm", Parameters::handler,     dialogs::pass_through},
    {on_clear,   "DigitPasswordKeypad.on_clear",   Parameters::handler,     dialogs::pass_through},
};

}  // namespace

const DialogClass dialog = dialog_class(DigitPasswordKeypad, methods);

}  // namespace vzk::digit_password_keypad
