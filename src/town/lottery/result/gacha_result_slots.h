#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace Orvel {
class EngineObject;
class TimelineDirector;
} // namespace Orvel

namespace Orvel::Lottery {

class GachaResultIcon;

/// Hands the rewards of a draw to the result grid's slots: the track named after each slot moves the reward in it
/// rather than the slot, and only the slots of this draw take part in the grid, so that its alignment places them (one
/// reward in the middle, ten in two full rows). A slot without a reward is switched off and its track moves nothing.
void BindResultSlots(const Handle<TimelineDirector>& timeline, const std::vector<Handle<EngineObject>>& slots,
                     const std::vector<Handle<GachaResultIcon>>& icons);

} // namespace Orvel::Lottery
