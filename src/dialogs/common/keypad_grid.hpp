// The keypad grid of the two numeric keypads: sixteen keys, four to a row, in a `wx.GridSizer(0, 4, 0, 0)`.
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

// gSizer1 = wx.GridSizer(0, 4, 0, 0), holding the sixteen keys; each key is created on the dialog, given the
// keypad key font (and disabled where its role says so) and added before the next one is created.
Ref build_keypad_grid(Handle self, const KeypadRoles& roles);

// self.<key>.Bind(wx.EVT_BUTTON, self.<handler>) for every key that has a handler, in grid order.
void bind_keypad_grid(Handle self, const KeypadRoles& roles);

}  // namespace vzk::dialogs
