// The fonts and colours of the dialogs. Each call builds a new object for the one statement that uses it.
#pragma once

#include "dialogs/common/value.hpp"

namespace vzk::dialogs {

// wx.Font(size, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL, False, face)
Ref font(const Int& size, const Value& face);

Ref prompt_font();        // 14 pt: the keypads' prompts and the header labels
Ref keypad_key_font();    // 20 pt: the keypad keys and the keyboard's clear key
Ref keyboard_key_font();  // 24 pt, face wx.EmptyString: the keyboard keys
Ref entry_font();         // 32 pt: the entry fields

// wx.Colour(r, g, b)
Ref text_blue();          // (0, 0, 255): the keypads' prompts and min/max labels
Ref prompt_background();  // (166, 255, 255): behind the keypads' prompts
Ref entry_background();   // (160, 255, 255): behind the entry fields, the min/max and header panels, the clear key
Ref caps_highlight();     // (255, 128, 0): the upper-case layer's "Caps" key

inline const Int keyboard_key_size{24};

}  // namespace vzk::dialogs
