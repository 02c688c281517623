// What the constructors of the three dialogs share: the base-class initialisation, panels and bindings.
#pragma once

#include "dialogs/common/value.hpp"

namespace vzk::dialogs {

// wx.Dialog.__init__(self, parent, id=wx.ID_ANY, title=wx.EmptyString, pos=wx.DefaultPosition, size=<size>,
//                    style=0)
// The initialiser of wx.Dialog itself, not one found through the class of `self`. Style 0 leaves out the
// caption, the system menu, the close box and the resize border.
void init_dialog(Handle self, Handle parent, const Value& size);

// self.<panel> = wx.Panel(self, wx.ID_ANY, wx.DefaultPosition, wx.DefaultSize, wx.TAB_TRAVERSAL)
void create_panel(Handle self, const Identifier& panel);

// self.<panel>.SetSizer(sizer); self.<panel>.Layout(); sizer.Fit(self.<panel>)
void finish_panel(Handle self, const Identifier& panel, Handle sizer);

// self.<key>.Bind(wx.EVT_BUTTON, self.<handler>): the handler read from the instance now, so that a
// subclass's override is what the key calls.
void bind(Handle self, const Identifier& key, const Identifier& handler);

}  // namespace vzk::dialogs
