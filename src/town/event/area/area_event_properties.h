#pragma once

#include "town/event/shared/game_event_properties.h"

#include <vector>

namespace Orvel {

/// The arguments of "TownGameEventAreaEventQuestSelect". The screen writes the two entries of its own, so that they
/// last while it stays on the stack.
struct AreaEventQuestListProperties : GameEventViewProperties {
    /// The areas that were open when the screen last looked.
    BAG_ENTRY(std::vector<int>, OpenedAreaIds, "KeyOpenedAreaIds")
    /// The quest last started from the screen, whatever the key says.
    BAG_ENTRY(int, ChallengeQuestId, "KeyChallengeAreaId")
};

} // namespace Orvel
