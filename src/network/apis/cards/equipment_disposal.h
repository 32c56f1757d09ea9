/*
 * Declares the request and response pairs for selling, remaking and taking apart equipment, and
 * for choosing which grades are disposed of as they drop. A request names its answer through
 * ApiRequest, its route through Path and its body through FIELDS. Selling and remaking can each be
 * asked for by grade or by piece id. The two answers of such a pair derive from one shared
 * response, so its fields and its OnAfterDeserialize hook are written once.
 */
#pragma once

#include "network/api.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/player/item_records.h"
#include "network/apis/rewards/achieved_mission.h"

namespace Orvel {

/// What selling answers, however the pieces were chosen.
struct EquipmentSaleResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<int> deleted_player_equipment_ids;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, deleted_player_equipment_ids, updated_items)

    void OnAfterDeserialize() override;
};

// Adds nothing to the shared sale answer; the separate type ties it to its own request.
struct EquipmentSaleGradeTypesResponse : EquipmentSaleResponse {};

struct EquipmentSaleGradeTypesRequest : ApiRequest<EquipmentSaleGradeTypesResponse> {
    static constexpr std::string_view Path = "/api/equipment/sale/grade_types";
    // Plain ints on the wire, so the compiler does not check that a value is a grade.
    std::vector<int> grade_types;
    FIELDS(grade_types)
};

struct EquipmentSalePlayerEquipmentIdsResponse : EquipmentSaleResponse {};

struct EquipmentSalePlayerEquipmentIdsRequest : ApiRequest<EquipmentSalePlayerEquipmentIdsResponse> {
    static constexpr std::string_view Path = "/api/equipment/sale/player_equipment_ids";
    // Ids of owned pieces, not the equipment_id that names a row of the master table.
    std::vector<int> player_equipment_ids;
    FIELDS(player_equipment_ids)
};

/// What remaking answers, however the pieces were chosen.
struct EquipmentRemakeResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<int> deleted_player_equipment_ids;
    // The pieces gained, which arrive in the same answer as the ids of those given up.
    EquipmentList inserted_equipments;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, deleted_player_equipment_ids, inserted_equipments, updated_items)

    void OnAfterDeserialize() override;
};

struct EquipmentRemakeGradeTypesResponse : EquipmentRemakeResponse {};

struct EquipmentRemakeGradeTypesRequest : ApiRequest<EquipmentRemakeGradeTypesResponse> {
    static constexpr std::string_view Path = "/api/equipment/remake/grade_types";
    std::vector<int> grade_types;
    FIELDS(grade_types)
};

struct EquipmentRemakePlayerEquipmentIdsResponse : EquipmentRemakeResponse {};

struct EquipmentRemakePlayerEquipmentIdsRequest : ApiRequest<EquipmentRemakePlayerEquipmentIdsResponse> {
    static constexpr std::string_view Path = "/api/equipment/remake/player_equipment_ids";
    std::vector<int> player_equipment_ids;
    FIELDS(player_equipment_ids)
};

// Has the same fields as EquipmentSaleResponse but does not derive from it, so a change to the
// sale answer does not reach this one.
struct EquipmentFragmentPaybackResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<int> deleted_player_equipment_ids;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, deleted_player_equipment_ids, updated_items)

    void OnAfterDeserialize() override;
};

/// Takes a piece apart into its fragments.
struct EquipmentFragmentPaybackRequest : ApiRequest<EquipmentFragmentPaybackResponse> {
    static constexpr std::string_view Path = "/api/equipment/fragment/payback";
    // One piece per request, where selling and remaking take lists. The 0 is just a starting
    // value, so set it before sending.
    int player_equipment_id = 0;
    FIELDS(player_equipment_id)
};

// Has no fields and no hook of its own, which is why the caller has to pass the new settings on.
struct EquipmentBulkBattleAutoDisposalResponse : ApiResponse {};

/// Sets the grades that are remade or sold as they drop. The caller then tells the produce entity.
struct EquipmentBulkBattleAutoDisposalRequest : ApiRequest<EquipmentBulkBattleAutoDisposalResponse> {
    static constexpr std::string_view Path = "/api/equipment/bulk_battle/auto_disposal";
    std::vector<int> remake_grade_types;
    std::vector<int> sale_grade_types;
    FIELDS(remake_grade_types, sale_grade_types)
};

} // namespace Orvel
