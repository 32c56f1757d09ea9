#pragma once

#include "masterdata/events/encore_event.h"
#include "town/battle/unfinished_replay.h"
#include "view/properties.h"

namespace Orvel {

class BattleProperties;
class EncoreEventBonusInfo;
class EncoreEventMapQuestModel;
class EncoreEventModel;
struct GameEventEncoreEventEnemyDetailResponse;
struct GameEventEncoreEventSelectDifficultyResponse;

/// The arguments of "TownGameEventEncoreEventMap".
struct EncoreEventMapProperties : Properties {
    BAG_ENTRY(int, EncoreEventId, "KeyEncoreEventId")
    /// A battle of the run that the map replays as it opens, as if it had just been fought there, and what its result
    /// shows besides the answer. Its close leads to the result, as that of any battle of the run does.
    Ref<BattleProperties> TakenUpReplay;
    std::optional<Battle::UnfinishedReplay::EncoreFight> TakenUpFight;
};

/// The arguments of "TownGameEventEncoreEventDifficultySelect".
struct EncoreEventDifficultSelectProperties : Properties {
    BAG_ENTRY(int, EncoreEventId, "KeyEncoreEventId")
    /// For the total-point rewards.
    BAG_ENTRY(int, TotalPoint, "KeyTotalPoint")
};

/// What the difficulty select pops with once the server has taken the choice.
struct PopEncoreEventDifficultSelectProperties : Properties {
    BAG_ENTRY(RaidEncoreEventDifficulty, Difficulty, "KeyDifficulty")
    Ref<GameEventEncoreEventSelectDifficultyResponse> Response;
};

/// The arguments of "TownGameEventEncoreEventMemberSelect": the floor to fight.
struct EncoreEventMemberSelectProperties : Properties {
    BAG_ENTRY(int, EncoreEventId, "KeyEncoreEventId")
    Ref<EncoreEventMapQuestModel> EncoreEventMapQuest;
};

/// The arguments of "TownGameEventEncoreEventLiveResult", and what it pops with.
struct EncoreEventLiveResultProperties : Properties {
    Ref<EncoreEventModel> EncoreEvent;
};

/// The arguments of "TownGameEventEncoreEventRewardDialog", and of the member browse, which reads only the event.
struct EncoreEventRewardProperties : Properties {
    BAG_ENTRY(int, EncoreEventId, "KeyEncoreEventId")
    BAG_ENTRY(RaidEncoreEventDifficulty, Difficulty, "KeyDifficulty", RaidEncoreEventDifficulty::normal)
    BAG_ENTRY(std::vector<int>, ClearedQuestIds, "KeyClearedQuestIds")
    BAG_ENTRY(bool, IsShowOnlySelectedDifficulty, "KeyIsShowOnlySelectedDifficulty")
};

/// The arguments of "TownGameEventEncoreEventRivalInformation".
struct EncoreEventRivalInformationProperties : Properties {
    BAG_ENTRY(int, EncoreEventQuestId, "KeyEncoreEventQuestId")
    Ref<GameEventEncoreEventEnemyDetailResponse> Response;
};

/// The arguments of "TownGameEventEncoreEventBonusDialog".
struct EncoreEventBonusProperties : Properties {
    Ref<EncoreEventBonusInfo> BonusInfo;
};

} // namespace Orvel
