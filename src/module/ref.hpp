// Owned and borrowed references, and the one failure type of the module.
//
// A `Ref` owns one reference and releases it when it goes out of scope; a `Handle` borrows. Both offer the
// operations a statement is made of (attribute read and store, the three call forms), so that a line of C++
// reads like the line of Python it performs.
#pragma once

#include <Python.h>

#include <cstddef>
#include <utility>

namespace vzk {

// Thrown where the interpreter reports a failure: the Python exception is already set. It is caught only at
// the boundary (a method entry, the exec slot); scope releases everything on the way there.
struct PythonError {};

inline PyObject* check(PyObject* result)
{
    if (result == nullptr)
        throw PythonError{};
    return result;
}

inline int check(int status)
{
    if (status < 0)
        throw PythonError{};
    return status;
}

class Ref;
class Handle;

// The operations shared by owned and borrowed references. The callee of a call is the object itself; its
// arguments come as a braced list, whose elements C++ evaluates left to right.
template <class Derived>
class ObjectApi {
public:
    Ref attr(PyObject* name) const;                 // getattr(obj, name)
    void set(PyObject* name, Handle value) const;   // setattr(obj, name, value)

    Ref operator()() const;                         // obj()
    template <std::size_t N>
    Ref operator()(const Handle (&args)[N]) const;  // obj(a, b, ...)
    Ref call(Handle args) const;                    // obj(*args), args a constant tuple
    Ref call(Handle args, Handle kwargs) const;     // obj(*args, **kwargs)

private:
    PyObject* ptr() const noexcept { return static_cast<const Derived*>(this)->get(); }
};

// A borrowed reference: used, never released.
class Handle : public ObjectApi<Handle> {
public:
    Handle() noexcept = default;
    Handle(PyObject* object) noexcept : object_(object) {}
    inline Handle(const Ref& owner) noexcept;

    PyObject* get() const noexcept { return object_; }

private:
    PyObject* object_ = nullptr;
};

// An owned reference, released exactly once: when it goes out of scope, or when it is handed over.
class Ref : public ObjectApi<Ref> {
public:
    Ref() noexcept = default;
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    Ref& operator=(Ref&& other) noexcept
    {
        Ref taken(std::move(other));
        std::swap(object_, taken.object_);  // the old reference leaves with `taken`
        return *this;
    }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref() { Py_XDECREF(object_); }

    // Takes over a new reference, which may be null.
    static Ref steal(PyObject* object) noexcept { return Ref(object); }
    // Takes over a new reference that a C API call returned; null means the call failed.
    static Ref checked(PyObject* object) { return Ref(check(object)); }
    // Takes a reference of its own to a borrowed object.
    static Ref borrow(PyObject* object) noexcept
    {
        Py_XINCREF(object);
        return Ref(object);
    }

    PyObject* get() const noexcept { return object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }
    // Hands the reference over to the caller.
    PyObject* release() noexcept { return std::exchange(object_, nullptr); }

private:
    explicit Ref(PyObject* object) noexcept : object_(object) {}
    PyObject* object_ = nullptr;
};

inline Handle::Handle(const Ref& owner) noexcept : object_(owner.get()) {}

// An owned reference held for the life of the process. It is not released at exit, when the interpreter is
// already gone; replacing it releases the one it held.
class Held {
public:
    PyObject* get() const noexcept { return object_; }
    operator Handle() const noexcept { return Handle(object_); }
    void reset(Ref object = Ref()) noexcept { Ref old = Ref::steal(std::exchange(object_, object.release())); }

private:
    PyObject* object_ = nullptr;
};

// The call layer (call.cpp).
Ref call_vector(PyObject* callable, PyObject** args, std::size_t count);
Ref call_slot(PyObject* callable, PyObject* args, PyObject* kwargs);

template <class Derived>
Ref ObjectApi<Derived>::attr(PyObject* name) const
{
    return Ref::checked(PyObject_GetAttr(ptr(), name));
}

template <class Derived>
void ObjectApi<Derived>::set(PyObject* name, Handle value) const
{
    check(PyObject_SetAttr(ptr(), name, value.get()));
}

template <class Derived>
Ref ObjectApi<Derived>::operator()() const
{
    PyObject* slots[1] = {nullptr};
    return call_vector(ptr(), slots + 1, 0);
}

template <class Derived>
template <std::size_t N>
Ref ObjectApi<Derived>::operator()(const Handle (&args)[N]) const
{
    // One spare slot in front lets a bound method put its instance there without copying the arguments.
    PyObject* slots[N + 1];
    slots[0] = nullptr;
    for (std::size_t i = 0; i < N; ++i)
        slots[i + 1] = args[i].get();
    return call_vector(ptr(), slots + 1, N);
}

template <class Derived>
Ref ObjectApi<Derived>::call(Handle args) const
{
    return call_slot(ptr(), args.get(), nullptr);
}

template <class Derived>
Ref ObjectApi<Derived>::call(Handle args, Handle kwargs) const
{
    return call_slot(ptr(), args.get(), kwargs.get());
}

}  // namespace vzk
