// The call layer: global lookup of `wx`, the flag union and the keyword call's containers. Attribute reads,
// stores and calls are the operations of `Ref` and `Handle` (ref.hpp); their call forms are defined here.
#pragma once

#include "module/constants.hpp"
#include "module/names.hpp"

namespace vzk {

// The module globals and the builtins module, set by the exec slot and held for the life of the process.
extern Held module_globals;
extern Held builtins_module;

// A module global, looked up afresh at every use: in the module globals, then in the builtins; NameError if
// neither has it. Nothing is cached, so rebinding a global takes effect at once.
Ref global(PyObject* name);

// The module global `wx`, and `wx.<name>` read from it.
inline Ref wx() { return global(names::wx); }
Ref wx(PyObject* name);

// `wx.<left> | wx.<right>`: both flags read afresh, left first, then joined.
Ref wx_or(PyObject* left, PyObject* right);

// A new tuple of the given items, and a new dict that keeps the order of its stores.
template <std::size_t N>
Ref new_tuple(const Handle (&items)[N])
{
    Ref tuple = Ref::checked(PyTuple_New(N));
    for (std::size_t i = 0; i < N; ++i) {
        Py_INCREF(items[i].get());
        PyTuple_SET_ITEM(tuple.get(), static_cast<Py_ssize_t>(i), items[i].get());
    }
    return tuple;
}
inline Ref new_dict() { return Ref::checked(PyDict_New()); }
inline void set_item(Handle dict, PyObject* key, Handle value) { check(PyDict_SetItem(dict.get(), key, value.get())); }

}  // namespace vzk
