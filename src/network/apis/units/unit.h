/*
 * Declares the requests of the unit API, each with its path, its fields and the response type that
 * answers it. A response applies itself: its OnAfterDeserialize writes the records into the
 * entities, so a caller needs to read only what it wants to show. The two ways to a new avatar
 * share OpenUnitAvatarResponse, which holds their common fields and implements the interface for
 * the view. Single records held by Ref are mostly used there without a null check, so the answer
 * has to carry them.
 */
#pragma once

#include "network/api.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/player/appearance_records.h"
#include "network/apis/player/item_records.h"
#include "network/apis/player/profile_records.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/shop/limited_shop_records.h"
#include "network/apis/units/all_unit_deck_records.h"
#include "network/apis/units/skill_records.h"
#include "network/apis/units/sub_unit_mission_records.h"

namespace Orvel {

// Main units are stored first, then sub-units, then skills.
struct UnitListResponse : ApiResponse {
    // Comes without a type skill level, so the update keeps the count of added levels that
    // SkillEntity has.
    std::vector<Ref<BattleSkillLevelInfo>> all_battle_skill_in_main_unit;
    std::vector<Ref<UnitPlayerMainUnit>> main_units;
    std::vector<Ref<UnitPlayerSubUnit>> sub_units;
    FIELDS(all_battle_skill_in_main_unit, main_units, sub_units)

    void OnAfterDeserialize() override;
};

// Has no fields, so the path is all that tells it apart from other requests.
struct UnitListRequest : ApiRequest<UnitListResponse> {
    static constexpr std::string_view Path = "/api/unit/list";
};

struct UnitAvatarListResponse : ApiResponse {
    // The full list: the avatar entity is built anew from it, so an avatar left out here is not in
    // the new entity.
    std::vector<Ref<UnitPlayerAvatar>> player_avatars;
    FIELDS(player_avatars)

    void OnAfterDeserialize() override;
};

struct UnitAvatarListRequest : ApiRequest<UnitAvatarListResponse> {
    static constexpr std::string_view Path = "/api/unit/avatar/list";
};

/// What the view that presents a new avatar reads.
class IOpenUnitAvatarResponse {
public:
    // Lets a response be destroyed through this interface.
    virtual ~IOpenUnitAvatarResponse() = default;
    // The lists come as references into the response, so a view must keep the response for as long
    // as it reads them.
    virtual const std::vector<Ref<CostumeConvertedCostume>>& ConvertedCostumes() const = 0;
    virtual const std::vector<Ref<ItemConvertedItem>>& ConvertedItems() const = 0;
    virtual const std::vector<int>& OpenedHairIds() const = 0;
    // Returned as a Ref by value, so it does not depend on the response staying alive, as the
    // lists do.
    virtual Ref<UnitPlayerAvatar> PlayerAvatar() const = 0;
    virtual const std::vector<Ref<CostumePlayerCostume>>& PlayerCostumes() const = 0;
    virtual const std::vector<Ref<ItemUpdatedItem>>& UpdatedItems() const = 0;
    virtual Ref<UnitPlayerSubUnit> UpdatedUnit() const = 0;
    /// The member herself is new to the player.
    virtual bool IsFirstGetAvatar() const = 0;
    // ApplyUnlocks has stored these groups by the time OnAfterDeserialize returns; the view only
    // shows them.
    virtual const std::vector<Ref<SpecialMemberShopOpenSpecialMemberShopGroup>>&
    OpenSpecialMemberShopGroups() const = 0;
};

/// What comes with any new avatar.
struct OpenUnitAvatarResponse : ApiResponse, IOpenUnitAvatarResponse {
    // Not part of the interface. Each derived response hands them over in its own place among the
    // steps.
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // Neither derived response stores the converted costumes or items; they are there for the view
    // to read.
    std::vector<Ref<CostumeConvertedCostume>> converted_costumes;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    std::vector<Ref<SpecialMemberShopOpenSpecialMemberShopGroup>> open_special_member_shop_groups;
    // Added to the player's hair together with player_costumes, before the units are updated.
    std::vector<int> opened_hair_ids;
    // Both derived responses use it without a check, so it has to be in the answer.
    Ref<UnitPlayerAvatar> player_avatar;
    std::vector<Ref<CostumePlayerCostume>> player_costumes;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    // Must be present as well: it is stored first and then goes out with the message of
    // ApplyUnlocks.
    Ref<UnitPlayerSubUnit> updated_unit;
    // Derived responses extend this list through FIELDS_WITH_BASE. A field that is added to this
    // struct has to be named here too.
    FIELDS(achieved_missions, converted_costumes, converted_items, open_special_member_shop_groups, opened_hair_ids,
           player_avatar, player_costumes, updated_items, updated_unit)

