#pragma once

#include "town/event/shared/game_event_properties.h"

namespace Orvel {

/// The arguments of "TownGameEventQuestList": the raid's id, type and mode.
struct RaidEventQuestListProperties : GameEventViewProperties {};

/// The arguments of "TownGameEventQuestInformationDialog", of which the raid's id and type are read.
struct GameEventRaidQuestInformationDialogProperties : GameEventViewProperties {
    /// A raid quest, or a tower stage or an area quest for those two kinds.
    BAG_ENTRY(int, QuestID, "KeyQuestID")
    /// Shows the note on the special rule.
    BAG_ENTRY(bool, IsOverkillableQuest, "KeyIsOverkillableQuest")
};

} // namespace Orvel
