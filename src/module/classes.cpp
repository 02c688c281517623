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

// A base that is not a class may name the classes to use in its place through `__mro_entries__`. Returns the
// declared tuple itself when no base was replaced.
Ref resolve_bases(Handle declared)
{
    const Py_ssize_t size = PyTuple_GET_SIZE(declared.get());
    Ref resolved;  // a list, made when the first base is replaced
    for (Py_ssize_t i = 0; i < size; ++i) {
        Handle base = PyTuple_GET_ITEM(declared.get(), i);
        Ref entries;
        if (!PyType_Check(base.get())) {
            Ref mro_entries = Ref::steal(PyObject_GetAttr(base.get(), names::mro_entries_));
            if (mro_entries) {
                entries = mro_entries({declared});
                if (!PyTuple_Check(entries.get())) {
                    PyErr_SetString(PyExc_TypeError, "__mro_entries__ must return a tuple");
                    throw PythonError{};
                }
            } else if (PyErr_ExceptionMatches(PyExc_AttributeError)) {
                PyErr_Clear();
            } else {
                throw PythonError{};
            }
        }
        if (entries && !resolved)
            resolved = Ref::checked(PyList_GetSlice(declared.get(), 0, i));
        if (!resolved)
            continue;
        if (!entries)
            check(PyList_Append(resolved.get(), base.get()));
        for (Py_ssize_t k = 0; entries && k < PyTuple_GET_SIZE(entries.get()); ++k)
            check(PyList_Append(resolved.get(), PyTuple_GET_ITEM(entries.get(), k)));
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
