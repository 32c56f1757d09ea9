/*
 * Declares the requests and responses of the mission and mission pass endpoints. A request names
 * its response through ApiRequest and its address through Path, and FIELDS lists the members that
 * travel. Nearly all responses override OnAfterDeserialize to push their contents into shared
 * entities. MissionUnitCampaignListResponse does not, so its caller has to read the campaigns from
 * the response itself.
 */
#pragma once

#include "network/api.h"
#include "network/apis/player/item_records.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/rewards/mission_records.h"

namespace Orvel {

struct MissionListResponse : ApiResponse {
    // The three lists arrive together and are handed on as one response, so a single request
    // refreshes all of them.
    Ref<MissionListDaily> daily;
    Ref<MissionListLimited> limited;
    Ref<MissionListMain> main;
    FIELDS(daily, limited, main)

    void OnAfterDeserialize() override;
};

struct MissionListRequest : ApiRequest<MissionListResponse> {
    static constexpr std::string_view Path = "/api/mission/list";
};

struct MissionReceiveResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // Not touched by OnAfterDeserialize. A screen that tells the player about conversions must
    // take them from here.
    std::vector<Ref<ItemConvertedItem>> converted_items;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, updated_items)

    void OnAfterDeserialize() override;
};

struct MissionReceiveRequest : ApiRequest<MissionReceiveResponse> {
    static constexpr std::string_view Path = "/api/mission/receive";
    // A plain number on the wire, like the field of the same name in MissionListEntity, which
    // casts it to the enum.
    int mission_category = 0;
    // Several missions can be claimed at once, but they share the one mission_category above.
    std::vector<int> mission_ids;
    FIELDS(mission_category, mission_ids)
};

struct MissionCampaignListResponse : ApiResponse {
    Ref<MissionListCampaign> campaign;
    FIELDS(campaign)

    void OnAfterDeserialize() override;
};

struct MissionCampaignListRequest : ApiRequest<MissionCampaignListResponse> {
    static constexpr std::string_view Path = "/api/mission/campaign/list";
    int schedule_id = 0;
    FIELDS(schedule_id)
};

struct MissionPickupListResponse : ApiResponse {
    Ref<MissionListPickup> pickup;
    FIELDS(pickup)

    void OnAfterDeserialize() override;
};

struct MissionPickupListRequest : ApiRequest<MissionPickupListResponse> {
    static constexpr std::string_view Path = "/api/mission/pickup/list";
    int schedule_id = 0;
    FIELDS(schedule_id)
};

struct MissionUnitCampaignListResponse : ApiResponse {
    // These records have no entity behind them here. They carry the badge flag and end date of a
    // campaign, while its missions come from MissionUnitCampaignDetailRequest.
    std::vector<Ref<MissionListOpenedUnitCampaign>> campaigns;
    FIELDS(campaigns)
};

struct MissionUnitCampaignListRequest : ApiRequest<MissionUnitCampaignListResponse> {
    static constexpr std::string_view Path = "/api/mission/unit_campaign/list";
};

struct MissionUnitCampaignDetailResponse : ApiResponse {
    Ref<MissionListUnitCampaign> campaign;
    FIELDS(campaign)

    void OnAfterDeserialize() override;
};

struct MissionUnitCampaignDetailRequest : ApiRequest<MissionUnitCampaignDetailResponse> {
    static constexpr std::string_view Path = "/api/mission/unit_campaign/detail";
    // Takes the schedule_id found in MissionListOpenedUnitCampaign, which makes the list request
    // the natural first step.
    int schedule_id = 0;
    FIELDS(schedule_id)
};

struct MissionAchieveSetPasIdpwResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    FIELDS(achieved_missions)

    void OnAfterDeserialize() override;
};

/// Credits the mission for having registered an ID and a password.
struct MissionAchieveSetPasIdpwRequest : ApiRequest<MissionAchieveSetPasIdpwResponse> {
    static constexpr std::string_view Path = "/api/mission/achieve/set_pas_idpw";
};

struct MissionPassTopResponse : ApiResponse {
    Ref<MissionPassCampaign> campaign;
    // This flag and the next one are not passed to MissionPassEntity, which receives just the
    // campaign. Read them from the response, or they are lost with it.
    bool has_unreceived_charge_rewards = false;
    bool has_unreceived_direct_charge_missions = false;
    FIELDS(campaign, has_unreceived_charge_rewards, has_unreceived_direct_charge_missions)

    void OnAfterDeserialize() override;
};

struct MissionPassTopRequest : ApiRequest<MissionPassTopResponse> {
    static constexpr std::string_view Path = "/api/mission_pass/top";
    int campaign_id = 0;
    FIELDS(campaign_id)
};

struct MissionPassReceiveRewardResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    /// All that were ever claimed in the campaign.
    std::vector<int> received_reward_ids;
    // Sent through ToItemsUpdateEntity, so the player's items change without the caller doing
    // anything.
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, received_reward_ids, updated_items)

    void OnAfterDeserialize() override;
};

struct MissionPassReceiveRewardRequest : ApiRequest<MissionPassReceiveRewardResponse> {
    static constexpr std::string_view Path = "/api/mission_pass/receive_reward";
    int campaign_id = 0;
    // What to claim now, whereas the response's received_reward_ids is cumulative. Asking for 3
    // after 1 and 2 were claimed brings back 1, 2 and 3, so the answer replaces the old list and
    // must not be appended to it.
    std::vector<int> reward_ids;
    FIELDS(campaign_id, reward_ids)
};

} // namespace Orvel
