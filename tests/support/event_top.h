#pragma once

#include "masterdata/events/raid_type.h"

namespace Orvel {

class GameDriver;

/// The event top with that raid chosen, past the tips that come over it the first time.
void OpenEventTop(GameDriver& game, int raidId, RaidType type, RaidMode mode);

} // namespace Orvel