    const std::vector<Ref<CostumeConvertedCostume>>& ConvertedCostumes() const override { return converted_costumes; }
    const std::vector<Ref<ItemConvertedItem>>& ConvertedItems() const override { return converted_items; }
    const std::vector<int>& OpenedHairIds() const override { return opened_hair_ids; }
    Ref<UnitPlayerAvatar> PlayerAvatar() const override { return player_avatar; }
    const std::vector<Ref<CostumePlayerCostume>>& PlayerCostumes() const override { return player_costumes; }
    const std::vector<Ref<ItemUpdatedItem>>& UpdatedItems() const override { return updated_items; }
    Ref<UnitPlayerSubUnit> UpdatedUnit() const override { return updated_unit; }
    const std::vector<Ref<SpecialMemberShopOpenSpecialMemberShopGroup>>& OpenSpecialMemberShopGroups() const override
    {
        return open_special_member_shop_groups;
    }

protected:
    /// Opens the avatar's shops, marks her style as new, and has the arcana that need her looked at again.
    void ApplyUnlocks() const;
};

// The member is known already, so besides her new state only main units are added to the common
// fields.
struct UnitAvatarUpgradeResponse : OpenUnitAvatarResponse {
    std::vector<Ref<UnitPlayerMainUnit>> updated_main_units;
    FIELDS_WITH_BASE(OpenUnitAvatarResponse, updated_main_units)

    void OnAfterDeserialize() override;
    // Fixed by the type of the response, not read from the answer: an upgrade needs a member whom
    // the player has.
    bool IsFirstGetAvatar() const override { return false; }
};

/// Opens a later avatar of a member whom the player has.
struct UnitAvatarUpgradeRequest : ApiRequest<UnitAvatarUpgradeResponse> {
    static constexpr std::string_view Path = "/api/unit/avatar/upgrade";
    // Names the avatar to open; unit_id names the member it belongs to.
    int avatar_id = 0;
    int unit_id = 0;
    FIELDS(avatar_id, unit_id)
};

// Stores the new member before her missions and the unlocks, and publishes UnitOpenedMessage after
// them.
struct UnitOpenUnitResponse : OpenUnitAvatarResponse {
    std::vector<Ref<SubUnitMissionListEntity>> sub_unit_missions;
    FIELDS_WITH_BASE(OpenUnitAvatarResponse, sub_unit_missions)

    void OnAfterDeserialize() override;
    bool IsFirstGetAvatar() const override { return true; }
};

struct UnitOpenUnitRequest : ApiRequest<UnitOpenUnitResponse> {
    static constexpr std::string_view Path = "/api/unit/open/unit";
    // Enough by itself: unlike an upgrade, no avatar is chosen.
    int unit_id = 0;
    FIELDS(unit_id)
};

// Works on a character, so units of both kinds may come back in one answer, and both lists are
// stored before the rank.
struct UnitCharacterRankUnlockResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    int center_photo_id = 0;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    std::vector<Ref<UnitPlayerMainUnit>> main_units;
    // A single costume, where the avatar responses have a list. It goes straight to the costume
    // entity.
    Ref<CostumePlayerCostume> player_costume;
    /// Not applied.
    std::vector<Ref<DeckPlayerDeck>> player_decks;
    std::vector<Ref<UnitPlayerSubUnit>> sub_units;
    /// Not applied.
    std::vector<int> updated_arcanum_ids;
    // Kept in ArchiveEntity, not with the units.
    Ref<CharacterPlayerCharacterRank> updated_character_rank;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, center_photo_id, converted_items, main_units, player_costume, player_decks, sub_units,
           updated_arcanum_ids, updated_character_rank, updated_items)

    void OnAfterDeserialize() override;
};

