/*
 * Turns login bonus master data and the player's records into the models that the calendars, the
 * count gauge, the lottery and the campaign list show. Nothing is kept between calls: each
 * function reads its tables or record afresh. A day's state comes from comparing its number with
 * the current day, which is the record's target_day for the monthly bonus and the model's Day()
 * for a campaign. Campaign rewards are read through RewardsOf, so a campaign without any gives
 * empty results.
 */
#include "town/login_bonus/login_bonus_models.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "masterdata/localization_text.h"
#include "masterdata/resource_paths.h"
#include "network/apis/player/convert_contents.h"

namespace Orvel::LoginBonus {

// With today 10, an unreceived day 8 can be compensated but day 10 itself cannot, since only days
// strictly before today count as missed.
LoginBonusRewardModel::LoginBonusRewardModel(const MonthlyLoginBonusDailyRewardData& reward, int today, bool isReceived)
    : RewardId(reward.Id),
      ItemType(reward.ItemType),
      ItemId(reward.ItemId),
      ItemQuantity(reward.ItemQuantity),
      Day(reward.Day),
      IsToday(reward.Day == today),
      IsNextDay(reward.Day == today + 1),
      IsReceived(isReceived),
      CanCompensate(reward.Day < today && !isReceived),
      IsMonthlyLoginBonus(true)
{
}

// CanCompensate and IsMonthlyLoginBonus keep their default of false, so a campaign day is built as
// one that cannot be made up.
LoginBonusRewardModel::LoginBonusRewardModel(const ICampaignLoginBonusReward& reward, int today, bool isReceived,
                                             bool isSkipAnimation)
    : RewardId(reward.GetId()),
      ItemType(reward.GetItemType()),
      ItemId(reward.GetItemId()),
      ItemQuantity(reward.GetItemQuantity()),
      Day(reward.GetDay()),
      IsToday(reward.GetDay() == today),
      IsNextDay(reward.GetDay() == today + 1),
      IsReceived(isReceived),
      IsSkipAnimation(isSkipAnimation)
{
}

Row<MonthlyLoginBonusData> MonthlyLoginBonusInPeriod()
{
    return Table<MonthlyLoginBonusData>().FirstWhere(std::mem_fn(&MonthlyLoginBonusData::IsWithinPeriod));
}

std::vector<Ref<MonthlyLoginBonusListModel>> MonthlyListModels(const MonthlyLoginBonusData& monthly,
                                                               const LoginBonusMonthlyLoginBonus* record)
{
    std::vector<Ref<MonthlyLoginBonusListModel>> models;
    for (const auto& reward : OrderBy(monthly.DailyRewards(), &MonthlyLoginBonusDailyRewardData::Day)) {
        // Without a record both flags are false, so the month is still listed in full.
        const bool isReceived = record && Contains(record->received_days, reward->Day);
        // With target_day 5 and days 1, 2 and 4 received, only day 3 qualifies.
        const bool canCompensate = record && reward->Day < record->target_day && !isReceived;
        models.push_back(New<MonthlyLoginBonusListModel>(reward, isReceived, canCompensate));
    }
    return models;
}

std::vector<Ref<LoginBonusRewardModel>> DaysBefore(const MonthlyLoginBonusData& monthly,
                                                   const LoginBonusMonthlyLoginBonus& record, int cells)
{
    const int today = record.target_day;
    // Today 10 with 3 cells gives 7, so days 9, 8 and 7 pass the test below. Today 2 gives -1,
    // raised to 1, and only day 1 passes.
    const int showBeforeDay = std::max(today - cells, 1);
    std::vector<Ref<LoginBonusRewardModel>> days;
    for (const auto& reward : OrderByDescending(monthly.DailyRewards(), &MonthlyLoginBonusDailyRewardData::Day)) {
        if (reward->Day >= showBeforeDay && reward->Day < today)
            days.push_back(New<LoginBonusRewardModel>(*reward, today, Contains(record.received_days, reward->Day)));
    }
    return Take(days, cells);
}

std::vector<Ref<LoginBonusRewardModel>> DaysAfter(const MonthlyLoginBonusData& monthly, int today, int cells)
{
    const auto rewards = monthly.DailyRewards();
    // The number of rewards stands in for the last day, which holds as long as days run from 1
    // without gaps. Of 30 days, today 29 with 3 cells gives 30 rather than 32, so one day is
    // shown.
    const int showAfterDay = std::min(today + cells, Count(rewards));
    std::vector<Ref<LoginBonusRewardModel>> days;
    for (const auto& reward : OrderBy(rewards, &MonthlyLoginBonusDailyRewardData::Day)) {
        if (reward->Day > today && reward->Day <= showAfterDay)
            days.push_back(New<LoginBonusRewardModel>(*reward, today, false));
    }
    return Take(days, cells);
}

CountGauge CountGaugeOf(const MonthlyLoginBonusData& monthly, int receivedDays)
{
    const auto days = Select(monthly.DailyRewards(), &MonthlyLoginBonusDailyRewardData::Day);
    const int maxDay = days.empty() ? 0 : MaxOf(days);
    // The cast avoids integer division, in which 15 of 30 days would give 0 instead of 0.5. A last
    // day of 0 skips the division.
    const auto along = [maxDay](int count) { return maxDay > 0 ? static_cast<float>(count) / maxDay : 0.0f; };
    CountGauge gauge{along(receivedDays), {}};
    // Several rewards may share a received count, so one row stands for each count and the gauge
    // gets a single marker there.
    const auto firsts =
        Distinct(monthly.ReceivedCountRewards(), &MonthlyLoginBonusReceivedCountRewardData::ReceivedCount);
    for (const auto& reward : OrderBy(firsts, &MonthlyLoginBonusReceivedCountRewardData::ReceivedCount))
        gauge.Markers.emplace_back(reward, along(reward->ReceivedCount));
    return gauge;
}

namespace {

Rows<ICampaignLoginBonusReward> RewardsOf(const ICampaignLoginBonusModel& model)
{
    const auto bonus = model.LoginBonus();
    return bonus ? bonus->GetRewards().value_or(Rows<ICampaignLoginBonusReward>{}) : Rows<ICampaignLoginBonusReward>{};
}

} // namespace

std::vector<Ref<LoginBonusRewardModel>> CampaignCalendar(const ICampaignLoginBonusModel& model, bool isSkipAnimation)
{
    const auto begun = Where(RewardsOf(model),
                             [](const auto& reward) { return ServerDateTime::IsValidStartAt(reward->GetStartAt()); });
    return Select(OrderBy(begun, &ICampaignLoginBonusReward::GetDay), [&](const auto& reward) {
        // Received days are derived from the player's day, not looked up in a list as the monthly
        // ones are: on day 4, days 1 to 4 count as received and day 5 does not.
        return New<LoginBonusRewardModel>(*reward, model.Day(), model.Day() >= reward->GetDay(), isSkipAnimation);
    });
}

int CampaignCalendarStart(const ICampaignLoginBonusModel& model)
{
    // On day 4, with one reward a day from day 1, three come earlier, and 3 is the zero-based
    // place of day 4 in by-day order.
    return Count(RewardsOf(model), [&](const auto& reward) { return reward->GetDay() < model.Day(); });
}

std::vector<CommonItemListContent> CampaignRewardsOfToday(const ICampaignLoginBonusModel& model)
{
    std::vector<CommonItemListContent> contents;
    for (const auto& reward : RewardsOf(model)) {
        if (reward->GetDay() == model.Day())
            contents.push_back(ToItemListContent(*reward));
    }
    return contents;
}

Rows<LotteryLoginBonusRewardGroupData> RankGroups(int lotteryBonusId)
{
    const auto groups = Where(Table<LotteryLoginBonusRewardGroupData>().All(),
                              [&](const auto& group) { return group->LotteryLoginBonusId == lotteryBonusId; });
    // TodayLotteryRankIndex is a position in this order, so changing the sort changes which rank
    // that index points at.
    return OrderBy(groups, &LotteryLoginBonusRewardGroupData::Rank);
}

LotteryLoginBonusModel::LotteryLoginBonusModel(const LoginBonusLotteryLoginBonus& record) : LotteryBonus(record.Data())
{
    if (!LotteryBonus)
        return;
    // The images are set before the draw is looked at, so a bonus not drawn yet still has them.
    BackgroundImagePath = ResourcePaths::Format(PathType::CampaignLoginBonusBackground, LotteryBonus->ResourceId);
    LotteryImagePath = ResourcePaths::Format(PathType::LoginBonusLotteryBoxThumbnail, LotteryBonus->LotteryImageId);
    // A record with no draw shows no rank and no rewards.
    const auto draws = record.SortedReceivedRewards();
    const auto today = draws.empty() ? nullptr : draws.front()->LotteryLoginBonusRewardGroup();
    if (!today)
        return;
    // The result is a position, not a rank: with groups of ranks 1, 2 and 3, a draw of rank 2
    // gives 1.
    TodayLotteryRankIndex =
        FindIndex(RankGroups(LotteryBonus->Id), [&](const auto& group) { return group->Id == today->Id; });
    TodayReceivedRewards = today->Rewards();
}

LotteryLoginBonusRewardCellModel::LotteryLoginBonusRewardCellModel(const LotteryLoginBonusRewardGroupData& group)
    : RankName(LocalizationText::Format("TownLotteryLoginBonusListDialogLayer-02", group.Rank))
{
    for (const auto& reward : group.Rewards())
        rewards.push_back(reward);
}

std::vector<Ref<LotteryLoginBonusRewardHistoryCellModel>> LotteryHistory(const LoginBonusLotteryLoginBonus& record)
{
    std::vector<Ref<LotteryLoginBonusRewardHistoryCellModel>> history;
    for (const auto& draw : record.SortedReceivedRewards()) {
        const auto group = draw->LotteryLoginBonusRewardGroup();
        // A draw whose reward group is not found is left out, so the history can be shorter than
        // the record.
        if (group)
            history.push_back(New<LotteryLoginBonusRewardHistoryCellModel>(
                LotteryLoginBonusRewardHistoryCellModel{draw->ReceivedAt, group->Rank, group->Rewards()}));
    }
    return history;
}

namespace {

/// By end, earliest first and open-ended last, then by priority, highest first.
template <class Bonus>
std::vector<Ref<Bonus>> ByEndAndPriority(const std::vector<Ref<Bonus>>& bonuses)
{
    return OrderBy(
        bonuses,
        [](const Ref<Bonus>& bonus) {
            const DateTime end = bonus->Data()->EndAt;
            return DateTimeUtils::IsDefault(end) ? DateTime::MaxValue() : end;
        },
        Descending([](const Ref<Bonus>& bonus) { return bonus->Data()->Priority; }));
}

} // namespace

std::vector<Ref<ICampaignLoginBonusModel>> CampaignListModels(const LoginBonusEntity& entity)
{
    std::vector<Ref<ICampaignLoginBonusModel>> all;
    Append(all, entity.BeginnerLoginBonus);
    Append(all, entity.ComebackLoginBonus);
    Append(all, ByEndAndPriority(entity.LotteryBonus));
    // One-day and multi-day campaigns are joined before sorting, so they mix by end and priority
    // instead of forming two blocks.
    Append(all, ByEndAndPriority(Concat(entity.OneDayCampaignLoginBonus, entity.MultiDayCampaignLoginBonus)));
    // Filtering last keeps the order built above. Whether a bonus was received plays no part here,
    // unlike in LoginBonusSequence.
    return Where(all, [](const Ref<ICampaignLoginBonusModel>& model) {
        const auto bonus = model->LoginBonus();
        return bonus && ServerDateTime::IsValidWith(bonus->GetStartAt(), bonus->GetEndAt());
    });
}

} // namespace Orvel::LoginBonus
