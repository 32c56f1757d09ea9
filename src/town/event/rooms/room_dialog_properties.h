#pragma once

#include "base/enum.h"
#include "town/event/shared/game_event_properties.h"

namespace Orvel {

class IGameEventRoom;
struct ErrorData;
struct GameEventRoom;
struct GameEventRoomChangeConditionResponse;

NAMED_ENUM(GameEventCorpsConditionsDisplayMode, CreateRoom, ChangeConditions);

/// The arguments of "TownGameEventCorpsConditions": a room to make for a quest, or the conditions of one to change.
struct GameEventCorpsConditionsProperties : GameEventViewProperties {
    BAG_ENTRY(GameEventCorpsConditionsDisplayMode, DisplayMode, "KeyDisplayMode")
    BAG_ENTRY(int, RaidQuestId, "KeyRaidQuestId")
    BAG_ENTRY(int, RoomId, "KeyRoomId")
    BAG_ENTRY(bool, IsSameGuildMembersOnly, "KeyIsSameGuildMembersOnly")
    BAG_ENTRY(bool, IsPasswordRequired, "KeyIsPasswordRequired")
    BAG_ENTRY(std::string, Password, "KeyPassword")
    BAG_ENTRY(int, RequiredMinimumTotalBattlePoint, "KeyRequiredMinimumTotalBattlePoint")
};

/// How "TownGameEventCorpsConditions" was left. A dialog closed without success holds neither answer.
struct PopTownRaidCorpsConditionsProperties : Properties {
    std::string Password;
    Ref<IGameEventRoom> RoomCreateResponse;
    Ref<GameEventRoomChangeConditionResponse> RoomChangeConditionResponse;

    bool IsCreatedRoom() const { return RoomCreateResponse != nullptr; }
    bool IsUpdatedConditions() const { return RoomChangeConditionResponse != nullptr; }
};

/// The arguments of "TownGameEventPasswordInput".
struct GameEventPasswordProperties : Properties {
    Orvel::RaidType RaidType{};
    Ref<GameEventRoom> RoomToJoin;
};

/// How "TownGameEventPasswordInput" was left: in the room, or with an error that the screen below handles.
struct PopGameEventPasswordProperties : Properties {
    Ref<IGameEventRoom> RoomJoinResponse;
    Ref<const Orvel::ErrorData> ErrorData;

    bool IsJoinedRoom() const { return RoomJoinResponse != nullptr; }
    bool HasError() const { return ErrorData != nullptr; }
};

} // namespace Orvel
