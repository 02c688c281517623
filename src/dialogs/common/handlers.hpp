// What the handlers of the three dialogs share.
#pragma once

#include "module/ref.hpp"

namespace vzk::dialogs {

// A pass-through handler: `event.Skip()`, its result dropped. It does not use `self`. The handlers are the
// dialogs' extension points: a host overrides them in a subclass.
void pass_through(Handle self, Handle event);

}  // namespace vzk::dialogs
