/*
 * Tracks the newest town broker in one pointer, set on construction and cleared on destruction.
 */
#include "messages/town_broker.h"

namespace Orvel {

namespace {

TownBroker* current = nullptr;

} // namespace

TownBroker::TownBroker()
{
    current = this;
}

TownBroker::~TownBroker()
{
    // With A built and then B, destroying A must leave `current` at B.
    if (current == this)
        current = nullptr;
}

TownBroker* TownBroker::Current()
{
    return current;
}

MessageBroker& TownBroker::CurrentOrGlobal()
{
    return current ? static_cast<MessageBroker&>(*current) : MessageBroker::Default();
}

} // namespace Orvel
