#pragma once

#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "masterdata/cards/equipment_types.h"
#include "masterdata/units/unit_types.h"
#include "town/member/status/member_status_messages.h"

#include <optional>

namespace Orvel {

class CommonBadge;
class CommonEquipmentThumbnail;
class CommonPushButton;
class TeamUnitEquipment;
class UILocalizationText;
struct EquipmentEquipment;

/// Who may wear what goes into a slot: a weapon or a sub weapon goes by the unit's type, the rest fit anyone.
EquipableUnitType EquipableUnitTypeOf(EquipmentType slot, UnitType unitType);

/// One equipment slot of a unit, which hands its taps on by `OnTapped`.
class EquipmentIcon final : public Component {
public:
    Stream<EquipmentSlotTap> OnTapped() const { return tapped; }
    /// `isOther`: the unit is another player's, so only a filled slot can be tapped.
    void Setup(UnitType unitType, const Ref<EquipmentEquipment>& equipment, bool isBadge, bool isOther);
    void OnClick();

    int PlayerEquipmentId() const;
    bool IsEmpty() const { return !equipment; }
    Orvel::EquipmentType EquipmentType() const { return equipmentType; }
    /// Worked out once after each `Setup`.
    Orvel::EquipableUnitType EquipableUnitType();

    void OnWake() override;

private:
    Orvel::EquipmentType equipmentType = Orvel::EquipmentType::weapon;
    Handle<CommonEquipmentThumbnail> thumbnail;
    Handle<UILocalizationText> levelText;
    Handle<CommonPushButton> button;
    Handle<EngineObject> empty;
    Handle<CommonBadge> badge;
    Handle<EngineObject> lockIcon;
    /// The empty slot's invitation to fill it, which another player's unit does not show.
    OptionalHandle<EngineObject> plusIcon;
    FIELDS(equipmentType, thumbnail, levelText, button, empty, badge, lockIcon, plusIcon)

    UnitType unitType{};
    Ref<EquipmentEquipment> equipment;
    std::optional<Orvel::EquipableUnitType> equiptableUnitType;
    Subject<EquipmentSlotTap> tapped;
};

/// The slots of one unit, drawn on the frames of its unit type, with the buttons that equip it or strip it at once.
class MemberEquipments final : public Component {
public:
    /// The frames drawn behind the slots for one unit type.
    struct IconBase {
        Orvel::UnitType unitType{};
        std::vector<Handle<EngineObject>> baseObjects;
        FIELDS(unitType, baseObjects)

        Orvel::UnitType UnitType() const { return unitType; }
        const std::vector<Handle<EngineObject>>& BaseObjects() const { return baseObjects; }
    };

    /// Another player's unit: only its filled slots can be tapped.
    void Setup(UnitType unitType, const std::vector<Ref<EquipmentEquipment>>& models);
    /// One of the player's own units.
    void Setup(UnitType unitType, const std::vector<Ref<TeamUnitEquipment>>& models);
    void SetupIconBase(UnitType unitType);
    void SetupEquipmentIcon(int index, UnitType unitType, const Ref<EquipmentEquipment>& model, bool isBadge,
                            bool isOther);
    /// Each of its slots that is tapped.
    Stream<EquipmentSlotTap> OnSlotTapped() const;
    /// True for its button that puts the best pieces on, false for the one that takes her unlocked pieces off.
    Stream<bool> OnAutoSetTapped() const { return autoSetTapped; }

    void OnWake() override;

private:
    std::vector<Handle<EquipmentIcon>> equipmentIcons;
    std::vector<IconBase> unitTypeBases;
    /// A screen that cannot equip or strip its unit has neither.
    OptionalHandle<CommonPushButton> autoSetButton;
    OptionalHandle<CommonPushButton> autoDetachButton;
    FIELDS(equipmentIcons, unitTypeBases, autoSetButton, autoDetachButton)

    Subject<bool> autoSetTapped;
};

} // namespace Orvel
