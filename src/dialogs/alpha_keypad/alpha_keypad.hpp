// AlphaKeypad: the class as the module registers it.
#pragma once

#include "module/method.hpp"

namespace vzk::alpha_keypad {

extern const DialogClass dialog;

}  // namespace vzk::alpha_keypad
