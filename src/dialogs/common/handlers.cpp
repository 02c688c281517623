/*
 * Holds the shared handler body: event.Skip() lets processing continue.
 */
#include "dialogs/common/handlers.hpp"

#include "module/constants.hpp"

namespace vzk::dialogs {

inline const Identifier Skip{"Skip"};

void pass_through(Handle, Handle event)
{
    event.attr(Skip)();
}

}  // namespace vzk::dialogs
