#pragma once

#include "engine/scene/component.h"
#include "realtime/zemps_client_controller.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/gvg_topics.h"

#include <memory>

namespace google::protobuf {
class MessageLite;
}

namespace Orvel {

class View;
struct GvgGetServerResponse;

/// One pending wait for an answer. It calls back once, unless it has been disposed of first.
class GvgZemTimeoutDisposable {
public:
    static constexpr double TimeoutSeconds = 10.0;

    /// Starts the wait at once.
    GvgZemTimeoutDisposable(Owner owner, std::function<void()> onTimeout);
    GvgZemTimeoutDisposable(const GvgZemTimeoutDisposable&) = delete;
    GvgZemTimeoutDisposable& operator=(const GvgZemTimeoutDisposable&) = delete;
    ~GvgZemTimeoutDisposable() { Dispose(); }

    /// Any number of times.
    void Dispose();
    bool IsDisposed() const { return !timer.IsActive(); }

    /// The answer whose arrival ends the wait; 0 for that of the connection.
    GvgSectionType CheckSectionType{};

private:
    Subscription timer;
};

/// The guild war's realtime session for one battle group, which the map makes and connects; the screens over it find
/// it with `ComponentLocator::GetOrNull`.
///
/// It asks the API for the server, connects, subscribes the battle group's topics, sends the requests, waits for three
/// answers for a while, sends a request again when the server asks, and folds every notice into `GvgEntity` before it
/// announces it on `GvgZemMessageBroker`. Whatever ends the session badly ends in one message box that leads home. It
/// destroys itself when its session ends, and the next use makes a new one.
///
/// Only the messages of its own controller count: another connection's payloads and endings are none of its business.
class GvgZemHandler : public Component {
public:
    static constexpr int KeepAliveMillisecond = 20000;
    static constexpr float RetryWaitSeconds = 1.0f;

    /// While the link is anything but disconnected.
    bool IsConnect() const;
    MessageBroker& Broker() const { return GvgZemMessageBroker::Broker(); }

    /// The view is the session's anchor: when it exits, the session ends with it.
    void Connect(int battleGroupId, const Ref<View>& view);
    void Disconnect(GvgDisconnectedType type);

    // These, and every request, need the link to be connected.

    void AddSiteTopic(int siteId);
    void RemoveSiteTopic();

    void RequestDeclareWar(int siteId);
    void RequestAttackerStack(const std::vector<int>& uids);
    void RequestDefenderStack(const std::vector<int>& uids);
    void RequestSiteInfo();
    void RequestBattleLog(const std::string& logId);
    /// Off, it also forgets the watched site's battle.
    void ChangeEnableReceiveBattleInfo(bool isEnable);
    bool EnableReceiveBattleInfo() const { return enableReceiveBattleInfo; }

    /// Drops what the server cannot take (characters beyond the basic plane), and cuts the rest to the chat's limit.
    void PostChatMessage(std::string_view text);
    /// Whether it was sent: nothing goes while the link is down.
    bool PostChatStamp(int stampId);
    void RequestGetChatMessages(uint64_t serialNumber);

    int BattleGroupId() const { return battleGroupId; }
    int TopicSiteId() const { return topicSiteId; }
    /// Requests that wait for their answers, and a connection that waits to be accepted; none while a request waits to
    /// be sent again, since the server has answered and the time runs on.
    int PendingAnswerCount() const;
    /// Requests that the server asked for again and that wait out the pause before they go.
    int WaitingRetryCount() const { return waitingRetries; }
    ZempsClientController& Controller() const { return *client; }

    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct PublishParameterCache {
        std::string Topic;
        std::shared_ptr<const google::protobuf::MessageLite> Message;
    };

    bool IsConnected() const;
    void OnResponseGvgGetServer(const GvgGetServerResponse& response);
    void OnZemConnected();
    void OnZemDisconnected(DisconnectedType type);
    void OnZemReceivedPayload(const ZempsReceivedPayload& message);
    /// Answers false, after the session's end, for a payload that is not what its type says.
    bool Dispatch(GvgSectionType type, std::string_view payload);
    void OnGeneralError(std::string_view payload);
    /// Sends the cached message again after a while, as the server asked.
    void RetryPublish(GvgSectionType type, PublishParameterCache cache);
    void OnUniqueHandle(GvgErrorCodeType code, const std::string& message);
    void OnNoticeKick(int kickType);

    void PublishProtocolBuffers(const std::string& topic, GvgSectionType type,
                                std::shared_ptr<const google::protobuf::MessageLite> message);
    void CancelTimeouts(GvgSectionType answer);
    void CancelAllTimeouts();

    void OnTimeout();
    void OnSessionError();
    void PushServerScalingDialog();
    void PushGoHomeDialog(std::string_view titleKey, std::string_view messageKey);
    void DestroySelf();

    Ref<ZempsClientController> client;
    int battleGroupId = 0;
    WeakRef<View> checkExistenceView;
    std::string clientPublishLobbyTopic;
    std::string clientPublishDeclareWarTopic;
    std::string clientPublishChatTopic;
    int topicSiteId = 0;
    std::string clientPublishSiteTopic;
    std::string serverPublishSiteTopic;
    GvgDisconnectedType disconnectedType{};
    bool enableReceiveBattleInfo = false;
    std::map<GvgSectionType, PublishParameterCache> publishParameterCaches;
    /// The last message read of each type, into which the next of its type is read: a battle streams hundreds of
    /// notices, which then reuse the lists and texts of those before.
    std::map<GvgSectionType, std::shared_ptr<google::protobuf::MessageLite>> readMessages;
    std::vector<std::unique_ptr<GvgZemTimeoutDisposable>> timeoutDisposables;
    std::unique_ptr<GvgZemTimeoutDisposable> connectTimeoutDisposable;
    int chatWordLimit = 0;

    /// The get-server request is out, and its answer or its end still to come.
    bool isAskingServer = false;
    /// A message box that leads home has been shown: one is enough.
    bool isGoingHome = false;
    bool isDestroying = false;
    int waitingRetries = 0;
};

} // namespace Orvel
