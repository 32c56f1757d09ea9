/*
 * Defines the calls that list, lock and change pieces of equipment, and the one that enlarges the
 * inventory. A request names pieces by their player equipment id, and the answer brings back what
 * has changed: pieces, items, units and missions. Each response with data puts it into the stored
 * entities in `OnAfterDeserialize`, so a caller needs the response itself only for what it wants
 * to show.
 */
#pragma once

#include "network/api.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/player/item_records.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/units/unit_records.h"

namespace Orvel {

/// A normal customisation is paid in money and locks no line; a high one is paid in coin and locks at least one.
NAMED_ENUM(EquipmentCustomizeType, normal_grade = 1, high_grade);

// Replaces the stored inventory as a whole, so an empty list leaves the player with no pieces.
struct EquipmentListResponse : ApiResponse {
    EquipmentList equipments;
    FIELDS(equipments)

    void OnAfterDeserialize() override;
};

// Takes no filter or page; the answer is treated as everything the player owns.
struct EquipmentListRequest : ApiRequest<EquipmentListResponse> {
    static constexpr std::string_view Path = "/api/equipment/list";
};

struct EquipmentChangeLockResponse : ApiResponse {
    // The state to store for the piece, taken from the answer and not from what was asked for.
    bool is_lock = false;
    int player_equipment_id = 0;
    FIELDS(is_lock, player_equipment_id)

    void OnAfterDeserialize() override;
};

struct EquipmentChangeLockRequest : ApiRequest<EquipmentChangeLockResponse> {
    static constexpr std::string_view Path = "/api/equipment/change_lock";
    // The state that is wanted, not a toggle: sending true twice leaves the piece locked.
    bool is_lock = false;
    int player_equipment_id = 0;
    FIELDS(is_lock, player_equipment_id)
};

struct EquipmentCountResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // Handed to the entity together with `max_equipment_count`, so that the limit and its
    // extension change in one step.
    int add_equipment_count = 0;
    int max_equipment_count = 0;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, add_equipment_count, max_equipment_count, updated_items)

    void OnAfterDeserialize() override;
};

/// Enlarges the inventory.
struct EquipmentCountRequest : ApiRequest<EquipmentCountResponse> {
    static constexpr std::string_view Path = "/api/equipment/count";
    /// The extensions to buy.
    int additional_max_equipment_count = 0;
    /// The price that was shown for them.
    int consume_coin_count = 0;
    /// The extensions bought before.
    int current_add_max_equipment_count = 0;
    // The count bought before and the price shown go along with the order, so the request states
    // what the player saw when agreeing to it. Read all of them at the same moment.
    FIELDS(additional_max_equipment_count, consume_coin_count, current_add_max_equipment_count)
};

/// What enhancing and evolving a piece both answer.
struct EquipmentGrowthResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<EquipmentEquipment> equipment;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    // Units whose parameters changed with the piece. They come ready from the server, and nothing
    // is worked out again here.
    std::vector<Ref<UnitPlayerMainUnit>> updated_main_units;
    Ref<UnitPlayerSubUnit> updated_sub_unit;
    FIELDS(achieved_missions, equipment, updated_items, updated_main_units, updated_sub_unit)

    void OnAfterDeserialize() override;

protected:
    /// What the piece's update message says changed it.
    virtual EquipmentUpdateCause Cause() const { return EquipmentUpdateCause::Other; }
};

// Keeps the inherited `Cause`, so a listener sees enhancing as `Other`.
struct EquipmentEnhanceResponse : EquipmentGrowthResponse {};

struct EquipmentEnhanceRequest : ApiRequest<EquipmentEnhanceResponse> {
    static constexpr std::string_view Path = "/api/equipment/enhance";
    int enhance_count = 0;
    /// The grow level afterwards.
    int enhanced_level = 0;
    int player_equipment_id = 0;
    /// Stones, crystals and money in that order, each only if some is needed.
    std::vector<Ref<ItemEntity>> use_items;
    FIELDS(enhance_count, enhanced_level, player_equipment_id, use_items)
};

// Differs from enhancing only in the cause, which lets a listener to the piece's update message
// tell an evolution from other changes.
struct EquipmentEvolutionResponse : EquipmentGrowthResponse {
protected:
    EquipmentUpdateCause Cause() const override { return EquipmentUpdateCause::Evolution; }
};

struct EquipmentEvolutionRequest : ApiRequest<EquipmentEvolutionResponse> {
    static constexpr std::string_view Path = "/api/equipment/evolution";
    // The id of the level's record, not the level as a number, so it can't be had by adding one to
    // the current level.
    int destination_equipment_level_id = 0;
    int player_equipment_id = 0;
    std::vector<Ref<ItemEntity>> use_items;
    FIELDS(destination_equipment_level_id, player_equipment_id, use_items)
};

