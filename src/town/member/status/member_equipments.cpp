/*
 * Shows the equipment of one unit, slot by slot, and reports taps on it. The container matches
 * each icon's slot type with a piece from the models and hands it over, with null for an empty
 * slot. Each icon draws its piece and publishes a tap with the piece, its slot and who may wear
 * it. The container merges those taps into one stream and has a second one for the equip and strip
 * buttons.
 */
#include "town/member/status/member_equipments.h"

#include "base/containers/collections.h"
#include "common/thumbnails/equipment_thumbnail.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_badge.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/merge_each.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/equipment.h"
#include "network/apis/cards/equipment_records.h"
#include "network/models/deck/team_unit.h"
#include "town/member/status/member_status_messages.h"
#include "town/member/top/member_top_messages.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

REGISTER_COMPONENT(EquipmentIcon);
REGISTER_COMPONENT(MemberEquipments);

EquipableUnitType EquipableUnitTypeOf(EquipmentType slot, UnitType unitType)
{
    const bool isWeapon = slot == EquipmentType::weapon || slot == EquipmentType::sub_weapon;
    // The cast relies on both enums giving a unit type the same value, so a change to one must be
    // made in the other.
    return isWeapon ? static_cast<EquipableUnitType>(unitType) : EquipableUnitType::all;
}

void EquipmentIcon::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { OnClick(); });
}

void EquipmentIcon::Setup(UnitType owner, const Ref<EquipmentEquipment>& piece, bool isBadge, bool isOther)
{
    equipment = piece;
    unitType = owner;
    // The cached value depends on the unit type set above, so it must be dropped here or taps
    // would report the previous unit's.
    equiptableUnitType.reset();
    const bool hasPiece = static_cast<bool>(equipment);
    empty->SetActive(!hasPiece);
    thumbnail->SetActive(hasPiece);
    levelText->SetActive(hasPiece);
    badge->SetActive(isBadge);
    lockIcon->SetActive(hasPiece && equipment->IsLocked);
    // An empty slot of the player's own unit can be tapped, but not one of another player's.
    button->SetInteractable(hasPiece || !isOther);
    if (plusIcon)
        plusIcon->SetActive(!isOther);
    // Everything below reads the piece, which is null for an empty slot.
    if (!hasPiece)
        return;
    thumbnail->Set(*equipment);
    levelText->Format(equipment->Level());
}

int EquipmentIcon::PlayerEquipmentId() const
{
    return equipment ? equipment->player_equipment_id : EquipmentConstants::EmptyEquipmentPlayerId;
}

EquipableUnitType EquipmentIcon::EquipableUnitType()
{
    if (!equiptableUnitType)
        equiptableUnitType = EquipableUnitTypeOf(equipmentType, unitType);
    return *equiptableUnitType;
}

void EquipmentIcon::OnClick()
{
    // The piece is null when an empty slot is tapped, and the id is then the empty constant.
    tapped.Publish(EquipmentSlotTap{equipment, EquipableUnitType(), equipmentType, PlayerEquipmentId()});
}

Stream<EquipmentSlotTap> MemberEquipments::OnSlotTapped() const
{
    return Streams::MergeEach<EquipmentSlotTap>(equipmentIcons, [](const auto& icon) { return icon->OnTapped(); });
}

void MemberEquipments::OnWake()
{
    if (autoSetButton)
        autoSetButton->OnClickUp().Subscribe(this, [this] { autoSetTapped.Publish(true); });
    if (autoDetachButton)
        autoDetachButton->OnClickUp().Subscribe(this, [this] { autoSetTapped.Publish(false); });
}

void MemberEquipments::Setup(UnitType unitType, const std::vector<Ref<EquipmentEquipment>>& models)
{
    SetupIconBase(unitType);
    // Goes over the icons, not the models, so a slot without a piece is cleared. If two pieces
    // share a slot type, the first one is shown.
    for (int i = 0; i < Count(equipmentIcons); ++i) {
        const auto slot = equipmentIcons[i]->EquipmentType();
        const auto model = FirstOrDefault(models, [&](const Ref<EquipmentEquipment>& piece) {
            return piece->EquipmentData()->EquipmentType == slot;
        });
        SetupEquipmentIcon(i, unitType, model, false, true);
    }
}

void MemberEquipments::Setup(UnitType unitType, const std::vector<Ref<TeamUnitEquipment>>& models)
{
    SetupIconBase(unitType);
    for (int i = 0; i < Count(equipmentIcons); ++i) {
        const auto slot = equipmentIcons[i]->EquipmentType();
        const auto model =
            FirstOrDefault(models, [&](const Ref<TeamUnitEquipment>& entry) { return entry->EquipmentType() == slot; });
        // The badge comes from the team entry, not from the piece, so a slot with an entry but no
        // piece can still show one.
        SetupEquipmentIcon(i, unitType, model ? model->Equipment() : nullptr, model && model->IsBadge(), false);
    }
}

void MemberEquipments::SetupIconBase(UnitType unitType)
{
    // Frames of other unit types are switched off in the same pass. A type without an entry shows
    // none.
    for (const auto& base : unitTypeBases)
        for (const auto& object : base.baseObjects)
            object->SetActive(base.unitType == unitType);
}

void MemberEquipments::SetupEquipmentIcon(int index, UnitType unitType, const Ref<EquipmentEquipment>& model,
                                          bool isBadge, bool isOther)
{
    At(equipmentIcons, index)->Setup(unitType, model, isBadge, isOther);
}

} // namespace Orvel
