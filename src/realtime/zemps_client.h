#pragma once

#include "realtime/zemps_session.h"

namespace Orvel::Zemps {

/// What a client tells its owner, always from within `EnsureEvents`. Views last only for the call. One that is not set
/// is not called.
struct ZempsClientListener {
    using Payload = std::function<void(std::string_view topic, int32_t fromClientId, int32_t sectionType,
                                       std::string_view payload)>;
    using Subscriber = std::function<void(std::string_view topic, int32_t clientId)>;

    std::function<void(int32_t requestId, int64_t epochTime)> TimeResponse;
    Payload Published;
    Payload PublishedAsync;
    Subscriber AddSubscriber;
    Subscriber RemoveSubscriber;
    std::function<void(std::string_view topic)> SubscribePermissionError;
    std::function<void(std::string_view topic)> PublishPermissionError;
    std::function<void(std::string_view topic, std::span<const int32_t> clientIds)> InfoSubscriber;
    std::function<void(int32_t clientId, int32_t rtt, int32_t elapsedTime)> InfoClientRtt;
    std::function<void()> SessionClosed;
    /// Also hears of whatever another of these throws. The owner should clean up and make a new client.
    std::function<void(const std::string& error)> SessionError;
    std::function<void(int32_t clientId)> ZemConnected;
    /// A link was lost or refused. The owner may call `Connect`.
    std::function<void(const Zemps::ConnectionEvent&)> ConnectionEvent;
    /// At the end of every `EnsureEvents`, for each protocol.
    std::function<void(Protocol, std::span<const RttElement>)> RttHistory;
};

/// The publish/subscribe client. It starts connecting when it is made, is used from one thread, and never waits for the
/// network. What is sent while the link is down goes out after the reconnect.
///
/// A message that the format cannot carry throws `std::invalid_argument`, and a full backlog `std::length_error`.
class ZempsClient {
public:
    ZempsClient(const std::string& host, int port, std::string token, ZempsClientListener listener,
                const ConfigMap& config = {});

    /// Again, after a loss.
    void Connect() { session.Connect(); }
    /// Asks the server to close the connection.
    void Disconnect() { session.SendMessage({MessageType::Disconnect}); }
    /// Ends the session and its threads. A listener may call it.
    void Cleanup() { session.Cleanup(); }

    /// Delivers what had happened by the call since the last: what comes meanwhile waits for the next.
    void EnsureEvents();

    void Subscribe(std::span<const std::string> topics) { SendToTopics(MessageType::Subscribe, topics); }
    void Unsubscribe(std::span<const std::string> topics) { SendToTopics(MessageType::Unsubscribe, topics); }
    /// The payload is copied.
    void Publish(std::span<const std::string> topics, int32_t sectionType, std::string_view payload);
    void Publish(const std::string& topic, int32_t sectionType, std::string_view payload);
    void InfoSubscriberRequest(std::string_view topic);

private:
    ZempsClient(const std::string& host, int port, std::string token, ZempsClientListener listener,
                const Config& config);

    void SendToTopics(MessageType type, std::span<const std::string> topics);
    void Deliver(const SessionEvent& event) const;
    void DeliverMessage(const ZempsMessage& message) const;
    template <class Action>
    void Guard(Action action) const;

    const ZempsClientListener listener;
    /// These two are kept for the room that they have.
    ZempsMessage outgoing;
    std::vector<RttElement> history;
    ZempsSession session;
};

} // namespace Orvel::Zemps
