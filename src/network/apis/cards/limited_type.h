#pragma once

#include "base/enum.h"

namespace Orvel {

/// Where a card gives a limited-time bonus. The values are bits.
NAMED_ENUM(LimitedType, None, GameEvent, GuildRaid, Both);

} // namespace Orvel
