// The records from which class registration makes the dialog classes and their method functions.
//
// A dialog supplies its class as a table of methods; the module layer turns each row into a method function
// whose entry applies the argument rule and then runs the row's body.
#pragma once

#include "module/constants.hpp"

#include <cstddef>

namespace vzk {

// The parameter list of a method.
enum class Parameters {
    constructor,  // self, parent
    finaliser,    // self
    handler,      // self, event
};

inline Py_ssize_t parameter_count(Parameters parameters)
{
    return parameters == Parameters::finaliser ? 1 : 2;
}

// The body of a method, given its parameter values (borrowed; the second is null for a finaliser). Every
// method of the module returns None; a failure throws PythonError.
using Body = void (*)(Handle self, Handle second);

struct Method {
    const Identifier& name;  // the short name, `__init__` or `OnDigit`
    Identifier qualname;     // "DigitKeypad.OnDigit"
    Parameters parameters;
    Body body;               // null: the method has no body (a finaliser)
};

struct DialogClass {
    const Identifier& name;
    const Method* methods;
    std::size_t count;
};

template <std::size_t N>
constexpr DialogClass dialog_class(const Identifier& name, const Method (&methods)[N])
{
    return {name, methods, N};
}

inline const Identifier init_{"__init__"};
inline const Identifier del_{"__del__"};

}  // namespace vzk
