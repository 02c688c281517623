/*
 * Turns the module's static constant descriptions into Python objects lazily, once each. ensure
 * caches the created object, and make_all walks the linked list of constants to create them all up
 * front. Strings are hashed when created.
 */
#include "module/constants.hpp"

namespace vzk {

void Constant::make_all()
{
    for (const Constant* constant = first_; constant != nullptr; constant = constant->next_)
        constant->ensure();
}

PyObject* Constant::ensure() const
{
    // Created on first use and kept from then on; the Constant owns this reference.
    if (object_ == nullptr)
        object_ = make().release();
    return object_;
}

static Ref hashed(Ref text)
{
    if (PyObject_Hash(text.get()) == -1)
        throw PythonError{};
    return text;
}

Ref Identifier::make() const
{
    return hashed(Ref::checked(PyUnicode_InternFromString(text_)));
}

Ref Text::make() const
{
    return hashed(Ref::checked(PyUnicode_FromString(utf8_)));
}

Ref Int::make() const
{
    return Ref::checked(PyLong_FromLong(value_));
}

IntTuple::IntTuple(std::initializer_list<const Int*> items) noexcept
{
    // Items beyond capacity are ignored.
    for (const Int* item : items)
        if (size_ < capacity)
            items_[size_++] = item;
}

Ref IntTuple::make() const
{
    Ref tuple = Ref::checked(PyTuple_New(static_cast<Py_ssize_t>(size_)));
    for (std::size_t i = 0; i < size_; ++i) {
        // ensure makes each Int on demand, so a tuple can be built before make_all has run.
        PyObject* item = items_[i]->ensure();
        Py_INCREF(item);
        PyTuple_SET_ITEM(tuple.get(), static_cast<Py_ssize_t>(i), item);
    }
    return tuple;
}

}  // namespace vzk
