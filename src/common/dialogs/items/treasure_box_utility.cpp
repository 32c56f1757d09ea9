/*
 * Answers questions about boxes from the master data: what a box can yield, whether that is avatar
 * fragments alone, and which avatar should stand for it. The questions about avatars go through
 * AvatarsIn, which first makes sure that the box is of this kind and then looks up the avatars.
 * Nothing is kept between calls.
 */
#include "common/dialogs/items/treasure_box_utility.h"

#include "base/containers/collections.h"
#include "masterdata/tables/items/items.h"
#include "masterdata/units/avatar.h"
#include "network/entities/units/player_avatar_entity.h"

namespace Orvel::TreasureBoxUtility {
namespace {

/// None for a box that holds anything else.
std::optional<Rows<SubUnitAvatarData>> AvatarsIn(int itemId)
{
    // An unknown id is logged here, whereas the yes-or-no test by id below stays silent and
    // answers false.
    const auto box = Table<ConsumableItemData>().FirstOrDefaultWithErrorLog(itemId);
    if (!box || !IsOnlyAvatarFragmentBoxItemList(*box))
        return std::nullopt;

    Rows<SubUnitAvatarData> avatars;
    for (const int id : GetItemIds(*box)) {
        // The id of a fragment is also the id of its avatar. One without a row is logged and left
        // out, so the list can be shorter than GetItemIds.
        if (const auto avatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(id))
            avatars.push_back(avatar);
    }
    return avatars;
}

} // namespace

std::vector<int> GetItemIds(const ConsumableItemData& box)
{
    return Concat(Select(box.TreasureBoxSelectData(), &TreasureBoxSelectData::ItemId),
                  Select(box.TreasureBoxLotteryData(), &TreasureBoxLotteryData::ItemId));
}

bool IsOnlyAvatarFragmentBoxItemList(const ConsumableItemData& box)
{
    const auto isFragment = [](const auto& entry) { return entry->ItemType == ItemType::avatar_fragment; };
    // The check for emptiness is needed because All holds for an empty list. It covers both lists
    // together: a box with fragments to pick and nothing to draw still passes.
    return !GetItemIds(box).empty() && All(box.TreasureBoxSelectData(), isFragment) &&
           All(box.TreasureBoxLotteryData(), isFragment);
}

bool IsOnlyAvatarFragmentBoxItemList(int itemId)
{
    const auto box = Table<ConsumableItemData>().FirstOrDefault(itemId);
    return box && IsOnlyAvatarFragmentBoxItemList(*box);
}

bool IsAllUnlockAvatarFragment(int itemId)
{
    const auto avatars = AvatarsIn(itemId);
    // A box of another kind gives no list at all, and so the answer is false and not true.
    return avatars && All(*avatars, [](const Ref<const SubUnitAvatarData>& avatar) { return IsOpen(*avatar); });
}

Row<SubUnitAvatarData> GetThumbnailAvatarForOnlyAvatarFragmentBox(int itemId)
{
    const auto avatars = AvatarsIn(itemId);
    // Rarities of 1, 3 and 3 give the second avatar, as the earlier of two equals is taken.
    return avatars ? MaxBy(*avatars, &SubUnitAvatarData::Rarity) : nullptr;
}

Row<SubUnitAvatarData> GetTreasureThumbnailSubUnitAvatar(ItemType itemType, int itemId)
{
    // A fragment's id leads straight to its avatar, while a consumable item must first prove to be
    // a box of fragments. Other types have no avatar.
    switch (itemType) {
    case ItemType::avatar_fragment: return Table<SubUnitAvatarData>().FirstOrDefault(itemId);
    case ItemType::consumable_item: return GetThumbnailAvatarForOnlyAvatarFragmentBox(itemId);
    default: return nullptr;
    }
}

} // namespace Orvel::TreasureBoxUtility
