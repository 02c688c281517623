// DigitKeypad: the class as the module registers it.
#pragma once

#include "module/method.hpp"

namespace vzk::digit_keypad {

extern const DialogClass dialog;

}  // namespace vzk::digit_keypad
