// The method argument rule: every method takes exactly its parameters, each by position or by keyword, with
// no defaults. Arguments come straight from the caller's vectorcall array; nothing is copied or counted.
//
// These routines report failure by their result, with the exception set: a wrong call is an ordinary outcome
// of a method's entry, and cheap.
#pragma once

#include "module/method.hpp"

namespace vzk {

// Puts the arguments of a call in the method's parameter slots `values` (borrowed). False with the rule's
// TypeError set, or with the exception that a comparison of keyword names raised.
bool take_arguments(const Method& method, PyObject* const* args, Py_ssize_t positional, PyObject* kwnames,
                    PyObject** values);

// The value passed under the keyword `name`, or null: absent when no exception is set, failed when one is. A
// keyword name that is the very object `name` matches first; then an exact str with the same text, or any
// other name that the interpreter's comparison finds equal.
PyObject* find_keyword_argument(PyObject* kwnames, PyObject* const* kwvalues, PyObject* name);

// Places every keyword, in order, in the slot of a parameter that no positional argument filled. False with
// the first offending keyword's TypeError set.
bool parse_keyword_arguments(PyObject* kwnames, PyObject* const* kwvalues, PyObject* const* names,
                             PyObject** values, Py_ssize_t count, Py_ssize_t positional, const char* method);

}  // namespace vzk
