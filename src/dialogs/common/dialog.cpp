/*
 * Builds the steps that every dialog constructor shares. It initialises the wx.Dialog base with
 * keyword arguments, creates a panel on the dialog, finishes a filled panel with its sizer, and
 * binds button events. A panel is created, filled and then finished.
 */
#include "dialogs/common/dialog.hpp"

#include "dialogs/common/toolkit.hpp"
#include "module/method.hpp"

namespace vzk::dialogs {
namespace {

const Identifier id{"id"};
const Identifier title{"title"};
const Identifier pos{"pos"};
const Identifier size{"size"};
const Identifier style{"style"};

}  // namespace

void init_dialog(Handle self, Handle parent, const Value& dialog_size)
{
    Ref init = wx(names::Dialog).attr(init_);
    Ref args = new_tuple({self, parent});
    Ref kwargs = new_dict();  // each value is read just before it is stored, in this order
    set_item(kwargs, id, wx(ID_ANY));
    set_item(kwargs, title, wx(EmptyString));
    set_item(kwargs, pos, wx(DefaultPosition));
    set_item(kwargs, size, dialog_size());
    set_item(kwargs, style, zero);
    init.call(args, kwargs);
}


void create_panel(Handle self, const Identifier& panel)
{
    self.set(panel, wx(Panel)({self, wx(ID_ANY), wx(DefaultPosition), wx(DefaultSize), wx(TAB_TRAVERSAL)}));
}

void finish_panel(Handle self, const Identifier& panel, Handle sizer)
{
    self.attr(panel).attr(SetSizer)({sizer});
    self.attr(panel).attr(Layout)();
    // Runs after Layout: Fit resizes the panel to its sizer's minimum size.
    sizer.attr(Fit)({self.attr(panel)});
}

void bind(Handle self, const Identifier& key, const Identifier& handler)
{
    self.attr(key).attr(Bind)({wx(EVT_BUTTON), self.attr(handler)});
}

}  // namespace vzk::dialogs
