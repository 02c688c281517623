// AlphaKeypad: the on-screen keyboard for entering text.
#include "dialogs/alpha_keypad/alpha_keypad.hpp"

#include "dialogs/common/handlers.hpp"

namespace vzk::alpha_keypad {
namespace {

const Identifier AlphaKeypad{"AlphaKeypad"};
const Identifier on_clear{"on_clear"};
const Identifier on_character{"on_character"};
const Identifier on_backspace{"on_backspace"};
const Identifier on_caps_on{"on_caps_on"};
const Identifier on_caps_off{"on_caps_off"};
const Identifier on_shift{"on_shift"};

void construct(Handle, Handle)
{
    PyErr_SetString(PyExc_NotImplementedError, "AlphaKeypad is not built yet");
    throw PythonError{};
}

const Method methods[] = {
    {init_,        "AlphaKeypad.__init__",     Parameters::constructor, construct},
    {del_,         "AlphaKeypad.__del__",      Parameters::finaliser,   nullptr},
    {on_clear,     "AlphaKeypad.on_clear",     Parameters::handler,     dialogs::pass_through},
    {on_character, "AlphaKeypad.on_character", Parameters::handler,     dialogs::pass_through},
    {on_backspace, "AlphaKeypad.on_backspace", Parameters::handler,     dialogs::pass_through},
    {on_caps_on,   "AlphaKeypad.on_caps_on",   Parameters::handler,     dialogs::pass_through},
    {on_caps_off,  "AlphaKeypad.on_caps_off",  Parameters::handler,     dialogs::pass_through},
    {on_shift,     "AlphaKeypad.on_shift",     Parameters::handler,     dialogs::pass_through},
};

}  // namespace

const DialogClass dialog = dialog_class(AlphaKeypad, methods);

}  // namespace vzk::alpha_keypad
