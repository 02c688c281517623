// A cell of a widget table: what a statement passes in that place, produced afresh at each use.
//
// Reading `wx.DefaultSize` and calling `wx.Size(-1, -1)` are different operations, so a table says which one
// it means: a cell is a kind and its constants, not a value.
#pragma once

#include "module/call.hpp"

namespace vzk::dialogs {

class Value {
public:
    // The module's own constant, passed as it is: a label, an integer.
    static constexpr Value constant(const Constant& value) { return {Kind::constant, &value, nullptr}; }
    // `wx.<name>`, read afresh.
    static constexpr Value toolkit(const Identifier& name) { return {Kind::toolkit, &name, nullptr}; }
    // `wx.<left> | wx.<right>`.
    static constexpr Value flags(const Identifier& left, const Identifier& right)
    {
        return {Kind::flags, &left, &right};
    }
    // A new `wx.Size(w, h)`.
    static constexpr Value new_size(const IntTuple& size) { return {Kind::size, &size, nullptr}; }

    Ref operator()() const;

private:
    enum class Kind { constant, toolkit, flags, size };
    constexpr Value(Kind kind, const Constant* first, const Constant* second)
        : kind_(kind), first_(first), second_(second)
    {
    }

    Kind kind_;
    const Constant* first_;
    const Constant* second_;
};

}  // namespace vzk::dialogs
