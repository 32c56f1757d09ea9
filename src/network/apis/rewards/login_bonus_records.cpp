/*
 * Turns login bonus records from the server into what can be asked of them: when a lottery reward
 * was received, its reward group, and whether a missed day can be made up. OnAfterDeserialize must
 * run before SortedReceivedRewards, which orders by the ReceivedAt it fills. HasCompensateDays
 * joins the received days with the master data of the current month.
 */
#include "network/apis/rewards/login_bonus_records.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "network/api.h"

namespace Orvel {

void LoginBonusReceivedReward::OnAfterDeserialize()
{
    const auto date = TryParseServerDate(received_at);
    // Empty text passes without a log entry. Both it and unreadable text end as MinValue, which
    // sorts last in SortedReceivedRewards.
    if (!date && !received_at.empty())
        LogError("Could not parse when the login bonus reward was received; send a value that converts to a DateTime. "
                 "Received: {}",
                 received_at);
    ReceivedAt = date.value_or(DateTimeOffset::MinValue());
}

Row<LotteryLoginBonusRewardGroupData> LoginBonusReceivedReward::LotteryLoginBonusRewardGroup() const
{
    return rewardGroup.Lookup(lottery_login_bonus_reward_group_id);
}

std::vector<Ref<LoginBonusReceivedReward>> LoginBonusLotteryLoginBonus::SortedReceivedRewards() const
{
    return OrderByDescending(received_rewards, &LoginBonusReceivedReward::ReceivedAt);
}

bool LoginBonusMonthlyLoginBonus::HasCompensateDays() const
{
    const auto month = Table<MonthlyLoginBonusData>().FirstWhere(std::mem_fn(&MonthlyLoginBonusData::IsWithinPeriod));
    if (!month) {
        LogError("This month's login bonus is not set up");
        return false;
    }
    if (MonthlyLoginBonusType() != MonthlyLoginBonusType::normal)
        return false;
    // With target_day 3 and received_days 1 and 3, a reward on day 2 gives true. The comparison
    // includes target_day itself, so today counts until it is in received_days.
    return Any(month->DailyRewards(), [this](const auto& reward) {
        return reward->Day <= target_day && !Contains(received_days, reward->Day);
    });
}

} // namespace Orvel
