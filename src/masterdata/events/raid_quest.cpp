/*
 * Resolves the ids in raid quest rows to the rows they point to: a quest to its setting, a setting
 * to its clear and score rewards, and a score reward to its item. Lists are filtered by group id
 * and handed out through the reward interfaces. Where a single row is missing, the methods that
 * read a value from it fall back to a default.
 */
#include "masterdata/events/raid_quest.h"

#include "base/containers/collections.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(RaidClearReward);
MASTER_TABLE(RaidQuest);
MASTER_TABLE(RaidQuestLevelCorrection);
MASTER_TABLE(RaidQuestLevelCorrectionGroup);
MASTER_TABLE(RaidQuestSetting);
MASTER_TABLE(RaidRandomReward);
MASTER_TABLE(RaidRandomRewardGroup);
MASTER_TABLE(RaidScoreRewardItem);
MASTER_TABLE(RaidScoreRewardSetting);

Rows<IGameEventReward> RaidQuestSettingData::FirstClearRewards() const
{
    // Reads the raid clear rewards directly, so unlike the inherited overload it needs no kind of
    // event.
    return ToListOf<Row<IGameEventReward>>(
        Table<RaidClearRewardData>().Where(&RaidClearRewardData::ClearRewardGroupId, FirstClearRewardGroupId));
}

Rows<IGameEventReward> RaidQuestSettingData::NormalClearRewards() const
{
    return ToListOf<Row<IGameEventReward>>(
        Table<RaidClearRewardData>().Where(&RaidClearRewardData::ClearRewardGroupId, NormalClearRewardGroupId));
}

Rows<IGameEventScoreReward> RaidQuestSettingData::ScoreRewards() const
{
    return ToListOf<Row<IGameEventScoreReward>>(
        Table<RaidScoreRewardSettingData>().Where(&RaidScoreRewardSettingData::ScoreRewardGroupId, ScoreRewardGroupId));
}

Row<RaidQuestSettingData> RaidQuestData::QuestSetting() const
{
    return Table<RaidQuestSettingData>().FirstOrDefaultWithErrorLog(QuestSettingId);
}

int RaidQuestData::AvatarIdForBanner() const
{
    const Row<RaidQuestSettingData> setting = QuestSetting();
    // `QuestSetting` logs a missing setting itself, so only the fallback id is needed here.
    return setting ? setting->AvatarId : InvalidAvatarId;
}

int RaidClearRewardData::CorrectedItemQuantity(int correctionGroupId, int promotionLevel) const
{
    // Rows without the flag give the same quantity at every level, and no correction is looked up.
    if (!IsRaidLevelCorrectApplied)
        return ItemQuantity;
    // Any kind other than tower and area event would do, since they all lead to the same raid
    // correction table.
    return QuantityAtLevel(RaidType::regular_raid, correctionGroupId, promotionLevel);
}

ItemType RaidScoreRewardSettingData::GetItemType() const
{
    const Row<RaidScoreRewardItemData> item = ItemData();
    // The lookup yields null for a setting without an item row, and the zero value of the enum
    // then stands for no item. The id and quantity getters below do the same with 0.
    return item ? item->ItemType : ItemType{};
}

int RaidScoreRewardSettingData::GetItemId() const
{
    const Row<RaidScoreRewardItemData> item = ItemData();
    return item ? item->ItemId : 0;
}

int RaidScoreRewardSettingData::GetItemQuantity() const
{
    const Row<RaidScoreRewardItemData> item = ItemData();
    return item ? item->ItemQuantity : 0;
}

Row<RaidScoreRewardItemData> RaidScoreRewardSettingData::ItemData() const
{
    using Item = RaidScoreRewardItemData;
    // The search runs through the cache, because the three getters above each call this method for
    // the same row. Only the first item row of the setting counts.
    return itemData.Get([this] { return Table<Item>().FirstWhere(&Item::ScoreRewardSettingId, Id); });
}

} // namespace Orvel
