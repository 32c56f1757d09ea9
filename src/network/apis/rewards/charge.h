/*
 * Describes four pairs of calls, each with one that reads the present state and one that receives
 * rewards: the daily bonus, its Ex form with several levels a day, the charge rewards and the
 * direct charge missions. The receive responses pass on items, and missions where they have them,
 * once parsed. They do not touch a campaign or mission list fetched earlier, so its holder has to
 * mark the received entries from the ids in the answer.
 */
#pragma once

#include "network/api.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/rewards/charge_records.h"

namespace Orvel {

struct DailyChargeBonusTopResponse : ApiResponse {
    Ref<DailyChargeBonusCampaign> campaign;
    FIELDS(campaign)
};

struct DailyChargeBonusTopRequest : ApiRequest<DailyChargeBonusTopResponse> {
    static constexpr std::string_view Path = "/api/daily_charge_bonus/top";
    int campaign_id = 0;
    FIELDS(campaign_id)
};

struct DailyChargeBonusReceiveResponse : ApiResponse {
    std::vector<Ref<ItemConvertedItem>> converted_items;
    // The steps received, in the form that DailyChargeBonusCampaign::ReceivedReward takes. They
    // are step_id values, not day numbers.
    std::vector<int> step_ids;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(converted_items, step_ids, updated_items)

    void OnAfterDeserialize() override;
};

struct DailyChargeBonusReceiveRequest : ApiRequest<DailyChargeBonusReceiveResponse> {
    static constexpr std::string_view Path = "/api/daily_charge_bonus/receive";
    std::vector<int> step_ids;
    FIELDS(step_ids)
};

struct DailyChargeBonusExTopResponse : ApiResponse {
    Ref<DailyChargeBonusExCampaign> campaign;
    FIELDS(campaign)
};

struct DailyChargeBonusExTopRequest : ApiRequest<DailyChargeBonusExTopResponse> {
    static constexpr std::string_view Path = "/api/daily_charge_bonus_ex/top";
    int campaign_id = 0;
    FIELDS(campaign_id)
};

// Needs two updates on a campaign already held: UpdateReceivedReward takes reward_group_ids but
// sets just the received flags, so current_step_day has to be copied separately.
struct DailyChargeBonusExReceiveResponse : ApiResponse {
    std::vector<Ref<ItemConvertedItem>> converted_items;
    // As in the campaign record, 0 means that no step is left, which IsEndCampaignStep() reads as
    // the end.
    int current_step_day = 0;
    std::vector<int> reward_group_ids;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(converted_items, current_step_day, reward_group_ids, updated_items)

    void OnAfterDeserialize() override;
};

struct DailyChargeBonusExReceiveRequest : ApiRequest<DailyChargeBonusExReceiveResponse> {
    static constexpr std::string_view Path = "/api/daily_charge_bonus_ex/receive";
    // CanReceiveRewardGroupIds() on the campaign gives a list of this form, with the groups that
    // are achieved and not yet received.
    std::vector<int> reward_group_ids;
    FIELDS(reward_group_ids)
};

// Holds the points and the ids already received, but neither the reward groups nor the points they
// need; those have to come from elsewhere.
struct ChargeChargeRewardInfoResponse : ApiResponse {
    int charge_reward_point = 0;
    std::vector<int> received_charge_reward_group_ids;
    FIELDS(charge_reward_point, received_charge_reward_group_ids)
};

// Has no parameters, and so no FIELDS list.
struct ChargeChargeRewardInfoRequest : ApiRequest<ChargeChargeRewardInfoResponse> {
    static constexpr std::string_view Path = "/api/charge/charge_reward/info";
};

struct ChargeChargeRewardReceiveResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // To be added to received_charge_reward_group_ids of an info response that is still in use, as
    // nothing here does so.
    std::vector<int> charge_reward_group_ids;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, charge_reward_group_ids, converted_items, updated_items)

    void OnAfterDeserialize() override;
};

struct ChargeChargeRewardReceiveRequest : ApiRequest<ChargeChargeRewardReceiveResponse> {
    static constexpr std::string_view Path = "/api/charge/charge_reward/receive";
    std::vector<int> charge_reward_group_ids;
    FIELDS(charge_reward_group_ids)
};

struct ChargeDirectChargeMissionInfoResponse : ApiResponse {
    // Each mission brings its own counts, rewards and received flag, so this list is enough to
    // show progress: achieved_count 2 with required_count 5 is two of five.
    std::vector<Ref<ChargeDirectChargeMission>> missions;
    FIELDS(missions)
};

struct ChargeDirectChargeMissionInfoRequest : ApiRequest<ChargeDirectChargeMissionInfoResponse> {
    static constexpr std::string_view Path = "/api/charge/direct_charge_mission/info";
};

struct ChargeDirectChargeMissionReceiveResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    // The mission record has no method for marking it received, so the holder of the list sets
    // is_received on the entries with these ids.
    std::vector<int> mission_ids;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, mission_ids, updated_items)

    void OnAfterDeserialize() override;
};

struct ChargeDirectChargeMissionReceiveRequest : ApiRequest<ChargeDirectChargeMissionReceiveResponse> {
    static constexpr std::string_view Path = "/api/charge/direct_charge_mission/receive";
    std::vector<int> mission_ids;
    FIELDS(mission_ids)
};

} // namespace Orvel
