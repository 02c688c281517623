// The names the dialogs read from `wx` and call on widgets and sizers, and the integers they pass.
#pragma once

#include "module/call.hpp"

namespace vzk::dialogs {

// Classes.
inline const Identifier Panel{"Panel"};
// Each Identifier becomes an interned, pre-hashed str when made. It names an attribute that
// wx(name) reads from the current wx module at every use, so no toolkit object is kept here.
inline const Identifier StaticText{"StaticText"};
inline const Identifier TextCtrl{"TextCtrl"};
inline const Identifier Button{"Button"};
inline const Identifier BoxSizer{"BoxSizer"};
inline const Identifier GridSizer{"GridSizer"};
inline const Identifier Font{"Font"};
inline const Identifier Colour{"Colour"};
inline const Identifier Size{"Size"};

// Named values.
inline const Identifier ID_ANY{"ID_ANY"};
// These are standard ids; the password keypad's "ESC" key ends its dialog through one of them
// without a bound handler.
inline const Identifier ID_OK{"ID_OK"};
inline const Identifier ID_CANCEL{"ID_CANCEL"};
inline const Identifier EmptyString{"EmptyString"};
inline const Identifier DefaultPosition{"DefaultPosition"};
inline const Identifier DefaultSize{"DefaultSize"};
inline const Identifier TAB_TRAVERSAL{"TAB_TRAVERSAL"};
// Style bits are joined with wx_or, for example wx_or(TE_PASSWORD, TE_RIGHT) for the masked field.
inline const Identifier TE_RIGHT{"TE_RIGHT"};
inline const Identifier TE_PASSWORD{"TE_PASSWORD"};
inline const Identifier TE_READONLY{"TE_READONLY"};
inline const Identifier ST_NO_AUTORESIZE{"ST_NO_AUTORESIZE"};
inline const Identifier ALL{"ALL"};
inline const Identifier EXPAND{"EXPAND"};
inline const Identifier ALIGN_CENTER_VERTICAL{"ALIGN_CENTER_VERTICAL"};
inline const Identifier VERTICAL{"VERTICAL"};
inline const Identifier HORIZONTAL{"HORIZONTAL"};
inline const Identifier BOTH{"BOTH"};
inline const Identifier FONTFAMILY_DEFAULT{"FONTFAMILY_DEFAULT"};
inline const Identifier FONTSTYLE_NORMAL{"FONTSTYLE_NORMAL"};
inline const Identifier FONTWEIGHT_NORMAL{"FONTWEIGHT_NORMAL"};
inline const Identifier EVT_BUTTON{"EVT_BUTTON"};

// Methods of the dialog, its widgets and sizers.
inline const Identifier SetSizeHints{"SetSizeHints"};
// These names are read as attributes of the dialog, a widget or a sizer, not of wx, as in
// self.attr(Wrap).
inline const Identifier Wrap{"Wrap"};
inline const Identifier SetFont{"SetFont"};
inline const Identifier SetForegroundColour{"SetForegroundColour"};
inline const Identifier SetBackgroundColour{"SetBackgroundColour"};
inline const Identifier Hide{"Hide"};
inline const Identifier Enable{"Enable"};
inline const Identifier SetSizer{"SetSizer"};
inline const Identifier Layout{"Layout"};
inline const Identifier Fit{"Fit"};
inline const Identifier Add{"Add"};
inline const Identifier Centre{"Centre"};
inline const Identifier Bind{"Bind"};

// Integers passed as they are: proportions, borders, styles, `Wrap(-1)`.
inline const Int zero{0};
inline const Int one{1};
inline const Int two{2};
inline const Int five{5};
inline const Int minus_one{-1};

}  // namespace vzk::dialogs
