#pragma once

#include "network/api.h"
#include "network/apis/guild/flower_stand_records.h"
#include "network/apis/player/item_records.h"
#include "network/apis/rewards/achieved_mission.h"

namespace Orvel {

struct FlowerStandOverviewResponse : ApiResponse {
    std::vector<Ref<FlowerStandEntity>> flower_stands;
    int remaining_enhance_count = 0;
    std::string reset_enhance_count_at;
    FIELDS(flower_stands, remaining_enhance_count, reset_enhance_count_at)

    void OnAfterDeserialize() override;
};

struct FlowerStandOverviewRequest : ApiRequest<FlowerStandOverviewResponse> {
    static constexpr std::string_view Path = "/api/flower_stand/overview";
};

struct FlowerStandEnhanceResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    Ref<FlowerStandEntity> flower_stand;
    /// All that have changed.
    std::vector<Ref<FlowerStandEntity>> flower_stands;
    int remaining_enhance_count = 0;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, flower_stand, flower_stands, remaining_enhance_count, updated_items)

    void OnAfterDeserialize() override;
};

/// Makes an offering to a stand.
struct FlowerStandEnhanceRequest : ApiRequest<FlowerStandEnhanceResponse> {
    static constexpr std::string_view Path = "/api/flower_stand/enhance";
    int enhance_item_id = 0;
    int flower_stand_id = 0;
    FIELDS(enhance_item_id, flower_stand_id)
};

} // namespace Orvel
