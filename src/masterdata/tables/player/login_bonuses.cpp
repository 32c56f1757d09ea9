/*
 * Registers the login bonus tables and joins each bonus to its reward rows. The beginner, campaign
 * and comeback bonuses hand out their rewards as interface rows, so callers can treat them alike.
 * The lottery reaches its prizes through reward groups, and the monthly bonus has two lists of its
 * own.
 */
#include "masterdata/tables/player/login_bonuses.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "masterdata/common_item_list_content.h"
#include "masterdata/device_period.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(BeginnerLoginBonus);
MASTER_TABLE(BeginnerLoginBonusReward);
MASTER_TABLE(CampaignLoginBonus);
MASTER_TABLE(CampaignLoginBonusReward);
MASTER_TABLE(ComebackLoginBonus);
MASTER_TABLE(ComebackLoginBonusReward);
MASTER_TABLE(LotteryLoginBonus);
MASTER_TABLE(LotteryLoginBonusReward);
MASTER_TABLE(LotteryLoginBonusRewardGroup);
MASTER_TABLE(MonthlyLoginBonus);
MASTER_TABLE(MonthlyLoginBonusDailyReward);
MASTER_TABLE(MonthlyLoginBonusReceivedCountReward);

using RewardRow = Row<ICampaignLoginBonusReward>;

bool ICampaignLoginBonus::IsOneDay() const
{
    const auto rewards = GetRewards();
    // The list is tested first, so that a missing one gives false and is not dereferenced. Rewards
    // on days 1 and 1 give true, on days 1 and 2 false.
    return rewards && All(*rewards, [](const RewardRow& reward) { return reward->GetDay() <= 1; });
}

std::optional<Rows<ICampaignLoginBonusReward>> BeginnerLoginBonusData::GetRewards() const
{
    // The filter needs the concrete row type for its key column, so the conversion to interface
    // rows comes last.
    return ToListOf<RewardRow>(rewards.Where(&BeginnerLoginBonusRewardData::BeginnerLoginBonusId, Id));
}

std::optional<Rows<ICampaignLoginBonusReward>> CampaignLoginBonusData::GetRewards() const
{
    return ToListOf<RewardRow>(rewards.Where(&CampaignLoginBonusRewardData::CampaignLoginBonusId, Id));
}

bool CampaignLoginBonusData::IsWithinPeriod() const
{
    return ServerDateTime::IsValidWith(StartAt, EndAt);
}

std::optional<Rows<ICampaignLoginBonusReward>> ComebackLoginBonusData::GetRewards() const
{
    return ToListOf<RewardRow>(rewards.Where(&ComebackLoginBonusRewardData::ComebackLoginBonusId, Id));
}

bool LotteryLoginBonusData::IsWithinPeriod() const
{
    return ServerDateTime::IsValidWith(StartAt, EndAt);
}

Rows<LotteryLoginBonusRewardData> LotteryLoginBonusRewardGroupData::Rewards() const
{
    return rewards.Where(&LotteryLoginBonusRewardData::LotteryLoginBonusRewardGroupId, Id);
}

bool MonthlyLoginBonusData::IsWithinPeriod() const
{
    return IsWithinDevicePeriod(StartAt, EndAt);
}

Rows<MonthlyLoginBonusDailyRewardData> MonthlyLoginBonusData::DailyRewards() const
{
    using Reward = MonthlyLoginBonusDailyRewardData;
    // Built by a lambda, not by a plain Where as in the other lookups, because the rows must also
    // be sorted by Day.
    return dailyRewards.Get(
        [&] { return OrderBy(Table<Reward>().Where(&Reward::MonthlyLoginBonusId, Id), &Reward::Day); });
}

Rows<MonthlyLoginBonusReceivedCountRewardData> MonthlyLoginBonusData::ReceivedCountRewards() const
{
    // Not sorted here, unlike the daily rewards. A caller that needs them by ReceivedCount must
    // order them itself.
    return receivedCountRewards.Where(&MonthlyLoginBonusReceivedCountRewardData::MonthlyLoginBonusId, Id);
}

CommonItemListContent MonthlyLoginBonusDailyRewardData::ToItemListContent() const
{
    return {ItemType, ItemId, ItemQuantity};
}

CommonItemListContent MonthlyLoginBonusReceivedCountRewardData::ToItemListContent() const
{
    return {ItemType, ItemId, ItemQuantity};
}

// For the rewards behind the interface. The monthly rewards are outside it and have a member of
// this name instead.
CommonItemListContent ToItemListContent(const ICampaignLoginBonusReward& reward)
{
    return {reward.GetItemType(), reward.GetItemId(), reward.GetItemQuantity()};
}

} // namespace Orvel
