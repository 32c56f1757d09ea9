#pragma once

#include "base/containers/ordered_map.h"
#include "base/json/json.h"
#include "engine/routine/routine.h"

#include <span>

namespace google::protobuf {
class MessageLite;
}

namespace Orvel {

namespace Zemps {
class ZempsClient;
struct ConnectionEvent;
struct ZempsClientListener;
} // namespace Zemps

class ZempsClientController;

NAMED_ENUM(ConnectState, Disconnected, TryDisconnect, Connected, TryConnect, Closed);
NAMED_ENUM(DisconnectedType, Success, RetryLimit, SessionError, Forced);

struct ConnectSettings {
    std::string zempsAddr;
    int zempsPort = 0;
    std::string token;
    int keepAliveMillisecond = 0;
    /// The first is the one whose members are tracked.
    std::vector<std::string> topics;
    FIELDS(zempsAddr, zempsPort, token, keepAliveMillisecond, topics)
};

/// The controller's messages on the broker. `Client` tells whose they are.
struct ZempsConnected {
    ZempsClientController* Client;
};

struct ZempsDisconnected {
    ZempsClientController* Client;
    Orvel::DisconnectedType DisconnectedType;
};

/// Its payload is the link's own bytes, which last as long as the message is delivered: whoever keeps it copies it.
struct ZempsReceivedPayload {
    ZempsClientController* Client;
    int SectionType;
    std::string_view Payload;

    std::string_view ToJson() const { return Payload; }
};

/// Follows the `ZempsDisconnected` that it caused.
struct ZempsSessionError {
    ZempsClientController* Client;
    std::string Error;
};

struct ZempsUpdateSubscriberInfo {
    ZempsClientController* Client;
};

/// The game's handle on one realtime connection. It keeps its topics across reconnects, reconnects a few times by
/// itself, and speaks through the broker. Make it with `New`, and call `Update` in every frame until it has
/// disconnected.
class ZempsClientController : public Shared {
public:
    static constexpr int DisconnectedClientId = -1;
    static constexpr int ConnectRetryLimit = 3;
    /// How long the server is given to close the connection when asked.
    static constexpr double DisconnectTimeoutSeconds = 5;

    explicit ZempsClientController(std::string name) : Name(std::move(name)) {}

    /// Only when it is disconnected.
    void Connect(const ConnectSettings& settings);
    void Update();
    /// Ends, with that reason, once the link has closed.
    void Disconnect(DisconnectedType type = DisconnectedType::Success);
    void ForceDisconnect();

    // These do nothing, after a warning, unless it is connected.

    /// To all its topics.
    void Publish(std::string_view bytes);
    /// As JSON.
    template <HasFields T>
    void Publish(const std::string& topic, int sectionType, const T& record)
    {
        PublishBytes(topic, sectionType, ToJson(record));
    }
    /// With no message, an empty payload.
    void PublishProtocolBuffers(const std::string& topic, int sectionType,
                                const google::protobuf::MessageLite* message);
    void AddTopic(std::string topic) { AddTopics({std::move(topic)}); }
    void AddTopics(const std::vector<std::string>& added);
    void RemoveTopic(std::string topic) { RemoveTopics({std::move(topic)}); }
    void RemoveTopics(const std::vector<std::string>& removed);

    const std::vector<std::string>& Topics() const { return topics; }
    int ClientId() const { return clientId; }
    ConnectState CurrentConnectState() const { return state; }
    /// A disconnect is under way or over, so that losses are not retried.
    bool IsTerminate() const { return isTerminate; }
    /// Whether each client that has been in the first topic still is.
    const OrderedMap<int, bool>& Members() const { return members; }
    std::vector<int> ConnectedMembers() const;
    int MemberCount() const { return static_cast<int>(ConnectedMembers().size()); }

    /// Asks a development server for a token. Throws when it gives none.
    static RoutineOf<std::string> CreateToken(std::string serviceUrl);

    const std::string Name;

private:
    Zemps::ZempsClientListener MakeListener();
    bool IsConnected(std::string_view warning) const;
    void PublishBytes(const std::string& topic, int sectionType, std::string_view bytes);
    void SetPresent(std::span<const int32_t> ids, bool isPresent);
    void OnConnected(int id);
    void OnConnectionEvent(const Zemps::ConnectionEvent& event);
    void OnSessionError(const std::string& error);
    void Disconnected(DisconnectedType type);

    Ref<Zemps::ZempsClient> client;
    /// Goes up whenever a client is dropped, whose remaining events are then nobody's.
    int clientSerial = 0;
    ConnectState state = ConnectState::Disconnected;
    std::vector<std::string> topics;
    OrderedMap<int, bool> members;
    int clientId = DisconnectedClientId;
    int connectRetryCount = 0;
    bool isTerminate = false;

    struct PendingDisconnect {
        DisconnectedType type;
        double deadline;
    };
    std::optional<PendingDisconnect> pendingDisconnect;
};

} // namespace Orvel
