#pragma once

#include <cstdint>

namespace Orvel {

enum class ItemType : int32_t;

/// Where a kind of item stands among what a battle drops: higher is earlier, medals first and remake points last.
int DropOrderValue(ItemType type);

} // namespace Orvel
