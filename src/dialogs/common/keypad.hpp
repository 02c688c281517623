// What the two numeric keypads share: the prompt at the top, and at the bottom the keypad grid of sixteen
// keys, four to a row, in a `wx.GridSizer(0, 4, 0, 0)`:
//
//     "7" "8" "9" "ENT"
//     "4" "5" "6" "CLR"
//     "1" "2" "3" "ESC"
//     "·" "0" "-" "+"
//
// The grid is the same in both dialogs; each dialog says, per kind of key, which handler the key is bound to
// and whether it starts enabled.
#pragma once

#include "module/call.hpp"

namespace vzk::dialogs {

enum class Key { digit, enter, clear, escape, dot, minus, plus };

struct KeyRole {
    Key key;
    const Identifier* handler;  // null: the key is left unbound
    bool enabled;               // false: Enable(False) after its font is set, before it is added
};

using KeypadRoles = KeyRole[7];

// self.ui_message: the prompt, 14 pt, blue on light cyan, added to the top sizer.
void add_prompt(Handle self, Handle top_sizer, const Text& prompt);

// The keypad grid, added to the top sizer; then the dialog gets the top sizer, is laid out, fitted to it and
// centred, and the keys are bound, in grid order, to the handlers of their roles.
//
// gSizer1 = wx.GridSizer(0, 4, 0, 0) holds the sixteen keys. Each key is created on the dialog, given the
// keypad key font (and disabled where its role says so) and added before the next one is created.
void finish_keypad(Handle self, Handle top_sizer, const KeypadRoles& roles);

}  // namespace vzk::dialogs
