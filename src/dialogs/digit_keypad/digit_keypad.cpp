// DigitKeypad: the numeric keypad for entering a number.
#include "dialogs/digit_keypad/digit_keypad.hpp"

#include "dialogs/common/handlers.hpp"

namespace vzk::digit_keypad {
namespace {

const Identifier DigitKeypad{"DigitKeypad"};
const Identifier OnDigit{"OnDigit"};
const Identifier on_enter{"on_enter"};
const Identifier OnClearAll{"OnClearAll"};
const Identifier OnESC{"OnESC"};
const Identifier OnDot{"OnDot"};
const Identifier OnNegative{"OnNegative"};
const Identifier OnPositive{"OnPositive"};

void construct(Handle, Handle)
{
    PyErr_SetString(PyExc_NotImplementedError, "DigitKeypad is not built yet");
    throw PythonError{};
}

const Method methods[] = {
    {init_,      "DigitKeypad.__init__",   Parameters::constructor, construct},
    {del_,       "DigitKeypad.__del__",    Parameters::finaliser,   nullptr},
    {OnDigit,    "DigitKeypad.OnDigit",    Parameters::handler,     dialogs::pass_through},
    {on_enter,   "DigitKeypad.on_enter",   Parameters::handler,     dialogs::pass_through},
    {OnClearAll, "DigitKeypad.OnClearAll", Parameters::handler,     dialogs::pass_through},
    {OnESC,      "DigitKeypad.OnESC",      Parameters::handler,     dialogs::pass_through},
    {OnDot,      "DigitKeypad.OnDot",      Parameters::handler,     dialogs::pass_through},
    {OnNegative, "DigitKeypad.OnNegative", Parameters::handler,     dialogs::pass_through},
    {OnPositive, "DigitKeypad.OnPositive", Parameters::handler,     dialogs::pass_through},
};

}  // namespace

const DialogClass dialog = dialog_class(DigitKeypad, methods);

}  // namespace vzk::digit_keypad
