/*
 * Registers the flower stand tables and turns unlock effects into lines for display.
 * ToUnlockEffectStatusModel takes an effect's type, level and value and builds the cells, whose
 * constructor fetches the text that the value points to. The meaning of the value depends on the
 * type, so the two must come from the same effect. A lookup that finds nothing leaves an empty
 * text or a 0.
 */
#include "masterdata/guild/flower_stand.h"

#include "base/log.h"
#include "masterdata/item_rules.h"
#include "masterdata/resource_paths.h"
#include "masterdata/table_registry.h"
#include "masterdata/units/passive_skill.h"

namespace Orvel {

MASTER_TABLE(FlowerStand);
MASTER_TABLE(FlowerStandLevel);
MASTER_TABLE(FlowerStandEnhanceItem);
MASTER_TABLE(FlowerStandUnlockEffect);
MASTER_TABLE(FlowerStandUnlockEffectTypeName);
MASTER_TABLE(FlowerStandBonusRewardGroup);
MASTER_TABLE(FlowerStandBonusPlayerReward);

std::string FlowerStandLevelData::ThumbnailPath() const
{
    return ResourcePaths::Format(PathType::FlowerStandThumbnail, ThumbnailId);
}

Row<FlowerStandLevelData> FlowerStandUnlockEffectData::FlowerStandLevel() const
{
    return flowerStandLevel.Lookup(FlowerStandLevelId);
}

int FlowerStandUnlockEffectData::FlowerStandId() const
{
    const auto level = FlowerStandLevel();
    return level ? level->FlowerStandId : 0;
}

int FlowerStandUnlockEffectData::Level() const
{
    const auto level = FlowerStandLevel();
    return level ? level->Level : 0;
}

UnlockEffectStatusCellModel::UnlockEffectStatusCellModel(FlowerStandUnlockEffectType type, int flowerStandLevelId,
                                                         int value, int itemQuantity, std::string itemName)
    : UnlockEffectType(type),
      FlowerStandLevelId(flowerStandLevelId),
      Value(value),
      DisplayValue(value),
      ItemQuantity(itemQuantity),
      ItemName(std::move(itemName))
{
    // For these two types the value is an id, of a passive skill or of a stand. Other types leave
    // both texts empty, as does a missing row, which is logged.
    if (type == FlowerStandUnlockEffectType::guild_member_add_passive_skill) {
        if (const auto skill = Table<PassiveSkillData>().FirstOrDefaultWithErrorLog(value))
            PassiveSkillText = skill->Text;
    } else if (type == FlowerStandUnlockEffectType::unlock_flower_stand) {
        if (const auto stand = Table<FlowerStandData>().FirstOrDefaultWithErrorLog(value))
            FlowerStandName = stand->Name;
    }
}

Ref<UnlockEffectStatusCellModel> UnlockEffectStatusCellModel::BackstageRelease()
{
    // The enumerators start at 1, so this zero type equals none of them and the constructor looks
    // nothing up. Check IsBackstageRelease before reading the type.
    auto marker = New<UnlockEffectStatusCellModel>(FlowerStandUnlockEffectType{}, 0, 0);
    marker->IsBackstageRelease = true;
    return marker;
}

std::string ToName(FlowerStandUnlockEffectType type)
{
    using Naming = FlowerStandUnlockEffectTypeNameData;
    if (const auto row = Table<Naming>().FirstWhere(&Naming::UnlockEffectType, type))
        return row->Name;
    LogError("{0} has no row for {1}", Naming::TableName, type);
    return {};
}

UnlockEffectStatusModel ToUnlockEffectStatusModel(FlowerStandUnlockEffectType type, int levelId, int value)
{
    using Cell = UnlockEffectStatusCellModel;
    // The value of other effects fits in one line; that of a login bonus is a reward group and has
    // to be expanded.
    if (type != FlowerStandUnlockEffectType::guild_login_bonus)
        return {{New<Cell>(type, levelId, value)}, levelId};

    using Reward = FlowerStandBonusPlayerRewardData;
    std::vector<Ref<Cell>> cells;
    // If value is 7 and two rows have RewardGroupId 7, two lines result. With no such row the list
    // is empty, but the level id is still set.
    for (const auto& reward : Table<Reward>().Where(&Reward::RewardGroupId, value)) {
        // An item without a name keeps its line, with an empty name.
        const std::string name = Orvel::ToName(reward->ItemType, reward->ItemId).value_or("");
        cells.push_back(New<Cell>(type, levelId, reward->Id, reward->ItemQuantity, name));
    }
    return {cells, levelId};
}

} // namespace Orvel
