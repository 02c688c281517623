// The method function: the callable that a dialog class holds for each of its methods.
//
// Called by vectorcall, its entry applies the argument rule and runs the method's body. Read through an
// instance it gives a bound method of the interpreter's method type; read through the class, itself.
#pragma once

#include "module/method.hpp"

namespace vzk {

// Makes the type once per process.
void ready_method_function_type();

// A new method function for `method`, with `__module__` "vzk_keydeck" and the module globals.
Ref new_method_function(const Method& method);

}  // namespace vzk
