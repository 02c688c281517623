// What the constructors of the three dialogs share: the base-class initialisation.
#pragma once

#include "dialogs/common/value.hpp"

namespace vzk::dialogs {

// wx.Dialog.__init__(self, parent, id=wx.ID_ANY, title=wx.EmptyString, pos=wx.DefaultPosition, size=<size>,
//                    style=0)
// The initialiser of wx.Dialog itself, not one found through the class of `self`. Style 0 leaves out the
// caption, the system menu, the close box and the resize border.
void init_dialog(Handle self, Handle parent, const Value& size);

}  // namespace vzk::dialogs
