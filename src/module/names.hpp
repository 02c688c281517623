// The identifiers that the module layer itself uses.
#pragma once

#include "module/constants.hpp"

namespace vzk::names {

inline const Identifier module_name{"vzk_keydeck"};
inline const Identifier wx{"wx"};
inline const Identifier wx_xrc{"wx.xrc"};
inline const Identifier Dialog{"Dialog"};

// Parameters of the methods.
inline const Identifier self{"self"};
inline const Identifier parent{"parent"};
inline const Identifier event{"event"};

// Module and class statements.
inline const Identifier spec_{"__spec__"};
inline const Identifier initializing_{"_initializing"};
inline const Identifier module_{"__module__"};
inline const Identifier qualname_{"__qualname__"};
inline const Identifier orig_bases_{"__orig_bases__"};
inline const Identifier mro_entries_{"__mro_entries__"};
inline const Identifier prepare_{"__prepare__"};

}  // namespace vzk::names
