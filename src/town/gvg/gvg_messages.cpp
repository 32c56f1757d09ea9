#include "town/gvg/gvg_messages.h"

namespace Orvel {

MessageBroker& GvgZemMessageBroker::Broker()
{
    // TODO(gvg): the realtime controller publishes its notices here as it applies them to the guild war's entity.
    [[clang::no_destroy]] static MessageBroker broker;
    return broker;
}

} // namespace Orvel
