#pragma once

#include "masterdata/item_type.h"
#include "masterdata/tables/items/item_effect_type.h"

namespace Orvel {

struct ItemPair {
    ItemType type{};
    int id = 0;

    auto operator<=>(const ItemPair&) const = default;
};

/// What a screen needs to know of an item of any kind. A kind that a rule does not serve, and an id that its table
/// lacks, are logged.

bool IsCoin(ItemType type);

/// None when the item's row is missing.
std::optional<std::string> ToName(ItemType type, int id);
/// None when the item's row is missing, except for the fragments whose description is made up: theirs is empty.
std::optional<std::string> ToDescription(ItemType type, int id);
/// Not for consumable items, whose category follows from their effect.
std::string ToCategoryName(ItemType type);
std::string ToThumbnailId(ItemType type, int id);

/// Whether the item is released and not yet over, at the server's time.
bool IsValid(ItemType type, int id);

bool IsBox(ItemType type, int id);
/// What the box `id` may give. None for an effect that is not a box's.
std::optional<std::vector<ItemPair>> GetBoxInItems(ConsumableItemEffectType effect, int id);

} // namespace Orvel
