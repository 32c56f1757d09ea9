/*
 * Turns the owner's calls into messages for the session, and the session's events into calls on
 * the listener. Sending goes straight to the session, but listeners are called only from
 * `EnsureEvents`, on the thread that calls it. There each event passes through `Guard` and
 * `Deliver`, and a received message goes on to `DeliverMessage`. Whatever goes wrong on that path
 * is thrown, and `Guard` alone decides who hears of it.
 */
#include "realtime/zemps_client.h"

namespace Orvel::Zemps {
namespace {

template <class Callback, class... Arguments>
void Tell(const Callback& callback, const Arguments&... arguments)
{
    if (callback)
        callback(arguments...);
}

} // namespace

ZempsClient::ZempsClient(const std::string& host, int port, std::string token, ZempsClientListener listener,
                         const ConfigMap& config)
    : ZempsClient(host, port, std::move(token), std::move(listener), Config(config))
{
}

ZempsClient::ZempsClient(const std::string& host, int port, std::string token, ZempsClientListener listener,
                         const Config& config)
    : listener(std::move(listener)), session(host, port, std::move(token), config)
{
    outgoing.Topics.reserve(config.topicCapacity);
}

void ZempsClient::SendToTopics(MessageType type, std::span<const std::string> topics)
{
    outgoing.Type = type;
    outgoing.Topics.assign(topics.begin(), topics.end());
    session.SendMessage(outgoing);
}

void ZempsClient::Publish(std::span<const std::string> topics, int32_t sectionType, std::string_view payload)
{
    // Set before `SendToTopics`, which sends `outgoing` as it stands.
    outgoing.SectionType = sectionType;
    outgoing.UserDefined = payload;
    SendToTopics(MessageType::Publish, topics);
}

void ZempsClient::Publish(const std::string& topic, int32_t sectionType, std::string_view payload)
{
    Publish(std::span(&topic, 1), sectionType, payload);
}

void ZempsClient::InfoSubscriberRequest(std::string_view topic)
{
    session.SendMessage({.Type = MessageType::InfoSubscriberRequest, .Topic = topic});
}

template <class Action>
void ZempsClient::Guard(Action action) const
{
    try {
        action();
    } catch (const std::exception& error) {
        // With nobody to tell, the exception goes on to the caller of `EnsureEvents` and ends that
        // call. What `SessionError` itself throws is not caught here either.
        if (!listener.SessionError)
            throw;
        listener.SessionError(error.what());
    }
}

void ZempsClient::EnsureEvents()
{
    // What comes while these are heard waits for the next call: a frame hears what had come by its start, however
    // fast the server answers what its listeners send.
    for (size_t count = session.BeginEvents(); count > 0; --count) {
        const std::optional<SessionEvent> event = session.NextEvent();
        // The count is only an upper limit, so the loop also ends when the session has nothing
        // more to give.
        if (!event)
            break;
        // Guarded one by one, so that after a reported failure the remaining events are still
        // delivered.
        Guard([&] { Deliver(*event); });
    }

    if (!listener.RttHistory)
        return;
    for (const Protocol protocol : {Protocol::TCP, Protocol::UDP}) {
        // Both protocols fill the same vector, so the span that a listener gets holds only until
        // it returns.
        session.Rtt(protocol).CopyRttHistory(history);
        Guard([&] { listener.RttHistory(protocol, history); });
    }
}

void ZempsClient::Deliver(const SessionEvent& event) const
{
    switch (event.type) {
        using enum SessionEvent::Type;
    case Connection: return Tell(listener.ConnectionEvent, event.connectionEvent);
    case ZempsConnected: return Tell(listener.ZemConnected, event.message.ClientId);
    case MessageReceived: return DeliverMessage(event.message);
    case SessionClosed: return Tell(listener.SessionClosed);
    // Thrown rather than told, so that a session's failure takes the same way through `Guard` as a
    // listener's exception.
    case SessionError: throw std::runtime_error(event.error);
    }
}

void ZempsClient::DeliverMessage(const ZempsMessage& message) const
{
    switch (message.Type) {
        using enum MessageType;
    case Published:
    case PublishedAsync:
        return Tell(message.Type == Published ? listener.Published : listener.PublishedAsync, message.Topic,
                    message.ClientId, message.SectionType, message.UserDefined);
    case TimeResponse: return Tell(listener.TimeResponse, message.RequestId, message.EpochTime);
    case AddSubscriber: return Tell(listener.AddSubscriber, message.Topic, message.ClientId);
    case RemoveSubscriber: return Tell(listener.RemoveSubscriber, message.Topic, message.ClientId);
    case SubscribePermissionError: return Tell(listener.SubscribePermissionError, message.Topic);
    case PublishPermissionError: return Tell(listener.PublishPermissionError, message.Topic);
    case InfoSubscriber: return Tell(listener.InfoSubscriber, message.Topic, message.ClientIds);
    case InfoClientRtt: return Tell(listener.InfoClientRtt, message.ClientId, message.Rtt, message.Time);
    default:
        // Ends in `Guard` too. The type is shown with four hex digits, 5 as 0x0005.
        throw ProtocolError(
            fmt::format("A message of type {:#06x} is not for a client", static_cast<uint16_t>(message.Type)));
    }
}

} // namespace Orvel::Zemps
