/*
 * Builds the requests about rooms and queues them, for two sets of endpoints behind one interface.
 * `RoomProxy` picks the set by raid type; its methods fill a request through `ForQuest` or
 * `ForRoom`, add what is particular to them, and pass it to `Queue`, which hands the answer back
 * as the shared view. The proxies hold no state, so one constant instance of each is enough.
 */
#include "network/apis/events/room_proxy.h"

#include "network/apis/events/guild_event.h"

namespace Orvel {
namespace {

// Both sets of endpoints must name these four members alike, or the proxy does not compile. The
// enums travel as their numbers.
template <class Request>
Request ForQuest(const GameEventRoomQuest& quest)
{
    Request request;
    request.quest_id = quest.questId;
    request.raid_id = quest.raidId;
    request.raid_mode = ToInt(quest.raidMode);
    request.raid_type = ToInt(quest.raidType);
    return request;
}

// Sets the id alone. Whatever else a request has, such as a password, keeps its default until the
// caller fills it in.
template <class Request>
Request ForRoom(const IGameEventRoom& room)
{
    Request request;
    request.room_id = room.RoomId();
    return request;
}

// The order of the arguments counts. `StartRequest` and `MemberBattleRequest` are filled alike and
// answer with the same view, so swapping them would still compile and send the wrong request. Each
// request's `Response` has to convert to the view that its method promises.
template <class ListRequest, class CreateRequest, class JoinRequest, class QuickJoinRequest, class StartRequest,
          class MemberBattleRequest>
class ProxyOver final : public IGameEventRoomProxy {
public:
    void RoomList(const GameEventRoomQuest& quest, Owner owner, Callback<IGameEventRoomListResponse> onResponse,
                  ErrorCallback onError) const override
    {
        Queue(ForQuest<ListRequest>(quest), owner, onResponse, onError);
    }

    void Create(const GameEventRoomQuest& quest, const GameEventRoomEditCondition& condition, Owner owner,
                Callback<IGameEventRoom> onResponse, ErrorCallback onError) const override
    {
        auto request = ForQuest<CreateRequest>(quest);
        request.condition = condition;
        Queue(request, owner, onResponse, onError);
    }

    void Join(const IGameEventRoom& room, const std::string& password, Owner owner, Callback<IGameEventRoom> onResponse,
              ErrorCallback onError) const override
    {
        auto request = ForRoom<JoinRequest>(room);
        request.password = password;
        Queue(request, owner, onResponse, onError);
    }

    void QuickJoin(const GameEventRoomQuest& quest, Owner owner, Callback<IGameEventRoom> onResponse,
                   ErrorCallback onError) const override
    {
        Queue(ForQuest<QuickJoinRequest>(quest), owner, onResponse, onError);
    }

    void Leave(const IGameEventRoom& room, Owner owner, Callback<GameEventRoomLeaveResponse> onResponse,
               ErrorCallback onError) const override
    {
        Queue(ForRoom<GameEventRoomLeaveRequest>(room), owner, onResponse, onError);
    }

    void Start(const IGameEventRoom& room, Owner owner, Callback<IGameEventBattleResponse> onResponse,
               ErrorCallback onError) const override
    {
        Queue(ForRoom<StartRequest>(room), owner, onResponse, onError);
    }

    void StartAsMember(const IGameEventRoom& room, Owner owner,
                       Callback<IGameEventBattleResponse> onResponse) const override
    {
        Queue(ForRoom<MemberBattleRequest>(room), owner, onResponse, {});
    }

private:
    /// Hands the response on as the view that both sets of endpoints share.
    template <class Request, class View>
    static void Queue(const Request& request, Owner owner, const Callback<View>& onResponse,
                      const ErrorCallback& onError)
    {
        // Takes the concrete response, and converts it to the view when it calls on. The callback
        // is captured by copy because the answer may arrive after the caller's own has gone out of
        // scope.
        const auto handOn = [onResponse](const Ref<typename Request::Response>& response) {
            // Calling an empty `std::function` would throw, so a caller that needs no answer may
            // pass one.
            if (onResponse)
                onResponse(response);
        };
        QueueRequest(request, owner, handOn, onError);
    }
};

using GameEventRoomProxy =
    ProxyOver<GameEventRoomListRequest, GameEventRoomCreateRequest, GameEventRoomJoinRequest,
              GameEventRoomQuickJoinRequest, GameEventRoomStartRequest, GameEventRoomMemberBattleRequest>;

using GameEventGuildEventRoomProxy = ProxyOver<GameEventGuildEventRoomListRequest, GameEventGuildEventCreateRequest,
                                               GameEventGuildEventJoinRequest, GameEventGuildEventQuickJoinRequest,
                                               GameEventGuildEventStartRequest, GameEventGuildEventMemberBattleRequest>;

} // namespace

const IGameEventRoomProxy& RoomProxy(RaidType raidType)
{
    // Both are built on the first call and last until the program ends, so the returned reference
    // can be kept.
    static const GameEventRoomProxy roomProxy;
    static const GameEventGuildEventRoomProxy guildEventProxy;
    if (raidType == RaidType::guild_event)
        return guildEventProxy;
    // Every type other than `guild_event` ends up here, a number outside the enum included.
    return roomProxy;
}

} // namespace Orvel
