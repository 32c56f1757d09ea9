/*
 * Works out dates, receivable rewards and required paid coin for the two kinds of daily charge
 * campaign. The plain kind has one step a day with its own requirement; the Ex kind has reward
 * groups inside each day, whose reward_index leads to a shared table of requirements. Date fields
 * are set after parsing, while the other answers are computed afresh from the steps on each call,
 * so they follow as soon as a reward is marked received.
 */
#include "network/apis/rewards/charge_records.h"

#include "base/containers/collections.h"
#include "network/api.h"

namespace Orvel {

void DailyChargeBonusCampaign::OnAfterDeserialize()
{
    StartAt = ServerDateOrDefault(start_at);
    EndAt = ServerDateOrDefault(end_at);
}

bool DailyChargeBonusCampaign::IsAllReceived() const
{
    // Steps not yet achieved do not count against this, so it can be true in mid-campaign;
    // IsAllAchieved() tells whether the steps are done.
    return !Any(steps, &DailyChargeBonusStep::CanReceive);
}

bool DailyChargeBonusCampaign::IsAllAchieved() const
{
    return All(steps, &DailyChargeBonusStep::is_achieved);
}

int DailyChargeBonusCampaign::RequirePaidCoinToday() const
{
    // The flag picks the side to search: the last achieved step if today's is reached, or else the
    // first one not achieved. With days 1 and 2 achieved and day 3 open, true gives day 2 and
    // false gives day 3.
    const auto candidates = Where(steps, [this](const auto& step) { return step->is_achieved == is_achieved_today; });
    const auto today = is_achieved_today ? MaxBy(candidates, &DailyChargeBonusStep::day)
                                         : MinBy(candidates, &DailyChargeBonusStep::day);
    return today ? today->required_paid_coin : 0;
}

void DailyChargeBonusCampaign::ReceivedReward(const std::vector<int>& stepIds)
{
    for (const auto& step : steps) {
        // Ids that match no step are ignored, and marking a step twice changes nothing.
        if (Contains(stepIds, step->step_id))
            step->is_reward_received = true;
    }
}

void DailyChargeBonusOpenedCampaign::OnAfterDeserialize()
{
    EndAt = ServerDateOrDefault(end_at);
}

void DailyChargeBonusExCampaign::OnAfterDeserialize()
{
    StartAt = ServerDateOrDefault(start_at);
    EndAt = ServerDateOrDefault(end_at);
}

bool DailyChargeBonusExCampaign::CanReceiveAny() const
{
    return Any(RewardGroups(), &DailyChargeBonusExRewardGroup::CanReceive);
}

std::vector<int> DailyChargeBonusExCampaign::CanReceiveRewardGroupIds() const
{
    const auto waiting = Where(RewardGroups(), &DailyChargeBonusExRewardGroup::CanReceive);
    return Select(waiting, &DailyChargeBonusExRewardGroup::reward_group_id);
}

void DailyChargeBonusExCampaign::UpdateReceivedReward(const std::vector<int>& rewardGroupIds)
{
    // RewardGroups() returns a new list, but its entries refer to the groups held by the steps, so
    // the flag set here stays in the campaign.
    for (const auto& group : RewardGroups()) {
        if (Contains(rewardGroupIds, group->reward_group_id))
            group->is_reward_received = true;
    }
}

int DailyChargeBonusExCampaign::MaxDays() const
{
    return steps.empty() ? 0 : MaxOf(steps, &DailyChargeBonusExStep::day);
}

int DailyChargeBonusExCampaign::MaxSteps() const
{
    // The empty case gives 0, and MaxRequiredCoin() then finds no level for it and gives 0 as
    // well.
    return required_paid_coins.empty() ? 0
                                       : MaxOf(required_paid_coins, &DailyChargeBonusExRequiredPaidCoin::reward_index);
}

int DailyChargeBonusExCampaign::MaxRequiredCoin() const
{
    return RequiredCoinOf(MaxSteps());
}

int DailyChargeBonusExCampaign::RequirePaidCoinToday() const
{
    const auto today = FindEquals(steps, &DailyChargeBonusExStep::day, current_step_day);
    // With no step for the current day, as when current_step_day is 0 after the end, the highest
    // requirement stands in.
    if (!today)
        return MaxRequiredCoin();
    // With level 1 achieved and levels 2 and 3 open, level 2 is next and its requirement is
    // returned. Once nothing is open, the highest requirement is.
    const auto ahead = Where(today->reward_groups, [](const auto& group) { return !group->is_achieved; });
    const auto next = MinBy(ahead, &DailyChargeBonusExRewardGroup::reward_index);
    return next ? RequiredCoinOf(next->reward_index) : MaxRequiredCoin();
}

int DailyChargeBonusExCampaign::GetRequirePaidCoinByRewardIndex(int rewardIndex) const
{
    // Level 0 is answered without a search, so it costs nothing even if the table had an entry for
    // it.
    return rewardIndex == 0 ? 0 : RequiredCoinOf(rewardIndex);
}

bool DailyChargeBonusExCampaign::IsEndCampaignStep() const
{
    // On the last day the top level must also be reached: with 5 days and a top requirement of
    // 300, day 5 with 300 gained is the end, while day 5 with 299 or day 4 with 300 is not.
    return current_step_day == 0 || (current_step_day == MaxDays() && gained_paid_coin_today >= MaxRequiredCoin());
}

std::vector<Ref<DailyChargeBonusExRewardGroup>> DailyChargeBonusExCampaign::RewardGroups() const
{
    return SelectMany(steps, &DailyChargeBonusExStep::reward_groups);
}

int DailyChargeBonusExCampaign::RequiredCoinOf(int rewardIndex) const
{
    const auto level = FindEquals(required_paid_coins, &DailyChargeBonusExRequiredPaidCoin::reward_index, rewardIndex);
    return level ? level->required_paid_coin : 0;
}

void DailyChargeBonusExOpenedCampaign::OnAfterDeserialize()
{
    EndAt = ServerDateOrDefault(end_at);
}

} // namespace Orvel
