#pragma once

#include "common/arguments/battle_properties.h"
#include "town/event/shared/game_event_properties.h"

namespace Orvel {

/// The arguments of "TownGameEventCorpsChoice": the quest to get ready for, or the battle to replay.
struct GameEventCorpsChoiceProperties : GameEventViewProperties {
    BAG_ENTRY(int, RaidQuestId, "KeyRaidQuestId")
    BAG_ENTRY(bool, IsReplay, "KeyIsReplay")
    /// The history to replay. The key is the one that the server's links use.
    BAG_ENTRY(int, ReplayRoomId, "KeyIsReplayRoomId")
};

struct GameEventTowerCorpsChoiceProperties : GameEventCorpsChoiceProperties {
    BAG_ENTRY(int, StageId, "KeyStageId")
};

struct EncoreEventReplayProperties : GameEventCorpsChoiceProperties {
    BAG_ENTRY(int, HistoryId, "KeyHistoryId")
};

/// How "TownGameEventCorpsChoice" was left: with the battle that was fought there, if any.
struct PopGameEventCorpsChoiceProperties : Properties {
    Ref<IGameEventBattleResponse> BattleResponse;
    std::string OverridePlayerName;
    Ref<IOtherPlayerProfile> OverrideLeftPlayerProfile;
    std::string QuestName;
    ThumbnailOverrides OverrideThumbnailInfo;
    bool HasError = false;

    Ref<GameEventBattleResult> BattleResult() const;
    Ref<GameEventChallengeCount> ChallengeCount() const;
    /// With none, the screens below close or offer more.
    bool HasRemainingChallengeCount() const;
};

} // namespace Orvel
