#pragma once

#include "masterdata/table.h"

#include <functional>

namespace Orvel {

enum class ItemType : int32_t;
struct MainUnitChangeResourceData;

/// How many the player holds of an item.
using PossessionOf = std::function<int64_t(ItemType type, int id)>;

/// What a change of the centre costs: by priority, the first item that the player has enough of, or else the last one.
/// None when the table is empty.
Row<MainUnitChangeResourceData> ChooseCenterChangeResource(const PossessionOf& possession);

/// The player holds fewer than the row asks for.
bool IsShortenItem(const MainUnitChangeResourceData& resource, const PossessionOf& possession);

} // namespace Orvel
