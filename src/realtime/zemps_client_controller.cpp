/*
 * Runs one client at a time for the rest of the program, and passes what it hears on through
 * `Broker`. `Connect` makes the client, and `Update` must then be called regularly, as it delivers
 * the client's events and watches the deadline of a disconnect. A lost TCP link is retried up to a
 * limit. Each way to the end, whether asked for, forced, failed or out of retries, goes through
 * `Disconnected`, which drops the client and resets the state.
 */
#include "realtime/zemps_client_controller.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/net/http.h"
#include "engine/reactive/broker.h"
#include "engine/scene/time.h"
#include "realtime/zemps_client.h"

#include <google/protobuf/message_lite.h>

namespace Orvel {
namespace {

constexpr std::string_view CannotPublish = "接続状態ではないのでメッセージを送信できません";

struct TokenAnswer {
    std::string BFHK_BYRUULRXSBB;
    FIELDS(BFHK_BYRUULRXSBB)
};

} // namespace

void ZempsClientController::Connect(const ConnectSettings& settings)
{
    if (client || state != ConnectState::Disconnected)
        return LogError("A session is already connected");

    const Zemps::ConfigMap config = {{"use_udp", false}, {"keep_alive", settings.keepAliveMillisecond}};
    // The client calls its listener only from `EnsureEvents`, so no event can arrive before the
    // fields below are set.
    client = New<Zemps::ZempsClient>(settings.zempsAddr, settings.zempsPort, settings.token, MakeListener(), config);
    state = ConnectState::TryConnect;
    topics = settings.topics;
    isTerminate = false;
    connectRetryCount = 0;
}

Zemps::ZempsClientListener ZempsClientController::MakeListener()
{
    // Ties each handler to the client it was made for. If the serial was 3 at `Connect`,
    // `Disconnected` makes it 4, and whatever the old client still delivers in the same
    // `EnsureEvents` is ignored.
    const auto whileCurrent = [this](auto handler) {
        return [this, serial = clientSerial, handler](const auto&... arguments) {
            if (serial == clientSerial)
                handler(arguments...);
        };
    };
    const auto onPayload =
        whileCurrent([this](std::string_view, int32_t, int32_t sectionType, std::string_view payload) {
            Broker::Publish(ZempsReceivedPayload{this, sectionType, payload});
        });
    return {
        .Published = onPayload,
        .PublishedAsync = onPayload,
        .AddSubscriber = whileCurrent([this](std::string_view, int32_t id) { SetPresent({&id, 1}, true); }),
        .RemoveSubscriber = whileCurrent([this](std::string_view, int32_t id) { SetPresent({&id, 1}, false); }),
        .InfoSubscriber =
            whileCurrent([this](std::string_view, std::span<const int32_t> ids) { SetPresent(ids, true); }),
        .SessionError = whileCurrent(std::bind_front(&ZempsClientController::OnSessionError, this)),
        .ZemConnected = whileCurrent(std::bind_front(&ZempsClientController::OnConnected, this)),
        .ConnectionEvent = whileCurrent(std::bind_front(&ZempsClientController::OnConnectionEvent, this)),
    };
}

void ZempsClientController::Update()
{
    // Whoever hears of an event may drop the client, or this controller.
    const Ref<ZempsClientController> self = RefTo(this);
    // The local reference keeps the client alive while it delivers, even if a handler leads to
    // `Disconnected`, which clears the member.
    if (const Ref<Zemps::ZempsClient> pumped = client)
        pumped->EnsureEvents();

    // Checked after the events, so a close that was heard just now finishes in the same call.
    // Without one, the deadline ends the wait.
    if (pendingDisconnect && (state == ConnectState::Closed || Time::UnscaledNow() >= pendingDisconnect->deadline))
        Disconnected(pendingDisconnect->type);
}

void ZempsClientController::OnConnected(int id)
{
    // The request to disconnect was dropped, for want of a connection.
    if (isTerminate)
        return client->Disconnect();

    clientId = id;
    state = ConnectState::Connected;
    // Starting again from zero makes the limit count only losses since the last success.
    connectRetryCount = 0;
    // Done on every connect, including those after a loss, from the list that `AddTopics` and
    // `RemoveTopics` keep up to date.
    client->Subscribe(topics);
    if (!topics.empty())
        client->InfoSubscriberRequest(topics.front());
    Broker::Publish(ZempsConnected{this});
}

void ZempsClientController::OnConnectionEvent(const Zemps::ConnectionEvent& event)
{
    using enum Zemps::ConnectionEvent::EventType;
    if (event.protocol != Zemps::Protocol::TCP ||
        (event.type != Closed && event.type != Error && event.type != SendError))
        return;

    // When the end was asked for, the loss is the expected result, and `Update` does the rest.
    // Otherwise the count is compared before it goes up: a limit of 3 would allow three
    // reconnects, and the fourth loss would give up.
    if (isTerminate) {
        state = ConnectState::Closed;
    } else if (connectRetryCount++ < ConnectRetryLimit) {
        state = ConnectState::TryConnect;
        client->Connect();
    } else {
        LogWarning("({}) : too many tries to reconnect, so the link is closed", Name);
        Disconnected(DisconnectedType::RetryLimit);
    }
}

void ZempsClientController::OnSessionError(const std::string& error)
{
    LogError("SessionError({0}) : ({1})", Name, error);
    // Comes before the event below, so whoever hears of the error finds the client already gone.
    Disconnected(DisconnectedType::SessionError);
    Broker::Publish(ZempsSessionError{this, error});
}

void ZempsClientController::SetPresent(std::span<const int32_t> ids, bool isPresent)
{
    // Those who leave stay in the map as false, and `ConnectedMembers` filters them out. However
    // many ids there are, one event follows.
    for (const int32_t id : ids)
        members[id] = isPresent;
    Broker::Publish(ZempsUpdateSubscriberInfo{this});
}

std::vector<int> ZempsClientController::ConnectedMembers() const
{
    std::vector<int> ids;
    for (const auto& [id, isPresent] : members) {
        if (isPresent)
            ids.push_back(id);
    }
    return ids;
}

void ZempsClientController::Disconnect(DisconnectedType type)
{
    // The client is tested first, so that without one the flag stays as it is. A second request
    // finds the flag set and changes neither the type nor the deadline of the first.
    if (!client || std::exchange(isTerminate, true))
        return;
    state = ConnectState::TryDisconnect;
    pendingDisconnect = {type, Time::UnscaledNow() + DisconnectTimeoutSeconds};
    // If the link is not up yet, `OnConnected` sees the flag and asks again.
    client->Disconnect();
}

void ZempsClientController::ForceDisconnect()
{
    if (!client)
        return;
    client->Disconnect();
    Disconnected(DisconnectedType::Forced);
}

void ZempsClientController::Disconnected(DisconnectedType type)
{
    // Needs a client, which every caller makes sure of. The member is empty before `Cleanup`
    // starts, so nothing can reach the client through it from then on.
    std::exchange(client, nullptr)->Cleanup();
    ++clientSerial;
    state = ConnectState::Disconnected;
    isTerminate = true;
    pendingDisconnect.reset();
    clientId = DisconnectedClientId;
    members = {};
    topics.clear();
    // Published last, when all is reset, so that a subscriber may call `Connect` straight away.
    Broker::Publish(ZempsDisconnected{this, type});
}

bool ZempsClientController::IsConnected(std::string_view warning) const
{
    if (state != ConnectState::Connected)
        LogWarning("{}", warning);
    return state == ConnectState::Connected;
}

void ZempsClientController::Publish(std::string_view bytes)
{
    // `Connected` implies that there is a client, as `Disconnected` changes both together. Once
    // `Disconnect` has been called the state is no longer `Connected`, so nothing more is
    // published.
    if (IsConnected(CannotPublish))
        client->Publish(topics, Zemps::FirstUserSectionType, bytes);
}

void ZempsClientController::PublishBytes(const std::string& topic, int sectionType, std::string_view bytes)
{
    if (IsConnected(CannotPublish))
        client->Publish(topic, sectionType, bytes);
}

void ZempsClientController::PublishProtocolBuffers(const std::string& topic, int sectionType,
                                                   const google::protobuf::MessageLite* message)
{
    // A null message is sent as an empty payload.
    PublishBytes(topic, sectionType, message ? message->SerializeAsString() : "");
}

void ZempsClientController::AddTopics(const std::vector<std::string>& added)
{
    const std::vector<std::string> fresh = Except(added, topics);
    if (!IsConnected("接続状態ではないのでtopicの追加はできません") || fresh.empty())
        return;
    // Sends the whole list, not just the new topics. The list is extended only afterwards, so it
    // stays as it was if `Subscribe` throws.
    client->Subscribe(Concat(topics, fresh));
    Append(topics, fresh);
}

void ZempsClientController::RemoveTopics(const std::vector<std::string>& removed)
{
    if (!IsConnected("接続状態ではないのでtopicの削除はできません"))
        return;
    // The filter also does the removing: each topic is taken out of the list as it is tested, and
    // only those for which that succeeds go into the request.
    client->Unsubscribe(
        Where(ToList(removed), [this](const std::string& topic) { return RemoveFirst(topics, topic); }));
}

// The URL is taken by value, since the coroutine may still need it after the caller's string has
// gone.
RoutineOf<std::string> ZempsClientController::CreateToken(std::string serviceUrl)
{
    const Lifetime waiting;
    const Ref<HttpExchange> exchange = Http::Send(waiting, {.url = serviceUrl + "/zemapi/create_token"});
    co_await exchange;

    // The body is parsed only when the exchange succeeded. A failed exchange and an answer with an
    // empty token end in the same exception, where the status helps to tell them apart.
    const std::string token = exchange->IsError() ? "" : FromJson<TokenAnswer>(exchange->Body())->BFHK_BYRUULRXSBB;
    if (token.empty())
        throw std::runtime_error(
            fmt::format("{} gave no realtime token (status {})", serviceUrl, exchange->StatusCode()));
    co_return token;
}

} // namespace Orvel
