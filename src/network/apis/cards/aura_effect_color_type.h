#pragma once

#include "base/enum.h"

namespace Orvel {

/// The glow round the thumbnail of a piece of equipment. `Star` is for a piece with both auras.
NAMED_ENUM(AuraEffectColorType, None, Ace, Legend, Star);

} // namespace Orvel
