/*
 * Binds a vectorcall's arguments to a method's fixed parameters without copying them or taking
 * references. take_arguments picks the signature, checks the counts, copies the positional
 * pointers, then looks up each remaining parameter with find_keyword_argument. Only when keywords
 * are left unplaced does parse_keyword_arguments walk them, either placing them or raising the
 * precise TypeError.
 */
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
    // The finaliser takes only self; its second name is null and never read, since count is 1.
    return {{names::self, nullptr}, 1};
}

bool count_error(const char* method, Py_ssize_t count, Py_ssize_t given)
{
    // For example, count 2 and given 1 gives "<method>() takes exactly 2 positional arguments (1
    // given)".
    PyErr_Format(PyExc_TypeError, "%.200s() takes %.8s %zd positional argument%.1s (%zd given)", method,
                 "exactly", count, count == 1 ? "" : "s", given);
    return false;
}

// Whether two str objects hold the same text: 1 or 0, or -1 with an exception set.
int same_text(PyObject* left, PyObject* right)
{
    // Texts of different lengths cannot be equal. PyUnicode_Compare returns -1 both for less-than
    // and for failure, hence the PyErr_Occurred check.
    if (PyUnicode_GET_LENGTH(left) != PyUnicode_GET_LENGTH(right))
        return 0;
    const int order = PyUnicode_Compare(left, right);
    if (order == -1 && PyErr_Occurred())
        return -1;
    return order == 0;
}

// The parameter, from `first` to `count`, that `matches` (1) the keyword name, or -1 for none; -2 when a
// comparison failed.
template <class Matches>
Py_ssize_t matching_parameter(PyObject* const* names, Py_ssize_t first, Py_ssize_t count, Matches matches)
{
    for (Py_ssize_t i = first; i < count; ++i) {
        const int found = matches(names[i]);
        // The first nonzero result ends the search: a match yields its index, a failure yields -2.
        if (found != 0)
            return found > 0 ? i : -2;
    }
    return -1;
}

}  // namespace

PyObject* find_keyword_argument(PyObject* kwnames, PyObject* const* kwvalues, PyObject* name)
{
    const Py_ssize_t size = PyTuple_GET_SIZE(kwnames);
    // In this identity pass, a keyword name that is the parameter name's own object is found
    // without any comparison.
    for (Py_ssize_t i = 0; i < size; ++i)
        if (PyTuple_GET_ITEM(kwnames, i) == name)
            return kwvalues[i];
    for (Py_ssize_t i = 0; i < size; ++i) {
        PyObject* key = PyTuple_GET_ITEM(kwnames, i);
        // Exact str keys compare by text alone. Other keys go through the interpreter's ==, which
        // may raise.
        const int equal = PyUnicode_CheckExact(key) ? same_text(name, key)
                                                    : PyObject_RichCompareBool(name, key, Py_EQ);
        if (equal != 0)
            return equal > 0 ? kwvalues[i] : nullptr;
    }
    return nullptr;
}

bool parse_keyword_arguments(PyObject* kwnames, PyObject* const* kwvalues, PyObject* const* names,
                             PyObject** values, Py_ssize_t count, Py_ssize_t positional, const char* method)
{
    const Py_ssize_t size = PyTuple_GET_SIZE(kwnames);
    for (Py_ssize_t k = 0; k < size; ++k) {
        PyObject* key = PyTuple_GET_ITEM(kwnames, k);
        auto identical = [key](PyObject* name) { return key == name ? 1 : 0; };
        auto equal = [key](PyObject* name) { return key == name ? 1 : same_text(key, name); };

        // A parameter not given by position takes it, by identity or else by equal text.
        Py_ssize_t slot = matching_parameter(names, positional, count, identical);
        // A non-str keyword is rejected only after identity found no slot.
        if (slot == -1 && !PyUnicode_Check(key)) {
            PyErr_Format(PyExc_TypeError, "%.200s() keywords must be strings", method);
            return false;
        }
        if (slot == -1)
            slot = matching_parameter(names, positional, count, equal);
        if (slot >= 0) {
            values[slot] = kwvalues[k];
            continue;
        }
        // A keyword matching no free slot is checked against the positional ones to tell a
        // duplicate from an unknown name. For example, (self, parent, parent=p) gives "multiple
        // values".
        if (slot == -1)
            slot = matching_parameter(names, 0, positional, equal);
        if (slot == -2)
            return false;
        if (slot >= 0)
            PyErr_Format(PyExc_TypeError, "%s() got multiple values for keyword argument '%U'", method, key);
        else
            PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'", method, key);
        return false;
    }
    return true;
}

bool take_arguments(const Method& method, PyObject* const* args, Py_ssize_t positional, PyObject* kwnames,
                    PyObject** values)
{
    const Signature parameters = signature(method.parameters);
    const Py_ssize_t keywords = kwnames != nullptr ? PyTuple_GET_SIZE(kwnames) : 0;
    // Too many positionals always fail. Too few fail here only without keywords, which may fill
    // the rest: (self, event=e) passes, while (self) alone reports 1 given.
    if (positional > parameters.count || (keywords == 0 && positional != parameters.count))
        return count_error(method.name.text(), parameters.count, positional);

    for (Py_ssize_t i = 0; i < positional; ++i)
        values[i] = args[i];
    // Keyword values follow the positional ones in the same vectorcall array.
    PyObject* const* kwvalues = args + positional;
    Py_ssize_t unplaced = keywords;
    for (Py_ssize_t i = positional; i < parameters.count; ++i) {
        values[i] = find_keyword_argument(kwnames, kwvalues, parameters.names[i]);
        if (values[i] == nullptr)
            return PyErr_Occurred() ? false : count_error(method.name.text(), parameters.count, i);
        // Once this reaches zero every keyword was used, so the full keyword walk is skipped.
        --unplaced;
    }
    // One keyword can fill two parameters (a name equal to both): then none is left over.
    return unplaced <= 0 || parse_keyword_arguments(kwnames, kwvalues, parameters.names, values, parameters.count,
                                                    positional, method.name.text());
}

}  // namespace vzk
