#include "dialogs/common/value.hpp"

#include "dialogs/common/toolkit.hpp"

namespace vzk::dialogs {

Ref Value::operator()() const
{
    switch (kind_) {
    case Kind::constant:
        return Ref::borrow(first_->get());
    case Kind::toolkit:
        return wx(*first_);
    case Kind::flags:
        return wx_or(*first_, *second_);
    case Kind::size:
        break;
    }
    return wx(Size).call(*first_);
}

}  // namespace vzk::dialogs
