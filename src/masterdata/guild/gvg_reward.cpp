/*
 * Registers the guild war reward tables and works out what a site can pay. A site reward leads to
 * the entries of its reward group, and each entry leads either to fixed items or to the outcomes
 * of a lottery, which lead to their items. Weights play no part here.
 */
#include "masterdata/guild/gvg_reward.h"

#include "base/containers/collections.h"
#include "masterdata/guild/gvg.h"
#include "masterdata/item_type.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(GvgFixedRewardDetail);
MASTER_TABLE(GvgLotRewardDetail);
MASTER_TABLE(GvgLotRewardSetting);
MASTER_TABLE(GvgRewardGroup);
MASTER_TABLE(GvgSiteReward);
MASTER_TABLE(GvgAchievementReward);
MASTER_TABLE(GvgWeeklyReward);
MASTER_TABLE(GvgWeeklyRewardDetail);
MASTER_TABLE(GvgWeeklyCharacterBonusReward);
MASTER_TABLE(GvgCharacterBonus);
MASTER_TABLE(GvgCharacterBonusEffect);

Row<GvgLotRewardDetailData> GvgLotRewardSettingData::RewardDetail() const
{
    if (IsEmpty)
        return nullptr;
    using Item = GvgLotRewardDetailData;
    return rewardDetail.Get([&] { return Table<Item>().FirstWhere(&Item::LotRewardSettingId, Id); });
}

Rows<GvgFixedRewardDetailData> GvgRewardGroupData::FixedRewards() const
{
    // RewardDetailGroupId refers to a different table for each kind of entry. Without this test, a
    // lottery could pick up fixed items that happen to share its number.
    if (!IsFixedReward)
        return {};
    return fixedRewards.Where(&GvgFixedRewardDetailData::RewardDetailGroupId, RewardDetailGroupId);
}

Rows<GvgLotRewardDetailData> GvgRewardGroupData::LotRewards() const
{
    if (IsFixedReward)
        return {};
    return lotRewards.Get([&] {
        using Outcome = GvgLotRewardSettingData;
        Rows<GvgLotRewardDetailData> items;
        for (const auto& outcome : Table<Outcome>().Where(&Outcome::RewardDetailGroupId, RewardDetailGroupId)) {
            // Outcomes without an item are left out, so a lottery of three outcomes, one of them
            // empty, lists two items.
            if (const auto item = outcome->RewardDetail())
                items.push_back(item);
        }
        return items;
    });
}

Rows<GvgRewardGroupData> GvgSiteRewardData::RewardGroups() const
{
    return rewardGroups.Where(&GvgRewardGroupData::RewardGroupId, RewardGroupId);
}

Rows<GvgFixedRewardDetailData> GvgSiteRewardData::FixedRewards() const
{
    // Needs no filter by kind, because lottery entries answer an empty list.
    return fixedRewards.Get([&] { return SelectMany(RewardGroups(), &GvgRewardGroupData::FixedRewards); });
}

Rows<GvgLotRewardDetailData> GvgSiteRewardData::LotRewards() const
{
    return lotRewards.Get([&] { return SelectMany(RewardGroups(), &GvgRewardGroupData::LotRewards); });
}

} // namespace Orvel
