#pragma once

#include "common/widgets/items/point_reward_cell.h"
#include "network/entities/rewards/login_bonus_entity.h"

namespace Orvel::LoginBonus {

/// One day of a calendar of rewards, monthly or of a campaign, as its cell shows it.
class LoginBonusRewardModel {
public:
    LoginBonusRewardModel(const MonthlyLoginBonusDailyRewardData& reward, int today, bool isReceived);
    LoginBonusRewardModel(const ICampaignLoginBonusReward& reward, int today, bool isReceived, bool isSkipAnimation);

    /// Its get animation has played, and a cell that shows it again does not play it again.
    void SetEffectStamped() { IsStamped = true; }

    int RewardId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    int Day = 0;
    bool IsToday = false;
    bool IsNextDay = false;
    bool IsReceived = false;
    bool CanCompensate = false;
    bool IsMonthlyLoginBonus = false;
    bool IsSkipAnimation = false;
    bool IsStamped = false;
};

/// A day of the month in the monthly list.
class MonthlyLoginBonusListModel {
public:
    MonthlyLoginBonusListModel(Row<MonthlyLoginBonusDailyRewardData> dailyReward, bool isReceived, bool canCompensate)
        : DailyReward(std::move(dailyReward)), IsReceived(isReceived), CanCompensate(canCompensate)
    {
    }

    int Day() const { return DailyReward->Day; }

    Row<MonthlyLoginBonusDailyRewardData> DailyReward;
    bool IsReceived = false;
    bool CanCompensate = false;
};

/// The month's bonus in period, if any.
Row<MonthlyLoginBonusData> MonthlyLoginBonusInPeriod();

/// Every day of the month, with what the record says of it; days before today that were missed may be made up.
std::vector<Ref<MonthlyLoginBonusListModel>> MonthlyListModels(const MonthlyLoginBonusData& monthly,
                                                               const LoginBonusMonthlyLoginBonus* record);

/// The days just before today, yesterday first, as many as there are cells for.
std::vector<Ref<LoginBonusRewardModel>> DaysBefore(const MonthlyLoginBonusData& monthly,
                                                   const LoginBonusMonthlyLoginBonus& record, int cells);
/// The days just after today, tomorrow first, as many as there are cells for.
std::vector<Ref<LoginBonusRewardModel>> DaysAfter(const MonthlyLoginBonusData& monthly, int today, int cells);

/// The count gauge: how full, and where each count reward stands along it, from 0 to 1.
struct CountGauge {
    float Fill = 0;
    std::vector<std::pair<Row<MonthlyLoginBonusReceivedCountRewardData>, float>> Markers;
};
/// A month without days fills nothing, and puts its markers at the start.
CountGauge CountGaugeOf(const MonthlyLoginBonusData& monthly, int receivedDays);

/// The multi-day calendar of a campaign: its rewards that have begun to be shown, by day, and the index to scroll to.
std::vector<Ref<LoginBonusRewardModel>> CampaignCalendar(const ICampaignLoginBonusModel& model, bool isSkipAnimation);
int CampaignCalendarStart(const ICampaignLoginBonusModel& model);
/// Its rewards of the player's day.
std::vector<CommonItemListContent> CampaignRewardsOfToday(const ICampaignLoginBonusModel& model);

/// A lottery bonus and the player's draw of today.
class LotteryLoginBonusModel {
public:
    explicit LotteryLoginBonusModel(const LoginBonusLotteryLoginBonus& record);

    Row<LotteryLoginBonusData> LotteryBonus;
    std::string BackgroundImagePath;
    std::string LotteryImagePath;
    /// Among the bonus's ranks, lowest first; -1 when the draw is none of them, or there is no draw.
    int TodayLotteryRankIndex = -1;
    Rows<LotteryLoginBonusRewardData> TodayReceivedRewards;
};

/// The groups of a lottery bonus, ordered by rank.
Rows<LotteryLoginBonusRewardGroupData> RankGroups(int lotteryBonusId);

/// A rank of a lottery bonus, in the list of ranks.
class LotteryLoginBonusRewardCellModel final : public IPointRewardCellModel {
public:
    explicit LotteryLoginBonusRewardCellModel(const LotteryLoginBonusRewardGroupData& group);

    int Point() const override { return 0; }
    std::vector<Ref<const IReward>> Rewards() const override { return rewards; }
    bool IsClearOrGet() const override { return false; }
    Ref<const IReward> FeatureReward() const override { return nullptr; }

    std::string RankName;

private:
    std::vector<Ref<const IReward>> rewards;
};

/// One of the player's draws.
struct LotteryLoginBonusRewardHistoryCellModel {
    DateTimeOffset ReceivedAt;
    int Rank = 0;
    Rows<LotteryLoginBonusRewardData> Rewards;
};
std::vector<Ref<LotteryLoginBonusRewardHistoryCellModel>> LotteryHistory(const LoginBonusLotteryLoginBonus& record);

/// The bonuses that the list of campaigns shows: beginner, comeback, lottery, then campaign, those of a kind by their
/// end and priority, and only those whose period holds now.
std::vector<Ref<ICampaignLoginBonusModel>> CampaignListModels(const LoginBonusEntity& entity);

} // namespace Orvel::LoginBonus
