#include "module/arguments.hpp"

#include "module/names.hpp"

namespace vzk {
namespace {

struct Signature {
    PyObject* names[2];
    Py_ssize_t count;
};

Signature signature(Parameters parameters)
{
    switch (parameters) {
    case Parameters::constructor:
        return {{names::self, names::parent}, 2};
    case Parameters::handler:
        return {{names::self, names::event}, 2};
    case Parameters::finaliser:
        break;
    }
    return {{names::self, nullptr}, 1};
}

[[noreturn]] void fail()
{
    throw PythonError{};
}

[[noreturn]] void count_error(const char* method, Py_ssize_t count, Py_ssize_t given)
{
    PyErr_Format(PyExc_TypeError, "%.200s() takes %.8s %zd positional argument%.1s (%zd given)", method,
                 "exactly", count, count == 1 ? "" : "s", given);
    fail();
}

// Whether two str objects hold the same text.
bool same_text(PyObject* left, PyObject* right)
{
    if (PyUnicode_GET_LENGTH(left) != PyUnicode_GET_LENGTH(right))
        return false;
    int order = PyUnicode_Compare(left, right);
    if (order == -1 && PyErr_Occurred())
        fail();
    return order == 0;
}

}  // namespace

PyObject* find_keyword_argument(PyObject* kwnames, PyObject* const* kwvalues, PyObject* name)
{
    const Py_ssize_t size = PyTuple_GET_SIZE(kwnames);
    for (Py_ssize_t i = 0; i < size; ++i)
        if (PyTuple_GET_ITEM(kwnames, i) == name)
            return kwvalues[i];
    for (Py_ssize_t i = 0; i < size; ++i) {
        PyObject* key = PyTuple_GET_ITEM(kwnames, i);
        if (PyUnicode_CheckExact(key)) {
            if (same_text(name, key))
                return kwvalues[i];
            continue;
        }
        Ref equal = Ref::checked(PyObject_RichCompare(name, key, Py_EQ));
        if (check(PyObject_IsTrue(equal.get())))
            return kwvalues[i];
    }
    return nullptr;
}

void parse_keyword_arguments(PyObject* kwnames, PyObject* const* kwvalues, PyObject* const* names,
                             PyObject** values, Py_ssize_t count, Py_ssize_t positional, const char* method)
{
    const Py_ssize_t size = PyTuple_GET_SIZE(kwnames);
    for (Py_ssize_t k = 0; k < size; ++k) {
        PyObject* key = PyTuple_GET_ITEM(kwnames, k);
        auto place = [&](auto matches) {
            for (Py_ssize_t i = positional; i < count; ++i)
                if (matches(names[i])) {
                    values[i] = kwvalues[k];
                    return true;
                }
            return false;
        };
        if (place([&](PyObject* name) { return key == name; }))
            continue;
        if (!PyUnicode_Check(key)) {
            PyErr_Format(PyExc_TypeError, "%.200s() keywords must be strings", method);
            fail();
        }
        if (place([&](PyObject* name) { return same_text(key, name); }))
            continue;
        for (Py_ssize_t i = 0; i < positional; ++i)
            if (key == names[i] || same_text(key, names[i])) {
                PyErr_Format(PyExc_TypeError, "%s() got multiple values for keyword argument '%U'", method, key);
                fail();
            }
        PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'", method, key);
        fail();
    }
}

void take_arguments(const Method& method, PyObject* const* args, Py_ssize_t positional, PyObject* kwnames,
                    PyObject** values)
{
    const Signature parameters = signature(method.parameters);
    const Py_ssize_t keywords = kwnames != nullptr ? PyTuple_GET_SIZE(kwnames) : 0;
    if (positional > parameters.count || (keywords == 0 && positional != parameters.count))
        count_error(method.name.text(), parameters.count, positional);

    for (Py_ssize_t i = 0; i < positional; ++i)
        values[i] = args[i];
    PyObject* const* kwvalues = args + positional;
    Py_ssize_t unplaced = keywords;
    for (Py_ssize_t i = positional; i < parameters.count; ++i) {
        values[i] = find_keyword_argument(kwnames, kwvalues, parameters.names[i]);
        if (values[i] == nullptr)
            count_error(method.name.text(), parameters.count, i);
        --unplaced;
    }
    if (unplaced > 0)
        parse_keyword_arguments(kwnames, kwvalues, parameters.names, values, parameters.count, positional,
                                method.name.text());
}

}  // namespace vzk
