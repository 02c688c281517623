// The module's constants: interned identifiers, text literals, integers and argument tuples.
//
// A constant is declared where it is used, as a static object (`inline const Identifier Skip{"Skip"};`), and
// registers itself when the library is loaded; that registration allocates nothing. The exec slot makes the
// Python objects of all of them at once, before its first import, and they live for the rest of the process.
// Methods only borrow them.
#pragma once

#include "module/ref.hpp"

#include <cstddef>
#include <initializer_list>

namespace vzk {

class Constant {
public:
    Constant(const Constant&) = delete;
    Constant& operator=(const Constant&) = delete;

    PyObject* get() const noexcept { return object_; }
    operator PyObject*() const noexcept { return object_; }
    operator Handle() const noexcept { return Handle(object_); }

    // Makes every registered constant that does not exist yet. Throws PythonError (out of memory) and may then
    // be called again: what was made stays made.
    static void make_all();

    // Makes this constant if it does not exist yet, and returns it (borrowed).
    PyObject* ensure() const;

protected:
    Constant() noexcept : next_(first_) { first_ = this; }
    ~Constant() = default;

private:
    // A new reference to the Python object of this constant.
    virtual Ref make() const = 0;

    mutable PyObject* object_ = nullptr;  // held for the life of the process
    const Constant* next_;
    static inline const Constant* first_ = nullptr;
};

// A name: an attribute, global, keyword, parameter or namespace key. Interned, its hash computed once.
class Identifier final : public Constant {
public:
    Identifier(const char* text) noexcept : text_(text) {}
    const char* text() const noexcept { return text_; }

private:
    Ref make() const override;
    const char* text_;
};

// A label or prompt, from its UTF-8 text; its hash computed once.
class Text final : public Constant {
public:
    Text(const char* utf8) noexcept : utf8_(utf8) {}

private:
    Ref make() const override;
    const char* utf8_;
};

class Int final : public Constant {
public:
    explicit Int(long value) noexcept : value_(value) {}

private:
    Ref make() const override;
    long value_;
};

// The complete positional argument list of a call whose arguments are all integer constants.
class IntTuple final : public Constant {
public:
    IntTuple(std::initializer_list<const Int*> items) noexcept;

private:
    Ref make() const override;
    static constexpr std::size_t capacity = 4;
    const Int* items_[capacity] = {};
    std::size_t size_ = 0;
};

}  // namespace vzk