struct UnitCharacterRankUnlockRequest : ApiRequest<UnitCharacterRankUnlockResponse> {
    static constexpr std::string_view Path = "/api/unit/character_rank/unlock";
    // A character id, not a unit id as in the other requests here that name a target.
    int character_id = 0;
    FIELDS(character_id)
};

// Stores the mission, then the equipment, then the wearers, and publishes once at the end.
struct UnitEquipmentOverwriteResponse : ApiResponse {
    Ref<SubUnitMissionListEntity> sub_unit_mission;
    // May hold several pieces, since one overwrite can change a whole set.
    // UnitEquipmentSetResponse has exactly two.
    std::vector<Ref<EquipmentEquipment>> updated_equipments;
    std::vector<Ref<UnitPlayerMainUnit>> updated_main_units;
    // Stored along with the main units, whichever kind the request was for.
    Ref<UnitPlayerSubUnit> updated_sub_unit;
    FIELDS(sub_unit_mission, updated_equipments, updated_main_units, updated_sub_unit)

    void OnAfterDeserialize() override;
};

/// Equips a unit automatically, or takes off all that is not locked.
struct UnitEquipmentOverwriteRequest : ApiRequest<UnitEquipmentOverwriteResponse> {
    static constexpr std::string_view Path = "/api/unit/equipment/overwrite";
    // Selects between the main unit and the sub-unit that unit_id can stand for.
    bool is_main_unit = false;
    std::vector<int> player_equipment_ids;
    int unit_id = 0;
    FIELDS(is_main_unit, player_equipment_ids, unit_id)
};

// Both pieces are stored in the same way, the source before the destination.
struct UnitEquipmentSetResponse : ApiResponse {
    // Where there is no piece, an empty record is expected and not null, since IsDestEmpty asks
    // the record itself.
    Ref<EquipmentEquipment> dest_updated_equipment;
    Ref<EquipmentEquipment> source_updated_equipment;
    Ref<SubUnitMissionListEntity> sub_unit_mission;
    std::vector<Ref<UnitPlayerMainUnit>> updated_main_units;
    Ref<UnitPlayerSubUnit> updated_sub_unit;
    FIELDS(dest_updated_equipment, source_updated_equipment, sub_unit_mission, updated_main_units, updated_sub_unit)

    void OnAfterDeserialize() override;
    // Valid only once the response has been read, as the Ref is null before that.
    bool IsSourceEmpty() const { return source_updated_equipment->IsEmpty(); }
    bool IsDestEmpty() const { return dest_updated_equipment->IsEmpty(); }
};

struct UnitEquipmentSetRequest : ApiRequest<UnitEquipmentSetResponse> {
    static constexpr std::string_view Path = "/api/unit/equipment/set";
    /// The piece to put on, or 0 for none.
    int dest_player_equipment_id = 0;
    bool is_inheritance = false;
    bool is_main_unit = false;
    /// The piece to take off.
    int source_player_equipment_id = 0;
    int unit_id = 0;
    FIELDS(dest_player_equipment_id, is_inheritance, is_main_unit, source_player_equipment_id, unit_id)
};

// One item of the price, named by type and id together. The type is a plain number here, not an
// ItemType.
struct UnitChangeMainUnitItemInfo {
    int item_id = 0;
    int item_type = 0;
    int quantity = 0;
    FIELDS(item_id, item_type, quantity)
};

struct UnitStoredByTypeMainUnitSkill {
    // An int here, while BattleSkillLevelInfo has 64 bits for the same kind of id. Widen this one
    // to compare them.
    int battle_skill_id = 0;
    int level = 0;
    FIELDS(battle_skill_id, level)
};

/// What a restore of the centre's skills would give back.
struct UnitRestoreMainUnitSkillInfo {
    std::vector<Ref<ItemEntity>> restore_item_info;
    std::vector<Ref<UnitStoredByTypeMainUnitSkill>> restore_skill_info;
    FIELDS(restore_item_info, restore_skill_info)
};

