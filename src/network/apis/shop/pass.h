/*
 * Declares the requests and answers for listing, showing and buying stage-up passes and for
 * receiving daily bonuses. Each request names its answer type as template argument and its server
 * path as a constant. Group and passes travel as separate members, and the answer's
 * OnAfterDeserialize joins them or passes them to the entities.
 */
#pragma once

#include "network/api.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/shop/pass_records.h"

namespace Orvel {

struct StageUpPassListResponse : ApiResponse {
    // The handler passes on just the list, so this flag and the next have to be read from the
    // answer itself.
    bool has_unreceived_charge_rewards = false;
    bool has_unreceived_direct_charge_missions = false;
    std::vector<Ref<StageUpPassPassGroup>> list;
    FIELDS(has_unreceived_charge_rewards, has_unreceived_direct_charge_missions, list)

    void OnAfterDeserialize() override;
};

struct StageUpPassListRequest : ApiRequest<StageUpPassListResponse> {
    static constexpr std::string_view Path = "/api/stage_up_pass/list";
};

struct StageUpPassDetailResponse : ApiResponse {
    // Must be present, since the handler calls SetPassList on it without a check.
    Ref<StageUpPassPassGroup> pass_group;
    // May come in any order, as SetPassList sorts by stage_number.
    std::vector<Ref<StageUpPassPass>> pass_list;
    FIELDS(pass_group, pass_list)

    void OnAfterDeserialize() override;
};

struct StageUpPassDetailRequest : ApiRequest<StageUpPassDetailResponse> {
    static constexpr std::string_view Path = "/api/stage_up_pass/detail";
    int pass_group_id = 0;
    FIELDS(pass_group_id)
};

struct StageUpPassBuyResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<StageUpPassPassGroup> pass_group;
    int pass_id = 0;
    std::vector<Ref<StageUpPassPass>> pass_list;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, pass_group, pass_id, pass_list, updated_items)

    void OnAfterDeserialize() override;
};

struct StageUpPassBuyRequest : ApiRequest<StageUpPassBuyResponse> {
    static constexpr std::string_view Path = "/api/stage_up_pass/buy";
    /// The player's holding of the payment item.
    Ref<ItemEntity> current_item_info;
    // Names a single pass, unlike the detail request, which asks by group.
    int pass_id = 0;
    FIELDS(current_item_info, pass_id)
};

struct StageUpPassReceiveDailyBonusResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // Not applied by OnAfterDeserialize, which uses updated_items for the holdings. Code that
    // wants to show conversions reads them here.
    std::vector<Ref<ItemConvertedItem>> converted_items;
    Ref<StageUpPassPassGroup> pass_group;
    std::vector<Ref<StageUpPassPass>> pass_list;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, pass_group, pass_list, updated_items)

    void OnAfterDeserialize() override;
};

struct StageUpPassReceiveDailyBonusRequest : ApiRequest<StageUpPassReceiveDailyBonusResponse> {
    static constexpr std::string_view Path = "/api/stage_up_pass/receive_daily_bonus";
    int pass_id = 0;
    FIELDS(pass_id)
};

struct PassportDailyBonusReceiveResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    // Repeated in the answer because the handler sees no request and needs the id to find the
    // passport.
    int passport_id = 0;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, passport_id, updated_items)

    void OnAfterDeserialize() override;
};

struct PassportDailyBonusReceiveRequest : ApiRequest<PassportDailyBonusReceiveResponse> {
    static constexpr std::string_view Path = "/api/passport/daily_bonus/receive";
    int passport_id = 0;
    FIELDS(passport_id)
};

} // namespace Orvel
