#pragma once

#include "network/api_request_task.h"
#include "network/apis/events/rooms.h"

namespace Orvel {

/// The quest that a room is for.
struct GameEventRoomQuest {
    int raidId = 0;
    RaidType raidType{};
    RaidMode raidMode{};
    int questId = 0;
};

/// Queues the requests about rooms, whichever endpoints the kind of event has for them.
class IGameEventRoomProxy {
public:
    template <class Response>
    using Callback = std::function<void(const Ref<Response>&)>;
    using ErrorCallback = APIRequestTask::ErrorCallback;

    virtual ~IGameEventRoomProxy() = default;

    virtual void RoomList(const GameEventRoomQuest& quest, Owner owner, Callback<IGameEventRoomListResponse> onResponse,
                          ErrorCallback onError) const = 0;
    virtual void Create(const GameEventRoomQuest& quest, const GameEventRoomEditCondition& condition, Owner owner,
                        Callback<IGameEventRoom> onResponse, ErrorCallback onError) const = 0;
    /// The password of an open room is empty.
    virtual void Join(const IGameEventRoom& room, const std::string& password, Owner owner,
                      Callback<IGameEventRoom> onResponse, ErrorCallback onError) const = 0;
    virtual void QuickJoin(const GameEventRoomQuest& quest, Owner owner, Callback<IGameEventRoom> onResponse,
                           ErrorCallback onError) const = 0;
    virtual void Leave(const IGameEventRoom& room, Owner owner, Callback<GameEventRoomLeaveResponse> onResponse,
                       ErrorCallback onError) const = 0;
    virtual void Start(const IGameEventRoom& room, Owner owner, Callback<IGameEventBattleResponse> onResponse,
                       ErrorCallback onError) const = 0;
    /// Its errors are left to the supervisor.
    virtual void StartAsMember(const IGameEventRoom& room, Owner owner,
                               Callback<IGameEventBattleResponse> onResponse) const = 0;
};

/// A guild event has endpoints of its own for everything but leaving.
const IGameEventRoomProxy& RoomProxy(RaidType raidType);

} // namespace Orvel
