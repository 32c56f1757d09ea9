#pragma once

#include "engine/reactive/stream.h"

namespace Orvel {

/// Carries messages between parts that do not know each other. Delivery is synchronous and in the order of
/// subscription.
///
/// A message reaches those who receive exactly the type it was published as, so to publish through an interface, name
/// it: `Publish<ILayerMessage>(message)`.
class MessageBroker {
public:
    /// The one that the whole client shares. `Broker::` is short for it.
    static MessageBroker& Default();

    MessageBroker();
    MessageBroker(const MessageBroker&) = delete;
    MessageBroker& operator=(const MessageBroker&) = delete;
    ~MessageBroker();

    template <class T>
    void Publish(const T& message) const
    {
        Deliver(ChannelOf<T>(), &message);
    }

    template <class T>
    Stream<T> Receive()
    {
        return Stream<T>(Open(ChannelOf<T>()));
    }

private:
    static size_t NextChannel();

    template <class T>
    static size_t ChannelOf()
    {
        static const size_t channel = NextChannel();
        return channel;
    }

    void Deliver(size_t channel, const void* message) const;
    Detail::AnyStream Open(size_t channel);

    std::vector<std::shared_ptr<Detail::SubjectSource>> channels;
};

namespace Broker {

template <class T>
void Publish(const T& message)
{
    MessageBroker::Default().Publish(message);
}

template <class T>
Stream<T> Receive()
{
    return MessageBroker::Default().Receive<T>();
}

} // namespace Broker

} // namespace Orvel
