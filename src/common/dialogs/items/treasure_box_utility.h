#pragma once

#include "masterdata/item_type.h"
#include "masterdata/table.h"

namespace Orvel {

struct ConsumableItemData;
struct SubUnitAvatarData;

/// About boxes that hold nothing but fragments of avatars. An `itemId` alone is a consumable item's.
namespace TreasureBoxUtility {

/// Of what is certain or picked, and then of what is drawn. Repeats are kept.
std::vector<int> GetItemIds(const ConsumableItemData& box);

/// Not so of an empty box.
bool IsOnlyAvatarFragmentBoxItemList(const ConsumableItemData& box);
bool IsOnlyAvatarFragmentBoxItemList(int itemId);
/// It is such a box, and has nobody left to unlock.
bool IsAllUnlockAvatarFragment(int itemId);

/// The first of the rarest. Empty for any other box.
Row<SubUnitAvatarData> GetThumbnailAvatarForOnlyAvatarFragmentBox(int itemId);
/// Whose picture stands for a fragment or for such a box.
Row<SubUnitAvatarData> GetTreasureThumbnailSubUnitAvatar(ItemType itemType, int itemId);

} // namespace TreasureBoxUtility

} // namespace Orvel
