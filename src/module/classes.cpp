#include "module/classes.hpp"

#include "dialogs/alpha_keypad/alpha_keypad.hpp"
#include "dialogs/digit_keypad/digit_keypad.hpp"
#include "dialogs/digit_password_keypad/digit_password_keypad.hpp"
#include "module/call.hpp"
#include "module/function.hpp"

namespace vzk {
namespace {

const DialogClass* const dialog_classes[] = {
    &digit_keypad::dialog,
    &alpha_keypad::dialog,
    &digit_password_keypad::dialog,
};

// What a base that is not a class puts in its place: the tuple its `__mro_entries__` returns. None (a null Ref)
// for a class, or for a base without `__mro_entries__`.
Ref mro_entries(Handle base, Handle declared)
{
    if (PyType_Check(base.get()))
        return Ref();
    Ref method = Ref::steal(PyObject_GetAttr(base.get(), names::mro_entries_));
    if (!method) {
        if (!PyErr_ExceptionMatches(PyExc_AttributeError))
            throw PythonError{};
        PyErr_Clear();
        return Ref();
    }
    Ref entries = method({declared});
    if (!PyTuple_Check(entries.get())) {
        PyErr_SetString(PyExc_TypeError, "__mro_entries__ must return a tuple");
        throw PythonError{};
    }
    return entries;
}

// The bases with every replaced base resolved; the declared tuple itself when no base was replaced.
Ref resolve_bases(Handle declared)
{
    const Py_ssize_t size = PyTuple_GET_SIZE(declared.get());
    Ref resolved;  // a list, started at the first replaced base
    for (Py_ssize_t i = 0; i < size; ++i) {
        Handle base = PyTuple_GET_ITEM(declared.get(), i);
        Ref entries = mro_entries(base, declared);
        if (entries && !resolved)
            resolved = Ref::checked(PySequence_List(Ref::checked(PyTuple_GetSlice(declared.get(), 0, i)).get()));
        if (!resolved)
            continue;
        if (entries)
            check(PyList_SetSlice(resolved.get(), PY_SSIZE_T_MAX, PY_SSIZE_T_MAX, entries.get()));
        else
            check(PyList_Append(resolved.get(), base.get()));
    }
    if (!resolved)
        return Ref::borrow(declared.get());
    return Ref::checked(PyList_AsTuple(resolved.get()));
}

// The most derived of the bases' metaclasses; `type` when there are no bases.
Ref choose_metaclass(Handle bases)
{
    PyTypeObject* winner = &PyType_Type;
    const Py_ssize_t size = PyTuple_GET_SIZE(bases.get());
    for (Py_ssize_t i = 0; i < size; ++i) {
        PyTypeObject* candidate = Py_TYPE(PyTuple_GET_ITEM(bases.get(), i));
        if (i == 0 || PyType_IsSubtype(candidate, winner))
            winner = candidate;
        else if (!PyType_IsSubtype(winner, candidate)) {
            PyErr_SetString(PyExc_TypeError, "metaclass conflict: the metaclass of a derived class must be a "
                                             "(non-strict) subclass of the metaclasses of all its bases");
            throw PythonError{};
        }
    }
    return Ref::borrow(reinterpret_cast<PyObject*>(winner));
}

// The class namespace: what the metaclass's `__prepare__` gives, or a new dict.
Ref prepare_namespace(Handle metaclass, Handle name, Handle bases)
{
    Ref prepare = Ref::steal(PyObject_GetAttr(metaclass.get(), names::prepare_));
    if (prepare)
        return prepare({name, bases});
    if (!PyErr_ExceptionMatches(PyExc_AttributeError))
        throw PythonError{};
    PyErr_Clear();
    return new_dict();
}

void store(Handle space, PyObject* key, Handle value)
{
    if (PyDict_CheckExact(space.get()))
        check(PyDict_SetItem(space.get(), key, value.get()));  // the key's hash was computed with the constant
    else
        check(PyObject_SetItem(space.get(), key, value.get()));
}

// class <name>(wx.Dialog): <methods>
void build_class(const DialogClass& dialog)
{
    Ref declared = new_tuple({wx(names::Dialog)});
    Ref bases = resolve_bases(declared);
    Ref metaclass = choose_metaclass(bases);
    Ref space = prepare_namespace(metaclass, dialog.name, bases);
    store(space, names::module_, names::module_name);
    store(space, names::qualname_, dialog.name);
    if (bases.get() != declared.get())
        store(space, names::orig_bases_, declared);
    declared = Ref();
    for (const Method* method = dialog.methods; method != dialog.methods + dialog.count; ++method)
        store(space, method->name, new_method_function(*method));
    Ref cls = metaclass({dialog.name, bases, space});
    check(PyDict_SetItem(module_globals.get(), dialog.name, cls.get()));
}

}  // namespace

void register_classes()
{
    ready_method_function_type();
    for (const DialogClass* dialog : dialog_classes)
        build_class(*dialog);
}

}  // namespace vzk
