/*
 * Declares the requests and answers for making equipment: from the design on offer, in bulk, from
 * special designs, by consumable item and from fragments. The answers to asking for a design,
 * refreshing it and making it derive from EquipmentDesignOffer, so a caller can read the current
 * offer through IEquipmentDesignResponse without knowing which request was sent. Answers that
 * change what the player has override OnAfterDeserialize to apply it.
 */
#pragma once

#include "network/api.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/player/item_records.h"
#include "network/apis/rewards/achieved_mission.h"

namespace Orvel {

/// An answer that names the design on offer.
class IEquipmentDesignResponse {
public:
    // Virtual so that an answer can be destroyed through a pointer to this interface.
    virtual ~IEquipmentDesignResponse() = default;
    virtual Ref<EquipmentEquipment> Equipment() const = 0;
    virtual RemakeEquipmentResultType MakeResultType() const = 0;
    /// Empty when the answer does not say.
    virtual Ref<EquipmentRemakeInfo> RemakeInfo() const = 0;
};

/// The fields that name the design on offer, which each answer lists among its own.
struct EquipmentDesignOffer : ApiResponse, IEquipmentDesignResponse {
    // There is no FIELDS list at this level. A derived answer that leaves out these two names
    // would keep a null piece and a result of 0.
    Ref<EquipmentEquipment> equipment;
    int make_result_type = 0;

    Ref<EquipmentEquipment> Equipment() const override { return equipment; }
    RemakeEquipmentResultType MakeResultType() const override
    {
        // The cast does not check the range, so a number without an enumerator comes through
        // unchanged.
        return static_cast<RemakeEquipmentResultType>(make_result_type);
    }
};

// Lacks the updated_items of the refresh answer, so its hook has just the missions to apply.
struct EquipmentDesignResponse : EquipmentDesignOffer {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<EquipmentRemakeInfo> remake_info;
    FIELDS(achieved_missions, equipment, make_result_type, remake_info)

    Ref<EquipmentRemakeInfo> RemakeInfo() const override { return remake_info; }
    void OnAfterDeserialize() override;
};

struct EquipmentDesignRequest : ApiRequest<EquipmentDesignResponse> {
    static constexpr std::string_view Path = "/api/equipment/design";
};

// Carries what EquipmentDesignResponse does plus item changes, since a refresh can alter the
// player's items.
struct EquipmentDesignRefreshResponse : EquipmentDesignOffer {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<EquipmentRemakeInfo> remake_info;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, equipment, make_result_type, remake_info, updated_items)

    Ref<EquipmentRemakeInfo> RemakeInfo() const override { return remake_info; }
    void OnAfterDeserialize() override;
};

/// Asks for another design.
struct EquipmentDesignRefreshRequest : ApiRequest<EquipmentDesignRefreshResponse> {
    static constexpr std::string_view Path = "/api/equipment/design/refresh";
};

// Holds two pieces that must not be mixed up: the inherited `equipment` is the next offer, and
// `inserted_equipment` is the one just made. It has no remake_info field, so RemakeInfo answers
// null and callers have to allow for that.
struct EquipmentDesignMakeResponse : EquipmentDesignOffer {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<EquipmentEquipment> inserted_equipment;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, equipment, inserted_equipment, make_result_type, updated_items)

    Ref<EquipmentRemakeInfo> RemakeInfo() const override { return nullptr; }
    void OnAfterDeserialize() override;
};

/// Makes the design on offer. The answer offers the next.
struct EquipmentDesignMakeRequest : ApiRequest<EquipmentDesignMakeResponse> {
    static constexpr std::string_view Path = "/api/equipment/design/make";
    // The master id of the design. The piece has no player_equipment_id before it is made.
    int equipment_id = 0;
    int result_type = 0;
    FIELDS(equipment_id, result_type)
};

/// What making several pieces for remake points answers.
struct EquipmentOrderResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    EquipmentList inserted_equipments;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, inserted_equipments, updated_items)

    void OnAfterDeserialize() override;
};

// Adds nothing to EquipmentOrderResponse, so a change to that hook affects special making as well.
struct EquipmentDesignBulkMakeResponse : EquipmentOrderResponse {};

struct EquipmentDesignBulkMakeRequest : ApiRequest<EquipmentDesignBulkMakeResponse> {
    static constexpr std::string_view Path = "/api/equipment/design/bulk_make";
    /// The player's remake points, as the client knows them.
    Ref<ItemEntity> current_item_info;
    // Starts at 0, so the caller sets it before sending.
    int make_quantity = 0;
    FIELDS(current_item_info, make_quantity)
};

// Overrides no hook, because these pieces are designs to choose from and must not be added to the
// owned ones.
struct EquipmentSpecialDesignResponse : ApiResponse {
    EquipmentList special_equipments;
    FIELDS(special_equipments)
};

struct EquipmentSpecialDesignRequest : ApiRequest<EquipmentSpecialDesignResponse> {
    static constexpr std::string_view Path = "/api/equipment/special_design";
};

struct EquipmentSpecialDesignMakeResponse : EquipmentOrderResponse {};

struct EquipmentSpecialDesignMakeRequest : ApiRequest<EquipmentSpecialDesignMakeResponse> {
    static constexpr std::string_view Path = "/api/equipment/special_design/make";
    // A list, so one request can order several designs. Its element type differs from the
    // EquipmentEquipment pieces that EquipmentSpecialDesignResponse offers, so a choice has to be
    // converted first.
    std::vector<Ref<EquipmentMakeSpecialDesign>> special_equipments;
    FIELDS(special_equipments)
};

// Resembles EquipmentOrderResponse, but the pieces made arrive as `equipments` rather than
// `inserted_equipments`, so it declares its own fields and hook.
struct EquipmentDesignMakeByItemResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    EquipmentList equipments;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, equipments, updated_items)

    void OnAfterDeserialize() override;
};

struct EquipmentDesignMakeByItemRequest : ApiRequest<EquipmentDesignMakeByItemResponse> {
    static constexpr std::string_view Path = "/api/equipment/design/make_by_item";
    // Names an effect rather than a particular item. It travels as a plain int, so the compiler
    // does not check it.
    int consumable_item_effect_type = 0;
    int quantity = 0;
    FIELDS(consumable_item_effect_type, quantity)
};

struct EquipmentFragmentCompositionResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // One piece, not a list, so the hook adds it through the overload of AddToEntity for a single
    // piece.
    Ref<EquipmentEquipment> inserted_equipment;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, inserted_equipment, updated_items)

    void OnAfterDeserialize() override;
};

/// Makes a piece from its fragments.
struct EquipmentFragmentCompositionRequest : ApiRequest<EquipmentFragmentCompositionResponse> {
    static constexpr std::string_view Path = "/api/equipment/fragment/composition";
    int equipment_fragment_id = 0;
    FIELDS(equipment_fragment_id)
};

// Has no field for a piece: the exchange reports changed items and missions alone.
struct EquipmentFragmentChangeResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, updated_items)

    void OnAfterDeserialize() override;
};

/// Exchanges fragments for the item of their group.
struct EquipmentFragmentChangeRequest : ApiRequest<EquipmentFragmentChangeResponse> {
    static constexpr std::string_view Path = "/api/equipment/fragment/change";
    int change_quantity = 0;
    int equipment_fragment_id = 0;
    FIELDS(change_quantity, equipment_fragment_id)
};

} // namespace Orvel
