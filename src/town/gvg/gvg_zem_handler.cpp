/*
 * Runs one session with the guild war's server, from asking for its address to destroying the
 * component. `Connect` gets address and token through the API, `OnZemConnected` asks for the war's
 * state, and incoming payloads pass through `Dispatch` into `GvgEntity` and then to the war's
 * broker. Requests sent through `PublishProtocolBuffers` may be cached for a retry and timed.
 * Session errors and timeouts meet in `PushGoHomeDialog`, which shows one box and disconnects. The
 * site requests rely on `AddSiteTopic` having been called first.
 */
#include "town/gvg/gvg_zem_handler.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/text/text.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/toast/toast.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/social/chat.h"
#include "messages/global_menu_messages.h"
#include "network/api_error_supervisor.h"
#include "network/api_request_task.h"
#include "network/apis/guild/gvg.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "realtime/zemps_client_controller.h"
#include "town/gvg/gvg_utility.h"
#include "view/view_director.h"
#include "view/view_messages.h"
#include "view/view_names.h"

#include <messages/gvg_notice_attack.pb.h>
#include <messages/gvg_notice_attacker_stack.pb.h>
#include <messages/gvg_notice_change_internal_status.pb.h>
#include <messages/gvg_notice_declarable_war_time.pb.h>
#include <messages/gvg_notice_defender_stack.pb.h>
#include <messages/gvg_notice_guild_chat.pb.h>
#include <messages/gvg_notice_kick.pb.h>
#include <messages/gvg_notice_occupied_point.pb.h>
#include <messages/gvg_notice_owner_change.pb.h>
#include <messages/gvg_notice_owner_confirmation.pb.h>
#include <messages/gvg_notice_preoccupied_point.pb.h>
#include <messages/gvg_notice_success_declare_war.pb.h>
#include <messages/gvg_post_guild_chat.pb.h>
#include <messages/gvg_request_attacker_stack.pb.h>
#include <messages/gvg_request_battle_log.pb.h>
#include <messages/gvg_request_declare_war.pb.h>
#include <messages/gvg_request_defender_stack.pb.h>
#include <messages/gvg_request_get_chat_messages.pb.h>
#include <messages/gvg_request_get_info.pb.h>
#include <messages/gvg_response_battle_log.pb.h>
#include <messages/gvg_response_general_error.pb.h>
#include <messages/gvg_response_get_chat_messages.pb.h>
#include <messages/gvg_response_get_info.pb.h>
#include <messages/gvg_response_get_site_info.pb.h>
#include <messages/gvg_response_get_site_overview.pb.h>
#include <messages/gvg_update_player_units.pb.h>
#include <messages/gvg_update_site_units.pb.h>

