#include "module/call.hpp"

namespace vzk {

Held module_globals;
Held builtins_module;

Ref global(PyObject* name)
{
    if (PyObject* found = PyDict_GetItemWithError(module_globals.get(), name))
        return Ref::borrow(found);
    if (PyErr_Occurred())
        throw PythonError{};
    if (Ref builtin = Ref::steal(PyObject_GetAttr(builtins_module.get(), name)))
        return builtin;
    if (!PyErr_ExceptionMatches(PyExc_AttributeError))
        throw PythonError{};
    PyErr_Clear();
    PyErr_Format(PyExc_NameError, "name '%U' is not defined", name);
    throw PythonError{};
}

Ref wx(PyObject* name)
{
    Ref toolkit = wx();
    // A plain module's attributes are the items of its dict, but for the data descriptors of the module type,
    // whose dunder names are none of the toolkit's. A name its dict lacks takes the full path, which tries
    // the module's __getattr__ and raises the interpreter's own error.
    if (PyModule_CheckExact(toolkit.get())) {
        if (PyObject* value = PyDict_GetItemWithError(PyModule_GetDict(toolkit.get()), name))
            return Ref::borrow(value);
        if (PyErr_Occurred())
            throw PythonError{};
    }
    return toolkit.attr(name);
}

Ref wx_or(PyObject* left, PyObject* right)
{
    Ref first = wx(left);
    Ref second = wx(right);
    return Ref::checked(PyNumber_Or(first.get(), second.get()));
}

namespace {

// Calls `callable` with the `count` arguments at `args`; `offset` says whether `args[-1]` is a spare slot that
// the callee may use while the call lasts.
Ref call_array(PyObject* callable, PyObject** args, std::size_t count, std::size_t offset)
{
    if (PyVectorcall_Function(callable) != nullptr)
        return Ref::checked(PyObject_Vectorcall(callable, args, count | offset, nullptr));
    Ref tuple = Ref::checked(PyTuple_New(static_cast<Py_ssize_t>(count)));
    for (std::size_t i = 0; i < count; ++i) {
        Py_INCREF(args[i]);
        PyTuple_SET_ITEM(tuple.get(), static_cast<Py_ssize_t>(i), args[i]);
    }
    return call_slot(callable, tuple.get(), nullptr);
}

}  // namespace

Ref call_vector(PyObject* callable, PyObject** args, std::size_t count)
{
    // A bound method is called as its function, with its instance put in the spare slot in front. The bound
    // method, which the caller holds, keeps both alive.
    if (Py_IS_TYPE(callable, &PyMethod_Type)) {
        args[-1] = PyMethod_GET_SELF(callable);
        return call_array(PyMethod_GET_FUNCTION(callable), args - 1, count + 1, 0);
    }
    return call_array(callable, args, count, PY_VECTORCALL_ARGUMENTS_OFFSET);
}

Ref call_slot(PyObject* callable, PyObject* args, PyObject* kwargs)
{
    ternaryfunc slot = Py_TYPE(callable)->tp_call;
    if (slot == nullptr)
        return Ref::checked(PyObject_Call(callable, args, kwargs));  // the interpreter's own error
    if (Py_EnterRecursiveCall(" while calling a Python object"))
        throw PythonError{};
    PyObject* result = slot(callable, args, kwargs);
    Py_LeaveRecursiveCall();
    if (result == nullptr && !PyErr_Occurred())
        PyErr_SetString(PyExc_SystemError, "NULL result without error in PyObject_Call");
    return Ref::checked(result);
}

}  // namespace vzk
