/*
 * Describes the two calls that raise a sub-unit memoria, by awakening or by level. Each request
 * names its answer type and its route, and lists what it spends in use_items. When an answer has
 * been read, OnAfterDeserialize hands its records to the client's entities and fills Diff, which
 * is therefore not among FIELDS.
 */
#pragma once

#include "network/api.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/player/item_records.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/units/unit_records.h"

namespace Orvel {

struct SubUnitMemoriaAwakenResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<SubUnitMemoriaSubUnitMemoria> sub_unit_memoria;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    Ref<UnitPlayerSubUnit> updated_unit;
    FIELDS(achieved_missions, sub_unit_memoria, updated_items, updated_unit)

    /// Of the member who carries the card, if any.
    Ref<UnitUpdateDifference> Diff;

    void OnAfterDeserialize() override;
};

// Going from awakening 2 to 3 sends 3, not a step of 1.
struct SubUnitMemoriaAwakenRequest : ApiRequest<SubUnitMemoriaAwakenResponse> {
    static constexpr std::string_view Path = "/api/sub_unit_memoria/awaken";
    /// The count afterwards.
    int awakening_count = 0;
    int sub_unit_memoria_id = 0;
    /// The materials, then money.
    std::vector<Ref<ItemEntity>> use_items;
    FIELDS(awakening_count, sub_unit_memoria_id, use_items)
};

// Besides what an awakening returns, this carries a level-up bonus, since that adds up the levels
// of all the player's sub-unit memoria.
struct SubUnitMemoriaEnhanceResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<SubUnitMemoriaSubUnitMemoria> sub_unit_memoria;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    Ref<SubUnitMemoriaLevelUpBonus> updated_level_up_bonus;
    Ref<UnitPlayerSubUnit> updated_unit;
    FIELDS(achieved_missions, sub_unit_memoria, updated_items, updated_level_up_bonus, updated_unit)

    /// Of the member who carries the card, if any.
    Ref<UnitUpdateDifference> Diff;

    void OnAfterDeserialize() override;
};

struct SubUnitMemoriaEnhanceRequest : ApiRequest<SubUnitMemoriaEnhanceResponse> {
    static constexpr std::string_view Path = "/api/sub_unit_memoria/enhance";
    int enhance_count = 0;
    /// The level afterwards.
    int enhanced_level = 0;
    int sub_unit_memoria_id = 0;
    std::vector<Ref<ItemEntity>> use_items;
    FIELDS(enhance_count, enhanced_level, sub_unit_memoria_id, use_items)
};

} // namespace Orvel