namespace Orvel {
namespace {

using Section = GvgSectionType;

constexpr const char* NotConnectedWarning = "Zemに接続されていない状態です";

/// False for bytes that are not an encoding of the message, which is then not to be used.
bool ParseInto(google::protobuf::MessageLite& message, std::string_view payload)
{
    // Parsing clears the message first, so a reused message keeps no field from the payload
    // before.
    return message.ParseFromArray(payload.data(), static_cast<int>(payload.size()));
}

template <class Message>
std::optional<Message> Parse(std::string_view payload)
{
    Message message;
    if (!ParseInto(message, payload))
        return std::nullopt;
    return message;
}

std::string NameOf(Section type)
{
    const std::string name = ToString(type);
    // A number without a name, as a newer server might send, is logged as digits.
    return name.empty() ? std::to_string(ToInt(type)) : name;
}

/// Keeps only what a chat of the basic plane can hold.
std::string WithoutSurrogates(std::string_view text)
{
    std::u32string kept;
    for (const char32_t codePoint : ToUtf32(text)) {
        // Code points above U+FFFF take two UTF-16 units. U+1F600 is dropped and U+3042 kept, so
        // the later cut by UTF-16 length cannot split a pair.
        if (codePoint <= 0xFFFF)
            kept.push_back(codePoint);
    }
    return ToUtf8(kept);
}

} // namespace

// The timer's callback captures `this`, so the object must stay at its address. The handler
// therefore keeps each one behind a `unique_ptr`, which leaves it in place when the vector grows.
GvgZemTimeoutDisposable::GvgZemTimeoutDisposable(Owner owner, std::function<void()> onTimeout)
    : timer(RunAfter(owner, TimeoutSeconds, [this, onTimeout = std::move(onTimeout)] {
          Dispose();
          onTimeout();
      }))
{
}

void GvgZemTimeoutDisposable::Dispose()
{
    timer.Dispose();
    timer = {};
}

// True while a connection is still being made as well, since it only rules out Disconnected.
// `IsConnected` is the stricter test, which the sending methods use before they publish.
bool GvgZemHandler::IsConnect() const
{
    return client->CurrentConnectState() != ConnectState::Disconnected;
}

bool GvgZemHandler::IsConnected() const
{
    if (client->CurrentConnectState() == ConnectState::Connected)
        return true;
    LogWarning("{}", NotConnectedWarning);
    return false;
}

void GvgZemHandler::OnWake()
{
    client = New<ZempsClientController>("gvg_client");
    // Leaving a view ends the session only if it is the view given to `Connect` and the client is
    // not Disconnected. Other views may come and go over the map.
    const auto isAnchor = [this](const ViewMessage& message) {
        const auto anchor = checkExistenceView.Lock();
        return anchor && message.View == anchor && IsConnect();
    };
    Broker::Receive<ViewExit>().Subscribe(this, [=, this](const ViewExit& exit) {
        if (isAnchor(exit))
            DestroySelf();
    });
    Broker::Receive<ViewTerminate>().Subscribe(this, [=, this](const ViewTerminate& terminate) {
        if (isAnchor(terminate))
            DestroySelf();
    });
    // The broker is shared, so the sender is compared with the own client here and in the three
    // subscriptions below; events of another client are ignored.
    Broker::Receive<ZempsConnected>().Subscribe(this, [this](const ZempsConnected& connected) {
        if (connected.Client == client.Get())
            OnZemConnected();
    });
    Broker::Receive<ZempsDisconnected>().Subscribe(this, [this](const ZempsDisconnected& disconnected) {
        if (disconnected.Client == client.Get())
            OnZemDisconnected(disconnected.DisconnectedType);
    });
    Broker::Receive<ZempsReceivedPayload>().Subscribe(this, [this](const ZempsReceivedPayload& payload) {
        if (payload.Client == client.Get())
            OnZemReceivedPayload(payload);
    });
    Broker::Receive<ZempsSessionError>().Subscribe(this, [this](const ZempsSessionError& error) {
        if (error.Client == client.Get())
            OnSessionError();
    });

    const auto settings = Table<ChatSettingsData>().FirstWhere(&ChatSettingsData::ChatType, MasterData::ChatType::gvg);
    chatWordLimit = settings ? settings->WordLimit : 0;
}

void GvgZemHandler::OnUpdate()
{
    // The client makes its progress from this call, once per update of the component.
    client->Update();
}

void GvgZemHandler::OnDestroy()
{
    // Undoes the false that `Connect` published, so the header's chat button returns however the
    // handler ends.
    Broker::Publish(GlobalHeaderChatButtonActiveMessage{true});
    // The handler may outlive the player's entities, as the game goes back to the title.
    if (const auto war = EntityRepository::GetOrNull<GvgEntity>())
        war->DisconnectedZem();
    client->ForceDisconnect();
    // The timers call back into this handler, so none may stay behind.
    CancelAllTimeouts();
}

int GvgZemHandler::PendingAnswerCount() const
{
    // A waiting retry means the server has answered and asked for a pause, so nothing counts as
    // overdue. With the info and a battle log awaited the result is 2, while connecting it is 1,
    // and during a retry's wait it is 0 whatever timers run.
    if (waitingRetries > 0)
        return 0;
    return static_cast<int>(timeoutDisposables.size()) + (connectTimeoutDisposable ? 1 : 0);
}

void GvgZemHandler::Connect(int battleGroupId, const Ref<View>& view)
{
    // `isAskingServer` covers the time between the API request and `client->Connect`, when the
    // client itself still reports Disconnected. Without it a second call could start a second
    // session.
    if (IsConnect() || isAskingServer) {
        LogError("Already connected to Zem");
        return;
    }
    Broker::Publish(GlobalHeaderChatButtonActiveMessage{false});
    checkExistenceView = view;
    this->battleGroupId = battleGroupId;
    isAskingServer = true;

    // Only the scaling error gets its own dialog here. Other errors are left to the supervisor,
    // and to `onGivenUp` if the request is abandoned.
    const auto onError = [this](const Row<ErrorData>& error) {
        if (error && error->NameType == ErrorNameType::OrvelGvgDuringScalingPeriodError)
            PushServerScalingDialog();
    };
    // The supervisor may send the request again, so the handler waits for it to be answered or given up: only then
    // is the session over before it began.
    const auto onGivenUp = [this] {
        isAskingServer = false;
        // The scaling dialog has already set `isGoingHome` by way of `PushGoHomeDialog`; the
        // session error is raised only when no such box has been asked for.
        if (!isGoingHome)
            OnSessionError();
        DestroySelf();
    };
    GvgGetServerRequest request;
    request.battle_group_id = battleGroupId;
    const auto task = APIRequestTask::ToTask(std::move(request), true);
    task->OnResponse(
            this,
            [this](const Ref<GvgGetServerResponse>& response) {
                isAskingServer = false;
                OnResponseGvgGetServer(*response);
            },
            onError)
        ->OnGivenUp(this, onGivenUp);
    AddToTaskQueue(task);
}

void GvgZemHandler::OnResponseGvgGetServer(const GvgGetServerResponse& response)
{
    if (!response.allowed) {
        OnSessionError();
        LogError("Cannot connect to the ZempsServer");
        // An idle handler left behind would keep the header's chat button off after the way home.
        return DestroySelf();
    }
    // These topics depend on the battle group alone, so they are filled once per session. The
    // site's topics wait for `AddSiteTopic`, and all are cleared on disconnection.
    clientPublishLobbyTopic = Gvg::Topics::Format(Gvg::Topics::ClientPublishLobbyTopicFormat, battleGroupId);
    clientPublishDeclareWarTopic = Gvg::Topics::Format(Gvg::Topics::ClientPublishDeclareWarTopicFormtat, battleGroupId);
    clientPublishChatTopic = Gvg::Topics::Format(Gvg::Topics::ClientPublishChatTopicFormat, battleGroupId);

    std::vector<std::string> topics{Gvg::Topics::Format(Gvg::Topics::ServerPublishLobbyTopicFormat, battleGroupId)};
    if (GvgUtility::War().IsOwnTour) {
        const int guildId = EntityRepository::Get<GuildEntity>()->Guild->guild_id;
        topics.push_back(Gvg::Topics::Format(Gvg::Topics::ServerPublishGuildTopicFormat, battleGroupId, guildId));
    }
    const ConnectSettings settings{.zempsAddr = response.ipv4_address,
                                   .zempsPort = response.tcp_port,
                                   .token = response.token,
                                   .keepAliveMillisecond = KeepAliveMillisecond,
                                   .topics = std::move(topics)};
    try {
        client->Connect(settings);
    } catch (const std::exception& error) {
        LogError("The guild tour's server cannot be reached: {}", error.what());
        // Nothing would ever lift what waits for the first answer.
        OnSessionError();
        return DestroySelf();
    }
    // Covers the time until `OnZemConnected`, which resets this timer. From then on the timer of
    // request_get_info takes over.
    connectTimeoutDisposable = std::make_unique<GvgZemTimeoutDisposable>(this, [this] {
        connectTimeoutDisposable.reset();
        OnTimeout();
        // Called directly, as the client may report nothing. SessionError falls to the default
        // case there, so this clears the session's state and destroys the handler without raising
        // another error.
        OnZemDisconnected(DisconnectedType::SessionError);
    });
}

void GvgZemHandler::OnZemConnected()
{
    connectTimeoutDisposable.reset();
    // This topic contains the client's id, which is read once connected, so it cannot go into the
    // `ConnectSettings` with the others.
    client->AddTopic(
        Gvg::Topics::Format(Gvg::Topics::ServerPublishPlayerTopicFormat, battleGroupId, client->ClientId()));

    // Shared rather than local, because `PublishProtocolBuffers` may keep the message for a retry
    // after this method has returned.
    auto request = std::make_shared<Protobufs::GvgRequestGetInfo>();
    const auto& player = EntityRepository::Get<PlayerEntity>()->Player;
    request->set_player_id(PlayerEntity::PlayerId());
    // World 0 is sent while the player's data is not there.
    request->set_world_id(player ? player->world_id : 0);
    request->set_possession_sub_unit_counts(
        static_cast<int>(EntityRepository::Get<PlayerUnitEntity>()->SubUnits().size()));
    PublishProtocolBuffers(clientPublishLobbyTopic, Section::request_get_info, std::move(request));
}

// Sends a section and prepares for what may follow it: a server that asks for it again, or an
// answer that stays out. Chat posts and chat history requests go straight to the client instead,
// so they are neither cached nor timed.
void GvgZemHandler::PublishProtocolBuffers(const std::string& topic, Section type,
                                           std::shared_ptr<const google::protobuf::MessageLite> message)
{
    // `message` may be null, for requests such as request_get_site_info that consist of their type
    // alone.
    client->PublishProtocolBuffers(topic, ToInt(type), message.get());
    // One entry per type, so a newer request replaces the older. After battle logs A and B, a
    // retry sends B.
    if (Contains(Gvg::SectionTypeSettings::RetrySectionTypes, type))
        publishParameterCaches[type] = {topic, message};
    if (const auto pair = Gvg::SectionTypeSettings::TimeoutCheckSectionTypePairs.find(type);
        pair != Gvg::SectionTypeSettings::TimeoutCheckSectionTypePairs.end()) {
        // Sending again starts the time limit afresh: the older timer for the same answer goes
        // first, so at most one runs per answer.
        CancelTimeouts(pair->second);
        auto& timeout = timeoutDisposables.emplace_back(
            std::make_unique<GvgZemTimeoutDisposable>(this, [this, answer = pair->second] {
                CancelTimeouts(answer);
                OnTimeout();
            }));
        // `CancelTimeouts` finds the timer by this type, so it is the answer's type and not the
        // request's.
        timeout->CheckSectionType = pair->second;
    }
}

void GvgZemHandler::CancelTimeouts(Section answer)
{
    // A type nobody waits for matches nothing, so this can be called with the type of whichever
    // payload arrives.
    std::erase_if(timeoutDisposables, [&](const auto& timeout) { return timeout->CheckSectionType == answer; });
}

void GvgZemHandler::CancelAllTimeouts()
{
    connectTimeoutDisposable.reset();
    timeoutDisposables.clear();
}

void GvgZemHandler::OnZemReceivedPayload(const ZempsReceivedPayload& message)
{
    const auto type = static_cast<Section>(message.SectionType);
    // The timer stops because an answer arrived, whether or not it can be read. An unreadable one
    // ends in the session error below, and the timeout dialog must not follow.
    CancelTimeouts(type);
    if (!Dispatch(type, message.Payload)) {
        LogError("A guild tour payload of type {} cannot be read", NameOf(type));
        OnSessionError();
    }
}

// Returns false only for a payload that cannot be read, which ends the session. Types it does not
// handle return true, so a section unknown to this client costs a warning at most.
bool GvgZemHandler::Dispatch(Section type, std::string_view payload)
{
    const auto war = EntityRepository::Get<GvgEntity>();
    MessageBroker& broker = Broker();
    // Each answers whether the payload could be read. The type's message is taken out while it is applied, so that a
    // payload dispatched meanwhile is read into one of its own.
    const auto take = [&]<class Message>(std::type_identity<Message>, auto apply) {
        // Moving the message out leaves a null entry in the map. If `apply` leads to another
        // payload of the same type, that one allocates its own message and cannot overwrite the
        // one being read.
        std::shared_ptr<google::protobuf::MessageLite> read = std::move(readMessages[type]);
        if (!read)
            read = std::make_shared<Message>();
        const bool isRead = ParseInto(*read, payload);
        // The cast holds because each section type is paired with one message class in the switch
        // below. Pairing a type with two classes would read a kept message as the wrong one.
        if (isRead)
            apply(static_cast<const Message&>(*read));
        readMessages[type] = std::move(read);
        return isRead;
    };
    // The payload is parsed even while battle notices are off, so an unreadable one still counts
    // as an error; only its effect is skipped.
    const auto battle = [&]<class Message>(std::type_identity<Message> kind, auto apply) {
        return take(kind, [&](const Message& message) {
            if (enableReceiveBattleInfo)
                apply(message);
        });
    };

    switch (type) {
    // Requests belong to the client's own direction, so they are accepted unread and without a
    // warning.
    case Section::request_get_info:
    case Section::request_declare_war:
    case Section::request_defender_stack:
    case Section::request_attacker_stack:
    case Section::request_battle_log:
    case Section::request_get_site_info:
    case Section::request_get_site_overview: return true;
    case Section::response_get_info:
        return take(std::type_identity<Protobufs::GvgResponseGetInfo>{}, [&](const auto& response) {
            war->Update(response);
            broker.Publish(ZemReceivedGetInfoMessage{});
        });
    case Section::notice_success_declare_war:
        return take(std::type_identity<Protobufs::GvgNoticeSuccessDeclareWar>{}, [&](const auto& notice) {
            war->Update(notice);
            broker.Publish(ZemReceivedSuccessDeclareWarMessage{notice.site_id()});
        });
    case Section::notice_defender_stack:
        return battle(std::type_identity<Protobufs::GvgNoticeDefenderStack>{}, [&](const auto& notice) {
            // The site comes from `topicSiteId`, the one last given to `AddSiteTopic`, and not
            // from the notice.
            war->Update(notice, topicSiteId);
            broker.Publish(ZemReceivedNoticeDefenderStackMessage{});
        });
    case Section::notice_attacker_stack:
        return battle(std::type_identity<Protobufs::GvgNoticeAttackerStack>{}, [&](const auto& notice) {
            war->Update(notice, topicSiteId);
            broker.Publish(ZemReceivedNoticeAttackerStackMessage{});
        });
    case Section::notice_attack:
        return battle(std::type_identity<Protobufs::GvgNoticeAttack>{}, [&](const auto& notice) {
            war->Update(notice);
            broker.Publish(ZemReceivedNoticeAttackMessage{});
        });
    case Section::notice_owner_change:
        return take(std::type_identity<Protobufs::GvgNoticeOwnerChange>{}, [&](const auto& notice) {
            war->Update(notice);
            // The notice names the guilds by their roles after the change: defending guild 12 and
            // attacking guild 7 become `WinGuildId` 12 and `LoseGuildId` 7.
            broker.Publish(ZemReceivedChangeOwnerMessage{notice.site_id(), notice.defense_guild_id(),
                                                         notice.attack_guild_id(), notice.attacker_player_name()});
        });
    case Section::notice_owner_confirmation:
        return take(std::type_identity<Protobufs::GvgNoticeOwnerConfirmation>{}, [&](const auto& notice) {
            war->Update(notice);
            broker.Publish(ZemReceivedFixedOwnerMessage{notice.site_id(), notice.defense_guild_id(),
                                                        notice.attacker_player_name()});
        });
    case Section::update_player_units:
        return take(std::type_identity<Protobufs::GvgUpdatePlayerUnits>{}, [&](const auto& update) {
            war->Update(update);
            broker.Publish(ZemReceivedUpdatePlayerUnitsMessage{});
        });
    case Section::update_site_units:
        return take(std::type_identity<Protobufs::GvgUpdateSiteUnits>{}, [&](const auto& update) {
            war->Update(update);
            broker.Publish(ZemReceivedUpdateSiteUnitsMessage{update.site_id()});
        });
    case Section::response_general_error:
        // This parse only tests the payload. `OnGeneralError` parses it again and dereferences the
        // result unchecked, so it must not be called without this test.
        if (!Parse<Protobufs::GvgResponseGeneralError>(payload))
            return false;
        OnGeneralError(payload);
        return true;
    case Section::response_battle_log:
        return take(std::type_identity<Protobufs::GvgResponseBattleLog>{}, [&](const auto& response) {
            war->Update(response);
            broker.Publish(ZemReceivedResponseBattleLogMessage{});
        });
    case Section::notice_change_internal_status:
        return take(std::type_identity<Protobufs::GvgNoticeChangeInternalStatus>{}, [&](const auto& notice) {
            war->Update(notice);
            broker.Publish(ZemReceivedChangeInternalStatusMessage{});
        });
    case Section::response_get_site_info:
        return battle(std::type_identity<Protobufs::GvgResponseGetSiteInfo>{}, [&](const auto& response) {
            war->Update(response, topicSiteId);
            broker.Publish(ZemReceivedSiteInfoMessage{});
        });
    case Section::notice_guild_chat:
        return take(std::type_identity<Protobufs::GvgNoticeGuildChat>{}, [&](const auto& notice) {
            war->Update(notice);
            broker.Publish(UpdateChatMessage{false});
        });
    case Section::notice_kick:
        return take(std::type_identity<Protobufs::GvgNoticeKick>{},
                    [&](const auto& notice) { OnNoticeKick(notice.kick_type()); });
    case Section::notice_preoccupied_point:
        return take(std::type_identity<Protobufs::GvgNoticePreoccupiedPoint>{}, [&](const auto& notice) {
            // The points travel only in the message, as the entity is not updated here; a receiver
            // that misses it cannot read them there.
            broker.Publish(ZemReceivedNoticePreoccupiedPointMessage{notice.point()});
        });
    case Section::notice_occupied_point:
        return take(std::type_identity<Protobufs::GvgNoticeOccupiedPoint>{},
                    [&](const auto& notice) { broker.Publish(ZemReceivedNoticeOccupiedPointMessage{notice.point()}); });
    case Section::notice_declarable_war_time:
        return take(std::type_identity<Protobufs::GvgNoticeDeclarableWarTime>{}, [&](const auto& notice) {
            war->Update(notice);
            broker.Publish(ZemReceivedNoticeDeclarableWarTimeMessage{});
        });
    case Section::response_get_chat_messages:
        return take(std::type_identity<Protobufs::GvgResponseGetChatMessages>{}, [&](const auto& response) {
            war->Update(response);
            broker.Publish(ZemReceivedResponseGetChatMessages{});
        });
    case Section::response_get_site_overview:
        return take(std::type_identity<Protobufs::GvgResponseGetSiteOverview>{}, [&](const auto& response) {
            war->Update(response);
            broker.Publish(ZemReceivedResponseGetSiteOverviewMessage{response.site_info().id()});
        });
    default: LogWarning("Unsupported SectionType [{0}]", NameOf(type)); return true;
    }
}

// Looks the server's error code up in the master data and follows the row's `Logic`. A code
// without a row, or with a logic not listed here, ends the session.
void GvgZemHandler::OnGeneralError(std::string_view payload)
{
    const auto error = *Parse<Protobufs::GvgResponseGeneralError>(payload);
    const auto row = Table<GvgErrorCodeData>().FirstOrDefaultWithErrorLog(error.error_code());
    if (!row) {
        OnSessionError();
        LogError("{0} has no error_code [{1}]", GvgErrorCodeData::TableName, error.error_code());
        return;
    }
    const auto code = static_cast<GvgErrorCodeType>(error.error_code());
    // A refused team stands nowhere, whatever else the row says.
    using enum GvgErrorCodeType;
    // Published before the logic is chosen, so the member selection forgets the refused team even
    // when the row then retries, shows a toast or ends the session.
    if (Contains(std::array{failure_defender_stack, failure_attacker_stack, unit_stack_limit_over, already_unit_stacked,
                            stack_limit_over},
                 code))
        Broker().Publish(ZemReceivedStackRefusedMessage{code});

    switch (row->Logic) {
    case GvgErrorLogicType::Retry: {
        // The server names the request it wants again. For request_attacker_stack, the last stack
        // sent is looked up with its topic and published once more after the wait.
        const auto retried = static_cast<Section>(error.retry_section_type());
        const auto cache = publishParameterCaches.find(retried);
        // Reached when that type was never sent in this handler's life or is not among
        // `RetrySectionTypes`.
        if (cache == publishParameterCaches.end()) {
            LogError("Nothing to retry {0} with", NameOf(retried));
            return OnSessionError();
        }
        return RetryPublish(retried, cache->second);
    }
    case GvgErrorLogicType::UniqueHandle: return OnUniqueHandle(code, row->Message);
    case GvgErrorLogicType::ShowToast: return ShowToast(this, row->Message);
    default: return OnSessionError();
    }
}

// Takes the cache by value, because the map's entry may be replaced by a newer request during the
// wait. The resend goes through `PublishProtocolBuffers`, so it is cached and timed like a first
// one.
void GvgZemHandler::RetryPublish(GvgSectionType type, PublishParameterCache cache)
{
    ++waitingRetries;
    RunAfter(this, RetryWaitSeconds, [this, type, cache = std::move(cache)] {
        // Has to match the increment above even if nothing is sent, or `PendingAnswerCount` would
        // stay at 0 from then on.
        --waitingRetries;
        if (!client->IsTerminate())
            PublishProtocolBuffers(cache.Topic, type, cache.Message);
    });
}

void GvgZemHandler::OnUniqueHandle(GvgErrorCodeType code, const std::string& message)
{
    if (code != GvgErrorCodeType::invalid_unit_stack_type) {
        LogError("Handling of its own for error_code [{0}]", ToString(code));
        return;
    }
    ShowToast(this, message);
    // An invalid stack suggests that the screen's picture of the site is out of date, so the
    // overview is asked for again. An empty topic means no site is being followed.
    if (!clientPublishSiteTopic.empty())
        PublishProtocolBuffers(clientPublishSiteTopic, Section::request_get_site_overview, nullptr);
}

void GvgZemHandler::OnNoticeKick(int kickType)
{
    switch (static_cast<GvgKickType>(kickType)) {
    case GvgKickType::scaling: return PushServerScalingDialog();
    case GvgKickType::maintenance:
        return PushGoHomeDialog("GvgMaintenanceDialog-Title", "GvgMaintenanceDialog-Message");
    // A change of day and kick types unknown here both end in the session error dialog.
    default: return OnSessionError();
    }
}

// Follows one site at a time. For battle group 3 and site 17 the client publishes to
// "/client->server/battle_groups/3/sites/17" and listens on the "/server->client" counterpart.
void GvgZemHandler::AddSiteTopic(int siteId)
{
    if (!IsConnected())
        return;
    // Must run before the new topics are stored, since it reads the old names from the same fields
    // and then clears them.
    RemoveSiteTopic();
    topicSiteId = siteId;
    clientPublishSiteTopic = Gvg::Topics::Format(Gvg::Topics::ClientPublishSiteTopicFormat, battleGroupId, siteId);
    serverPublishSiteTopic = Gvg::Topics::Format(Gvg::Topics::ServerPublishSiteTopicFormat, battleGroupId, siteId);
    client->AddTopic(serverPublishSiteTopic);
}

void GvgZemHandler::RemoveSiteTopic()
{
    // Without a connection there is nothing to unsubscribe from, and `OnZemDisconnected` clears
    // these fields itself.
    if (!IsConnected())
        return;
    client->RemoveTopics({clientPublishSiteTopic, serverPublishSiteTopic});
    topicSiteId = 0;
    clientPublishSiteTopic.clear();
    serverPublishSiteTopic.clear();
}

void GvgZemHandler::RequestDeclareWar(int siteId)
{
    if (!IsConnected())
        return;
    auto request = std::make_shared<Protobufs::GvgRequestDeclareWar>();
    // The declaration has a topic for the whole battle group, so the site goes into the body. It
    // can therefore be sent without `AddSiteTopic`.
    request->set_site_id(siteId);
    PublishProtocolBuffers(clientPublishDeclareWarTopic, Section::request_declare_war, std::move(request));
}

void GvgZemHandler::RequestAttackerStack(const std::vector<int>& uids)
{
    if (!IsConnected())
        return;
    auto request = std::make_shared<Protobufs::GvgRequestAttackerStack>();
    // The body holds only the units; the site is given by the topic, so `AddSiteTopic` must have
    // chosen it before.
    request->mutable_unit_uids()->Add(uids.begin(), uids.end());
    PublishProtocolBuffers(clientPublishSiteTopic, Section::request_attacker_stack, std::move(request));
}

void GvgZemHandler::RequestDefenderStack(const std::vector<int>& uids)
{
    if (!IsConnected())
        return;
    auto request = std::make_shared<Protobufs::GvgRequestDefenderStack>();
    request->mutable_unit_uids()->Add(uids.begin(), uids.end());
    PublishProtocolBuffers(clientPublishSiteTopic, Section::request_defender_stack, std::move(request));
}

void GvgZemHandler::RequestSiteInfo()
{
    if (IsConnected())
        PublishProtocolBuffers(clientPublishSiteTopic, Section::request_get_site_info, nullptr);
}

void GvgZemHandler::RequestBattleLog(const std::string& logId)
{
    if (!IsConnected())
        return;
    auto request = std::make_shared<Protobufs::GvgRequestBattleLog>();
    request->set_log_id(logId);
    PublishProtocolBuffers(clientPublishSiteTopic, Section::request_battle_log, std::move(request));
}

void GvgZemHandler::ChangeEnableReceiveBattleInfo(bool isEnable)
{
    enableReceiveBattleInfo = isEnable;
    // Switching off also empties what was gathered, so the next site watched does not start with
    // the battle of the last one.
    if (!isEnable)
        GvgUtility::War().ClearBattleInfo();
}

void GvgZemHandler::PostChatMessage(std::string_view text)
{
    if (!IsConnected())
        return;
    const std::string kept = WithoutSurrogates(text);
    // Tested after the filter: a text made only of emoji such as U+1F600 is empty by now and is
    // not posted.
    if (kept.empty())
        return;
    Protobufs::GvgPostGuildChat post;
    // The limit counts UTF-16 units, and after the filter each character is one unit. With a limit
    // of 3, "abcde" is posted as "abc".
    post.set_message(Utf16Substring(kept, 0, chatWordLimit));
    client->PublishProtocolBuffers(clientPublishChatTopic, ToInt(Section::post_guild_chat), &post);
}

// The result says whether the stamp was handed to the client, not whether the server accepted it.
bool GvgZemHandler::PostChatStamp(int stampId)
{
    if (!IsConnected())
        return false;
    Protobufs::GvgPostGuildChat post;
    post.set_stamp_id(stampId);
    client->PublishProtocolBuffers(clientPublishChatTopic, ToInt(Section::post_guild_chat), &post);
    return true;
}

void GvgZemHandler::RequestGetChatMessages(uint64_t serialNumber)
{
    if (!IsConnected())
        return;
    Protobufs::GvgRequestGetChatMessages request;
    request.set_current_serial_number(serialNumber);
    client->PublishProtocolBuffers(clientPublishChatTopic, ToInt(Section::request_get_chat_messages), &request);
}

void GvgZemHandler::Disconnect(GvgDisconnectedType type)
{
    // Stored before the client disconnects, because `OnZemDisconnected` puts it into the success
    // message.
    disconnectedType = type;
    GvgUtility::War().DisconnectedZem();
    client->Disconnect(DisconnectedType::Success);
    CancelAllTimeouts();
}

// Clears what belonged to the session, then reacts to how it ended. Apart from a forced end, each
// case finishes by destroying the handler, so a new session needs a new one.
void GvgZemHandler::OnZemDisconnected(DisconnectedType type)
{
    GvgUtility::War().DisconnectedZem();
    checkExistenceView = {};
    for (std::string* topic : {&clientPublishLobbyTopic, &clientPublishDeclareWarTopic, &clientPublishChatTopic,
                               &clientPublishSiteTopic, &serverPublishSiteTopic})
        topic->clear();
    topicSiteId = 0;

    switch (type) {
    // `OnDestroy` forces the disconnection while the component is already going, so there is
    // nobody to tell and nothing left to destroy.
    case DisconnectedType::Forced: return;
    case DisconnectedType::RetryLimit: OnSessionError(); break;
    case DisconnectedType::Success: Broker().Publish(ZemSuccessDisconnectedMessage{disconnectedType}); break;
    default: break;
    }
    DestroySelf();
}

void GvgZemHandler::OnTimeout()
{
    // A client that has already terminated needs no timeout dialog.
    if (!client->IsTerminate())
        PushGoHomeDialog("TownGvgZemTimeoutDialog-Title", "TownGvgZemTimeoutDialog-Message");
}

void GvgZemHandler::OnSessionError()
{
    PushGoHomeDialog("TownGvgZemSessionErrorDialog-Title", "TownGvgZemSessionErrorDialog-Message");
}

// Picks the dialog by the clock. With a conquest from 20:00 to 21:00, 19:30 shows the standby text
// and 21:10 the aggregation text. Any time between, both limits included, or an unknown schedule
// is treated as a session error.
void GvgZemHandler::PushServerScalingDialog()
{
    const auto war = EntityRepository::Get<GvgEntity>();
    const DateTimeOffset now = ServerDateTime::Now();
    if (war->Schedule && now < war->Schedule->ConquerStartAt)
        PushGoHomeDialog("GvgConquerStandbyPeriodDialog-Title", "GvgConquerStandbyPeriodDialog-Message");
    else if (war->Schedule && now > war->Schedule->ConquerEndAt)
        PushGoHomeDialog("GvgConquerAggregationPeriodDialog-Title", "GvgConquerAggregationPeriodDialog-Message");
    else
        OnSessionError();
}

// Where the session's failures meet. The box is shown once in the handler's life, as the flag is
// not reset, but the disconnection at the end is made on every call.
void GvgZemHandler::PushGoHomeDialog(std::string_view titleKey, std::string_view messageKey)
{
    if (!std::exchange(isGoingHome, true)) {
        const auto box = New<CommonDialogProperties>();
        box->SetTitle(LocalizationText::Get(titleKey));
        box->SetMessage(LocalizationText::Get(messageKey));
        box->SetPrimaryButton(LocalizationText::Get("dialog_button_home"));
        // With the background button disabled, a tap beside the box does not dismiss it.
        box->SetIsDisableBgButton(true);
        box->SetIsFrontTop(true);
        // The handler may be gone by then.
        ViewDirector::Current()
            .Push(ViewNames::CommonDialog, box)
            .OnResult(Forever, [](const PopCommonDialogProperties& answer) {
                if (answer.ClickButtonType() == ViewButtonType::Primary)
                    IApiErrorSupervisor::Instance()->GoHomeFast();
            });
    }
    Disconnect(GvgDisconnectedType::None);
}

void GvgZemHandler::DestroySelf()
{
    // Several ends can meet, such as the view's exit and the disconnection it brings, so the flag
    // lets only the first ask for destruction.
    if (!std::exchange(isDestroying, true))
        Destroy(GetObject());
}

REGISTER_COMPONENT(GvgZemHandler);

} // namespace Orvel
