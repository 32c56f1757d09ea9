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

TargetRarity MemoriaRarityExtensions::ToRainbowFragmentRarity(MemoriaRarity rarity)
{
    using Relation = MemoriaRarityRelationData;
    if (const auto relation = Table<Relation>().FirstWhere(&Relation::MemoriaRarity, rarity))
        return relation->TargetRarity;
    LogError("指定されたレインボーフォトの対象レアリティ：{0}が存在しません。rainbow_fragment."
             "xlsxに入力されたデータを確認してください。",
             rarity);
    return {};
}

TargetRarity SubUnitMemoriaRarityExtensions::ToRainbowFragmentRarity(SubUnitMemoriaRarity rarity)
{
    using Relation = SubUnitMemoriaRarityRelationData;
    if (const auto relation = Table<Relation>().FirstWhere(&Relation::SubUnitMemoriaRarity, rarity))
        return relation->TargetRarity;
    LogError("指定されたレインボーフォトの対象レアリティ：{0}が存在しません。{1}に入力されたデータを確認してください。",
             rarity, Relation::TableName);
    return {};
}

int RainbowFragmentExtensions::ToItemId(TargetRarity targetRarity)
{
    if (const auto fragment = Table<RainbowFragmentData>().FirstWhere(&RainbowFragmentData::TargetRarity, targetRarity))
        return fragment->ConsumableItemId;
    LogError("指定されたレインボーピースの対象レアリティ：{0}が存在しません。rainbow_fragment."
             "xlsxに入力されたデータを確認してください。",
             targetRarity);
    return 0;
}

std::string RainbowFragmentExtensions::ToThumbnailId(TargetRarity targetRarity)
{
    const int itemId = ToItemId(targetRarity);
    return itemId == 0 ? "" : Orvel::ToThumbnailId(ItemType::consumable_item, itemId);
}

} // namespace Orvel
