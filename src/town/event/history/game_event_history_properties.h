#pragma once

#include "town/event/shared/game_event_properties.h"

namespace Orvel {

/// The arguments of "TownGameEventHistoryDialog": the raid's id, type and mode.
struct GameEventHistoryProperties : GameEventViewProperties {};

/// An encore event's history, always single: of one floor, or of all with none.
struct EncoreEventHistoryProperties : GameEventHistoryProperties {
    static constexpr std::string_view KeyEncoreEventQuestId = "KeyEncoreEventQuestId";
    BAG_ENTRY(int, EncoreEventQuestId, KeyEncoreEventQuestId)
};

} // namespace Orvel
