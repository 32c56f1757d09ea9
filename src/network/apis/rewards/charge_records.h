#pragma once

#include "base/time/date_time.h"
#include "network/apis/player/item_records.h"

namespace Orvel {

struct DailyChargeBonusStep {
    int day = 0;
    bool is_achieved = false;
    bool is_reward_received = false;
    int required_paid_coin = 0;
    std::vector<Ref<ItemEntity>> rewards;
    int step_id = 0;
    FIELDS(day, is_achieved, is_reward_received, required_paid_coin, rewards, step_id)

    bool CanReceive() const { return is_achieved && !is_reward_received; }
};

/// A campaign of one step a day, reached by gaining enough paid coin that day.
struct DailyChargeBonusCampaign {
    int campaign_id = 0;
    std::string end_at;
    int gained_paid_coin_today = 0;
    bool is_achieved_today = false;
    std::string name;
    std::string start_at;
    std::vector<Ref<DailyChargeBonusStep>> steps;
    FIELDS(campaign_id, end_at, gained_paid_coin_today, is_achieved_today, name, start_at, steps)

    DateTimeOffset StartAt;
    DateTimeOffset EndAt;

    void OnAfterDeserialize();

    /// Nothing waits to be received.
    bool IsAllReceived() const;
    bool IsAllAchieved() const;
    /// Of the step reached today, or else of the next one. 0 when there is none.
    int RequirePaidCoinToday() const;
    void ReceivedReward(const std::vector<int>& stepIds);
};

/// What the menu's button knows of a campaign.
struct DailyChargeBonusOpenedCampaign {
    int campaign_id = 0;
    std::string end_at;
    bool is_show_badge = false;
    int resource_id = 0;
    FIELDS(campaign_id, end_at, is_show_badge, resource_id)

    DateTimeOffset EndAt;

    void OnAfterDeserialize();
};

struct DailyChargeBonusExRewardGroup {
    bool is_achieved = false;
    bool is_reward_received = false;
    Ref<ItemEntity> reward;
    int reward_group_id = 0;
    /// The level of requirement.
    int reward_index = 0;
    FIELDS(is_achieved, is_reward_received, reward, reward_group_id, reward_index)

    bool CanReceive() const { return is_achieved && !is_reward_received; }
};

struct DailyChargeBonusExStep {
    int day = 0;
    std::vector<Ref<DailyChargeBonusExRewardGroup>> reward_groups;
    int step_id = 0;
    FIELDS(day, reward_groups, step_id)
};

struct DailyChargeBonusExRequiredPaidCoin {
    int required_paid_coin = 0;
    int reward_index = 0;
    FIELDS(required_paid_coin, reward_index)
};

/// A campaign whose every day has several levels of requirement, each with its reward.
struct DailyChargeBonusExCampaign {
    int banner_resource_id = 0;
    int campaign_id = 0;
    /// 0 once the campaign is done.
    int current_step_day = 0;
    std::string end_at;
    int gained_paid_coin_today = 0;
    std::string name;
    std::vector<Ref<DailyChargeBonusExRequiredPaidCoin>> required_paid_coins;
    std::string start_at;
    std::vector<Ref<DailyChargeBonusExStep>> steps;
    FIELDS(banner_resource_id, campaign_id, current_step_day, end_at, gained_paid_coin_today, name, required_paid_coins,
           start_at, steps)

    DateTimeOffset StartAt;
    DateTimeOffset EndAt;

    void OnAfterDeserialize();

    bool CanReceiveAny() const;
    bool IsAllReceived() const { return !CanReceiveAny(); }
    std::vector<int> CanReceiveRewardGroupIds() const;
    void UpdateReceivedReward(const std::vector<int>& rewardGroupIds);

    int TodayPaidCoin() const { return gained_paid_coin_today; }
    int MaxDays() const;
    /// The highest level.
    int MaxSteps() const;
    int MaxRequiredCoin() const;
    /// Of today's lowest level not yet reached, or else of the highest.
    int RequirePaidCoinToday() const;
    /// 0 for level 0, and for one that the campaign lacks.
    int GetRequirePaidCoinByRewardIndex(int rewardIndex) const;
    bool IsEndCampaignStep() const;

private:
    std::vector<Ref<DailyChargeBonusExRewardGroup>> RewardGroups() const;
    int RequiredCoinOf(int rewardIndex) const;
};

struct DailyChargeBonusExOpenedCampaign {
    int campaign_id = 0;
    std::string end_at;
    bool is_show_badge = false;
    int resource_id = 0;
    FIELDS(campaign_id, end_at, is_show_badge, resource_id)

    DateTimeOffset EndAt;

    void OnAfterDeserialize();
};

struct ChargeDirectChargeMission {
    int achieved_count = 0;
    bool is_received = false;
    int mission_id = 0;
    std::vector<Ref<ItemEntity>> mission_rewards;
    int required_count = 0;
    std::string title;
    FIELDS(achieved_count, is_received, mission_id, mission_rewards, required_count, title)
};

} // namespace Orvel