// The broadest answer: it reaches styles, units, equipment, items, missions, skills, profile and
// decks. The decks go in before the centre's style is updated, and the messages come last.
struct UnitMainunitChangeResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<BattleSkillLevelInfo>> all_battle_skill_in_main_unit;
    /// 0 when no avatar has opened.
    int changed_main_unit_avatar_id = 0;
    bool is_main_unit_avatar_new_open = false;
    // Applied after updated_equipments, so that the pieces are there before their locks.
    std::vector<int> locked_player_equipment_ids;
    // Goes to SkillEntity in one call with all_battle_skill_in_main_unit.
    int main_unit_type_skill_level = 0;
    std::vector<int> opened_hair_ids;
    // Stored after player_decks.
    std::vector<Ref<DeckAllUnitDeckPlayerDeckInfo>> player_all_unit_decks;
    std::vector<Ref<CostumePlayerCostume>> player_costumes;
    std::vector<Ref<DeckPlayerDeck>> player_decks;
    std::vector<Ref<PlayerProfileUpdateParam>> profile_update_params;
    Ref<UnitRestoreMainUnitSkillInfo> restore_main_unit_skill_info;
    std::vector<Ref<EquipmentEquipment>> updated_equipments;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    // Also searched for the deck's centre, whose character supplies the costume and hair for the
    // style update.
    std::vector<Ref<UnitPlayerMainUnit>> updated_main_units;
    FIELDS(achieved_missions, all_battle_skill_in_main_unit, changed_main_unit_avatar_id, is_main_unit_avatar_new_open,
           locked_player_equipment_ids, main_unit_type_skill_level, opened_hair_ids, player_all_unit_decks,
           player_costumes, player_decks, profile_update_params, restore_main_unit_skill_info, updated_equipments,
           updated_items, updated_main_units)

    void OnAfterDeserialize() override;
};

struct UnitMainunitChangeRequest : ApiRequest<UnitMainunitChangeResponse> {
    static constexpr std::string_view Path = "/api/unit/mainunit/change";
    /// What the player holds of the item that pays.
    std::vector<Ref<ItemEntity>> current_item_info;
    /// What the change costs.
    std::vector<Ref<UnitChangeMainUnitItemInfo>> item_info;
    int unit_id = 0;
    FIELDS(current_item_info, item_info, unit_id)
};

// Its skill and deck fields match those of the main unit change and are applied in the same order.
// It has no units, as only UpdatedUnitMessage tells listeners to read again.
struct UnitMainunitRestoreSkillResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<BattleSkillLevelInfo>> all_battle_skill_in_main_unit;
    int main_unit_type_skill_level = 0;
    std::vector<Ref<DeckAllUnitDeckPlayerDeckInfo>> player_all_unit_decks;
    std::vector<Ref<DeckPlayerDeck>> player_decks;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, all_battle_skill_in_main_unit, main_unit_type_skill_level, player_all_unit_decks,
           player_decks, updated_items)

    void OnAfterDeserialize() override;
};

struct UnitMainunitRestoreSkillRequest : ApiRequest<UnitMainunitRestoreSkillResponse> {
    static constexpr std::string_view Path = "/api/unit/mainunit/restore_skill";
    /// What the player holds of each item that is given back.
    std::vector<Ref<ItemEntity>> current_item_info;
    FIELDS(current_item_info)
};

// Repeats the four fields of the request, so the new style can be stored without looking back at
// what was asked.
struct UnitStyleChangeResponse : ApiResponse {
    int costume_id = 0;
    int hair_id = 0;
    // Passed on with unit_id, because the id alone does not say which kind of unit wears the
    // style.
    bool is_main_unit = false;
    int unit_id = 0;
    FIELDS(costume_id, hair_id, is_main_unit, unit_id)

    void OnAfterDeserialize() override;
};

struct UnitStyleChangeRequest : ApiRequest<UnitStyleChangeResponse> {
    static constexpr std::string_view Path = "/api/unit/style/change";
    // Costume and hair travel together, so to change one, send the current id of the other.
    int costume_id = 0;
    int hair_id = 0;
    bool is_main_unit = false;
    int unit_id = 0;
    FIELDS(costume_id, hair_id, is_main_unit, unit_id)
};

} // namespace Orvel
