/*
 * Holds the war's one broker, built on first use, never destroyed.
 */
#include "town/gvg/gvg_messages.h"

namespace Orvel {

MessageBroker& GvgZemMessageBroker::Broker()
{
    [[clang::no_destroy]] static MessageBroker broker;
    return broker;
}

} // namespace Orvel
