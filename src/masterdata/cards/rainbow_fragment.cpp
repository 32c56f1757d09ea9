/*
 * Finds the rainbow item that stands in for a card's own fragments. A card's rarity is first
 * mapped to a band, the band then leads to a consumable item, and the item to its thumbnail. Each
 * step is a table lookup that logs a miss and answers a zero value instead of failing, so callers
 * have to expect an item id of 0.
 */
#include "masterdata/cards/rainbow_fragment.h"

#include "base/log.h"
#include "masterdata/item_rules.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(RainbowFragment);
MASTER_TABLE(AvatarRarityRelation);
MASTER_TABLE(MemoriaRarityRelation);
MASTER_TABLE(SubUnitMemoriaRarityRelation);
MASTER_TABLE(ExclusionSubUnit);
MASTER_TABLE(ExclusionMemoria);
MASTER_TABLE(ExclusionSubUnitMemoria);

TargetRarity ToRainbowFragmentRarity(MemoriaRarity rarity)
{
    using Relation = MemoriaRarityRelationData;
    if (const auto relation = Table<Relation>().FirstWhere(&Relation::MemoriaRarity, rarity))
        return relation->TargetRarity;
    LogError("No rainbow photo for rarity {0}. Check the data in rainbow_fragment.xlsx.", rarity);
    // The zero band is not a marker that ToItemId() knows: it is looked up there like any other
    // band.
    return {};
}

TargetRarity ToRainbowFragmentRarity(SubUnitMemoriaRarity rarity)
{
    using Relation = SubUnitMemoriaRarityRelationData;
    if (const auto relation = Table<Relation>().FirstWhere(&Relation::SubUnitMemoriaRarity, rarity))
        return relation->TargetRarity;
    LogError("No rainbow photo for rarity {0}. Check the data in {1}.", rarity, Relation::TableName);
    return {};
}

int ToItemId(TargetRarity targetRarity)
{
    if (const auto fragment = Table<RainbowFragmentData>().FirstWhere(&RainbowFragmentData::TargetRarity, targetRarity))
        return fragment->ConsumableItemId;
    LogError("No rainbow piece for rarity {0}. Check the data in rainbow_fragment.xlsx.", targetRarity);
    return 0;
}

std::string ToThumbnailId(TargetRarity targetRarity)
{
    const int itemId = ToItemId(targetRarity);
    // An id of 0 means that ToItemId() found nothing and has already logged it, so no thumbnail is
    // asked for.
    return itemId == 0 ? "" : Orvel::ToThumbnailId(ItemType::consumable_item, itemId);
}

} // namespace Orvel