// Has the same five fields as `EquipmentGrowthResponse` but isn't derived from it, since its units
// must be stored without the parameter box. A field added to one isn't added to the other.
struct EquipmentCustomizeResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<EquipmentEquipment> equipment;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    std::vector<Ref<UnitPlayerMainUnit>> updated_main_units;
    // When no sub unit has changed, this has to be a unit with the empty id and not a null
    // reference, because the handler reads its id.
    Ref<UnitPlayerSubUnit> updated_sub_unit;
    FIELDS(achieved_missions, equipment, updated_items, updated_main_units, updated_sub_unit)

    void OnAfterDeserialize() override;
};

/// Rolls the added lines of a piece again.
struct EquipmentCustomizeRequest : ApiRequest<EquipmentCustomizeResponse> {
    static constexpr std::string_view Path = "/api/equipment/customize";
    /// An `EquipmentCustomizeType`.
    int customize_type = 0;
    /// The `EquipmentAttributeType` of each line to keep.
    std::vector<int> locked_attributes;
    int player_equipment_id = 0;
    // `customize_type` goes out as a number, 1 for `normal_grade` and 2 for `high_grade`. It
    // starts at 0, which is neither, so it has to be set. It must also agree with
    // `locked_attributes`: a normal one leaves that list empty, a high one has at least one entry.
    FIELDS(customize_type, locked_attributes, player_equipment_id)
};

// Brings back both pieces, as the one that gives changes too. There are no updated items, so the
// handler leaves the stored items alone.
struct EquipmentInheritanceResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<EquipmentEquipment> dest_updated_equipment;
    Ref<EquipmentEquipment> source_updated_equipment;
    std::vector<Ref<UnitPlayerMainUnit>> updated_main_units;
    Ref<UnitPlayerSubUnit> updated_sub_unit;
    FIELDS(achieved_missions, dest_updated_equipment, source_updated_equipment, updated_main_units, updated_sub_unit)

    bool IsSourceEmpty() const { return source_updated_equipment->IsEmpty(); }
    // Like `IsSourceEmpty`, needs its piece to be set; an empty piece is a record that says so,
    // not a null reference.
    bool IsDestEmpty() const { return dest_updated_equipment->IsEmpty(); }
    void OnAfterDeserialize() override;
};

/// Moves the enhancement and the auras of one piece to another.
struct EquipmentInheritanceRequest : ApiRequest<EquipmentInheritanceResponse> {
    static constexpr std::string_view Path = "/api/equipment/inheritance";
    int dest_player_equipment_id = 0;
    int source_player_equipment_id = 0;
    // The direction matters: swapping the two ids would move the growth the other way.
    FIELDS(dest_player_equipment_id, source_player_equipment_id)
};

struct EquipmentAuraAbsorptionResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // Pieces that are gone after the absorption. They are taken out of the stored inventory by id,
    // as no record of them comes back.
    std::vector<int> deleted_player_equipment_ids;
    // For the caller to show; the handler doesn't store it.
    bool is_aura_level_up = false;
    // A list, although the request has one target, so a caller that wants the target has to look
    // for it by id.
    EquipmentList updated_equipments;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    std::vector<Ref<UnitPlayerMainUnit>> updated_main_units;
    Ref<UnitPlayerSubUnit> updated_sub_unit;
    FIELDS(achieved_missions, deleted_player_equipment_ids, is_aura_level_up, updated_equipments, updated_items,
           updated_main_units, updated_sub_unit)

    void OnAfterDeserialize() override;
};

/// Spends items and other pieces on the target's aura.
struct EquipmentAuraAbsorptionRequest : ApiRequest<EquipmentAuraAbsorptionResponse> {
    static constexpr std::string_view Path = "/api/equipment/aura/absorption";
    std::vector<int> item_ids;
    // The pieces to use up, as against `target_player_equipment_id`, which gains from them and
    // shouldn't be among them.
    std::vector<int> player_equipment_ids;
    int target_player_equipment_id = 0;
    FIELDS(item_ids, player_equipment_ids, target_player_equipment_id)
};

// Unlike the absorption's answer, has no list of deleted pieces; whatever has changed comes back
// in `updated_equipments`.
struct EquipmentAuraUnionResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    EquipmentList updated_equipments;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    std::vector<Ref<UnitPlayerMainUnit>> updated_main_units;
    Ref<UnitPlayerSubUnit> updated_sub_unit;
    FIELDS(achieved_missions, updated_equipments, updated_items, updated_main_units, updated_sub_unit)

    void OnAfterDeserialize() override;
};

/// Gives a piece with one aura the other aura of a piece of its kind.
struct EquipmentAuraUnionRequest : ApiRequest<EquipmentAuraUnionResponse> {
    static constexpr std::string_view Path = "/api/equipment/aura/union";
    // The base and the material have separate roles, so the two ids aren't interchangeable.
    int base_player_equipment_id = 0;
    int material_player_equipment_id = 0;
    FIELDS(base_player_equipment_id, material_player_equipment_id)
};

} // namespace Orvel
