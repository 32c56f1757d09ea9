#pragma once

#include "base/time/date_time.h"
#include "masterdata/tables/player/login_bonuses.h"

namespace Orvel {

NAMED_ENUM(MonthlyLoginBonusType, normal = 1, still);

/// How far the player is with a beginner, campaign, comeback or lottery bonus.
///
/// In every bonus, `is_received` says that the server has just granted today's reward, which is yet to be shown.
class ICampaignLoginBonusModel {
public:
    virtual ~ICampaignLoginBonusModel() = default;

    virtual Row<ICampaignLoginBonus> LoginBonus() const = 0;
    virtual int Day() const = 0;
};

struct LoginBonusBeginnerLoginBonus : ICampaignLoginBonusModel {
    int beginner_login_bonus_id = 0;
    int day = 0;
    bool is_received = false;
    FIELDS(beginner_login_bonus_id, day, is_received)

    Row<BeginnerLoginBonusData> Data() const { return data.Lookup(beginner_login_bonus_id); }
    Row<ICampaignLoginBonus> LoginBonus() const override { return Data(); }
    int Day() const override { return day; }

private:
    CachedRow<BeginnerLoginBonusData> data;
};

struct LoginBonusCampaignLoginBonus : ICampaignLoginBonusModel {
    int campaign_login_bonus_id = 0;
    int day = 0;
    bool is_received = false;
    FIELDS(campaign_login_bonus_id, day, is_received)

    Row<CampaignLoginBonusData> Data() const { return data.Lookup(campaign_login_bonus_id); }
    Row<ICampaignLoginBonus> LoginBonus() const override { return Data(); }
    int Day() const override { return day; }

private:
    CachedRow<CampaignLoginBonusData> data;
};

struct LoginBonusComebackLoginBonus : ICampaignLoginBonusModel {
    int comeback_login_bonus_id = 0;
    int day = 0;
    bool is_received = false;
    FIELDS(comeback_login_bonus_id, day, is_received)

    Row<ComebackLoginBonusData> Data() const { return data.Lookup(comeback_login_bonus_id); }
    Row<ICampaignLoginBonus> LoginBonus() const override { return Data(); }
    int Day() const override { return day; }

private:
    CachedRow<ComebackLoginBonusData> data;
};

/// The result of one day's draw.
struct LoginBonusReceivedReward {
    int lottery_login_bonus_reward_group_id = 0;
    std::string received_at;
    FIELDS(lottery_login_bonus_reward_group_id, received_at)

    DateTimeOffset ReceivedAt;

    void OnAfterDeserialize();
    Row<LotteryLoginBonusRewardGroupData> LotteryLoginBonusRewardGroup() const;

private:
    CachedRow<LotteryLoginBonusRewardGroupData> rewardGroup;
};

struct LoginBonusLotteryLoginBonus : ICampaignLoginBonusModel {
    bool is_received = false;
    int lottery_login_bonus_id = 0;
    std::vector<Ref<LoginBonusReceivedReward>> received_rewards;
    FIELDS(is_received, lottery_login_bonus_id, received_rewards)

    Row<LotteryLoginBonusData> Data() const { return data.Lookup(lottery_login_bonus_id); }
    Row<ICampaignLoginBonus> LoginBonus() const override { return Data(); }
    int Day() const override { return 0; }
    /// Newest first.
    std::vector<Ref<LoginBonusReceivedReward>> SortedReceivedRewards() const;

private:
    CachedRow<LotteryLoginBonusData> data;
};

struct LoginBonusMonthlyLoginBonus {
    /// Missed days already made up.
    int compensated_count = 0;
    bool is_received = false;
    int monthly_login_bonus_type = 0;
    std::vector<int> received_days;
    /// Today, as a day of the bonus's month.
    int target_day = 0;
    FIELDS(compensated_count, is_received, monthly_login_bonus_type, received_days, target_day)

    Orvel::MonthlyLoginBonusType MonthlyLoginBonusType() const
    {
        return static_cast<Orvel::MonthlyLoginBonusType>(monthly_login_bonus_type);
    }
    /// A day of this month was missed. Only the normal bonus can be made up.
    bool HasCompensateDays() const;
};

struct LoginBonusVIPLoginBonus {
    bool is_received = false;
    int vip_level = 0;
    FIELDS(is_received, vip_level)
};

} // namespace Orvel
