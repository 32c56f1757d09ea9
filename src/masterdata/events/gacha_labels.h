#pragma once

#include "base/enum.h"

namespace Orvel {

/// How a lottery result was obtained.
NAMED_ENUM(GachaAppearanceSourceType, normal = 1, bonus, treasure_chest, fragment_reward);

/// The kind of a lottery's featured prizes.
NAMED_ENUM(GachaPickupType, equipment = 1, member, memoria, etc, sub_unit_memoria);

/// Empty for `normal`.
std::string ToName(GachaAppearanceSourceType type);

std::string ToName(GachaPickupType type);

} // namespace Orvel
