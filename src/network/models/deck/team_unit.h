#pragma once

#include "network/apis/units/deck_elements.h"
#include "network/apis/units/unit_records.h"

namespace Orvel {

enum class EquipableUnitType : int32_t;
enum class EquipmentType : int32_t;
struct EquipmentData;
struct EquipmentEquipment;

/// One equipment slot of a unit.
class TeamUnitEquipment {
public:
    TeamUnitEquipment(Orvel::EquipmentType equipmentType, Orvel::EquipableUnitType equipableUnitType)
        : type(equipmentType), equipableUnitType(equipableUnitType)
    {
    }

    Orvel::EquipmentType EquipmentType() const { return type; }
    Orvel::EquipableUnitType EquipableUnitType() const { return equipableUnitType; }
    const Ref<EquipmentEquipment>& Equipment() const { return equipment; }
    const Row<EquipmentData>& Data() const { return data; }
    int PlayerEquipmentId() const;
    bool IsEmpty() const;

    /// The player has a better piece to spare.
    bool IsBadge() const { return isBadge; }
    void SetBadge(bool value) { isBadge = value; }

    void SetEquipment(Orvel::EquipmentType equipmentType, const Ref<EquipmentEquipment>& piece);
    void RemoveEquipment(Orvel::EquipmentType equipmentType) { SetEquipment(equipmentType, nullptr); }

    /// Whether that piece could go here, and would be better. A locked piece is never the weaker.
    bool IsWeakerThan(Orvel::EquipmentType equipmentType, const EquipmentEquipment& piece) const;

private:
    Orvel::EquipmentType type;
    Orvel::EquipableUnitType equipableUnitType;
    Ref<EquipmentEquipment> equipment;
    Row<EquipmentData> data;
    bool isBadge = false;
};

/// One unit of a deck: its main unit, a member, or an empty position.
class TeamUnit : public IAvatarThumbnailCell {
public:
    static Ref<TeamUnit> CreateMainUnit(int deckNumber);
    static Ref<TeamUnit> CreateMainUnit(const Ref<UnitPlayerMainUnit>& mainUnit);
    static Ref<TeamUnit> CreateSubUnit(int unitId, int deckNumber);
    static Ref<TeamUnit> CreateSubUnit(const Row<SubUnitAvatarData>& subUnitAvatar, int deckNumber);

    int UnitId() const { return unitId; }
    bool IsMainUnit() const { return MainPlayerUnit() != nullptr; }
    bool IsSubUnit() const { return subUnitAvatar != nullptr; }
    bool IsEmpty() const { return !MainPlayerUnit() && !SubUnit(); }

    Ref<UnitPlayerMainUnit> MainPlayerUnit() const;
    /// With the parameters that she has in this deck.
    Ref<UnitPlayerSubUnit> SubPlayerUnit() const;
    Ref<IPlayerUnit> PlayerUnit() const;
    Row<SubUnitData> SubUnit() const;
    int TotalBattlePoint() const;
    Orvel::UnitType UnitType() const;

    const Row<SubUnitAvatarData>& SubUnitAvatar() const { return subUnitAvatar; }
    Row<IAvatar> Avatar() const;
    int AvatarId() const;
    AvatarRarity Rarity() const;
    std::string Name() const;
    bool IsOpen() const;

    /// Empty for the main unit and for a member on the bench.
    const Ref<IDeckUnit>& DeckUnit() const { return deckUnit; }
    Orvel::TeamType TeamType() const;
    int TeamPosition() const { return deckUnit ? deckUnit->TeamPosition() : teamPosition; }
    int SubUnitMemoriaId() const { return deckUnit ? deckUnit->SubUnitMemoriaId() : 0; }

    /// A slot of each type, in the order of the types.
    const std::vector<Ref<TeamUnitEquipment>>& Equipments() const { return equipments; }
    Ref<TeamUnitEquipment> GetEquipment(EquipmentType equipmentType) const;
    void SetEquipment(EquipmentType equipmentType, const Ref<EquipmentEquipment>& equipment);
    void RemoveEquipment(EquipmentType equipmentType) { SetEquipment(equipmentType, nullptr); }

    bool IsBadge() const { return IsEquipmentsBadge() || IsSubUnitMemoriaBadge(); }
    bool IsEquipmentsBadge() const;
    /// Her card can be awakened, or she has none while one is to spare.
    bool IsSubUnitMemoriaBadge() const;
    bool HasUnequippedSubUnitMemoria() const;
    /// A card that is to spare has an exclusive effect for her, while hers has not.
    bool HasOtherRecommendSubUnitMemoria() const;

    void SetMainUnit(const Ref<UnitPlayerMainUnit>& unit);
    /// She keeps her avatar unless that one should stand for her in its place.
    void SetSubUnitAvatar(const Row<SubUnitAvatarData>& avatar);
    void SetDeckUnit(Ref<IDeckUnit> unit, int position);
    void NotifyUpdate(const UnitPlayerMainUnit& updatedUnit);
    void NotifyUpdate(const UnitPlayerSubUnit& updatedUnit);

    int GetUnitId() const override { return UnitId(); }
    AvatarRarity GetRarity() const override { return Rarity(); }
    std::string GetName() const override { return Name(); }
    bool GetIsMainUnit() const override { return IsMainUnit(); }
    int GetAvatarId() const override { return AvatarId(); }
    Orvel::UnitType GetUnitType() const override { return UnitType(); }

private:
    Ref<UnitPlayerSubUnit> FindSubPlayerUnit() const;
    void SetupEquipments();
    EquipableUnitType GetEquipableUnitType(EquipmentType equipmentType) const;

    int deckNumber = DeckConstants::EmptyDeckNumber;
    bool isMainUnit = false;
    /// It follows the record when the centre is changed.
    mutable int unitId = UnitConstants::EmptyUnitId;
    Ref<IDeckUnit> deckUnit;
    /// Counts only while there is no `deckUnit`.
    int teamPosition = 0;
    Row<SubUnitAvatarData> subUnitAvatar;
    std::vector<Ref<TeamUnitEquipment>> equipments;

    mutable Ref<UnitPlayerMainUnit> mainUnit;
    mutable Ref<UnitPlayerSubUnit> subPlayerUnit;
    CachedRow<SubUnitData> subUnit;
};

} // namespace Orvel
