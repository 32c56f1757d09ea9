/*
 * Keeps one subject for each message type in a vector, indexed by a number that the type draws at
 * its first use.
 */
#include "engine/reactive/broker.h"

namespace Orvel {

MessageBroker& MessageBroker::Default()
{
    [[clang::no_destroy]] static MessageBroker broker;
    return broker;
}

MessageBroker::MessageBroker() = default;
MessageBroker::~MessageBroker() = default;

size_t MessageBroker::NextChannel()
{
    static size_t count = 0;
    return count++;
}

void MessageBroker::Deliver(size_t channel, const void* message) const
{
    // The count is shared by all brokers, so a number may lie past this vector or on a null gap;
    // nobody here receives that type then.
    if (channel < channels.size() && channels[channel])
        channels[channel]->Publish(message);
}

Detail::AnyStream MessageBroker::Open(size_t channel)
{
    if (channel >= channels.size())
        channels.resize(channel + 1);
    if (!channels[channel])
        channels[channel] = std::make_shared<Detail::SubjectSource>();
    return Detail::AnyStream(channels[channel]);
}

} // namespace Orvel
