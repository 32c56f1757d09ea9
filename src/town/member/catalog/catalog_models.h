#pragma once

#include "masterdata/cards/equipment_types.h"
#include "masterdata/table.h"
#include "masterdata/units/unit_types.h"

#include <string>
#include <vector>

namespace Orvel {

class IPlayerUnit;
struct CharacterData;
struct EquipmentData;
struct EquipmentSetData;
struct SubUnitAvatarData;
struct SubUnitData;

namespace Catalog {

/// The grades that the set tab's side menu offers; every grade below R counts as `All`.
NAMED_ENUM(EquipmentSetGradeType, R = 0, Sr, Ssr, Ur, All);

/// The conversions that the catalogue's models group and filter by.
struct Constants {
    static EquipmentSetGradeType ConvertToSideMenuType(EquipmentGradeType gradeType);
    /// A piece that anyone may wear counts as agility's.
    static UnitType ConvertToUnitType(EquipableUnitType equipableUnitType);
};

/// One piece, with the grade of its set and its first level.
class CatalogEquipmentDataModel {
public:
    /// A missing set or level row is logged, and leaves what comes after it unset.
    explicit CatalogEquipmentDataModel(Row<EquipmentData> equipment);

    const Row<EquipmentData>& Equipment() const { return equipment; }
    Orvel::EquipmentGradeType EquipmentGradeType() const { return equipmentGradeType; }
    Catalog::EquipmentSetGradeType EquipmentSetGradeType() const
    {
        return Constants::ConvertToSideMenuType(equipmentGradeType);
    }
    int EquipmentLevel() const { return equipmentLevel; }
    bool HasPersonalStatus() const { return hasPersonalStatus; }
    int LevelId() const { return levelId; }

private:
    Row<EquipmentData> equipment;
    Orvel::EquipmentGradeType equipmentGradeType{};
    int equipmentLevel = 0;
    bool hasPersonalStatus = false;
    int levelId = 0;
};

/// One set on the set tab, its pieces by slot and then by who may wear them. It is never made without pieces.
class EquipmentSetsModel {
public:
    EquipmentSetsModel(const Rows<EquipmentData>& equipments, int setId);

    int EquipmentSetId = 0;
    const std::vector<CatalogEquipmentDataModel>& Equipments() const { return equipments; }
    Catalog::EquipmentSetGradeType EquipmentSetGradeType() const { return equipments.front().EquipmentSetGradeType(); }
    int EquipmentSetLevel() const { return equipments.front().EquipmentLevel(); }
    std::string EquipmentSetName() const;

private:
    std::vector<CatalogEquipmentDataModel> equipments;
    Row<EquipmentSetData> equipmentSetData;
};

/// The personal pieces of one unit: of the player's centre for one unit type, or of one member. It is never made
/// without pieces.
class PersonalEquipmentsModel {
public:
    /// A member's group takes her unit type in place of `unitType`.
    PersonalEquipmentsModel(const Rows<EquipmentData>& equipments, int unitId, bool isMainUnit, UnitType unitType);

    Orvel::UnitType UnitType{};
    bool IsMainUnit = false;

    const std::vector<CatalogEquipmentDataModel>& Equipments() const { return equipments; }
    Orvel::EquipableUnitType EquipableUnitType() const;
    int EquipmentSetId() const;
    /// The member's own, when she is owned.
    Ref<IPlayerUnit> Avatar() const;
    const Row<Orvel::SubUnitAvatarData>& SubUnitAvatarData() const { return subUnitAvatar; }
    std::string UnitName() const;
    int CharacterId() const;
    /// Empty for the centre.
    std::string CharacterPhonetic() const;

private:
    std::vector<CatalogEquipmentDataModel> equipments;
    Row<SubUnitData> subUnit;
    int unitId = 0;
    Row<CharacterData> character;
    Row<Orvel::SubUnitAvatarData> subUnitAvatar;
};

/// The most pieces that one personal group lists.
inline constexpr int MaxEquipmentCellCount = 5;

/// The pieces that some exclusive effect belongs to, in table order.
Rows<EquipmentData> PersonalPieces(const Rows<EquipmentData>& equipments);
/// The centre's groups, one for each unit type that has pieces, then one for each member that the player may browse,
/// whose avatar has started and who has pieces.
std::vector<PersonalEquipmentsModel> BuildPersonalGroups(const Rows<EquipmentData>& personalPieces);
/// The centre's first, then by the member's reading, then by unit type. `all` keeps every group.
std::vector<PersonalEquipmentsModel> FilterPersonalGroups(const std::vector<PersonalEquipmentsModel>& groups,
                                                          EquipableUnitType filter);

/// A group for each set, in table order, of the pieces that no exclusive effect belongs to.
std::vector<EquipmentSetsModel> BuildEquipmentSets(const Rows<EquipmentData>& equipments);
/// The highest grade first, keeping table order within one. `All` keeps every set.
std::vector<EquipmentSetsModel> FilterEquipmentSets(const std::vector<EquipmentSetsModel>& sets,
                                                    EquipmentSetGradeType filter);

/// Of a set cell that lays `count` icons out `columns` to a row.
float SetCellHeight(int count, int columns, float iconHeight, float spacing, float padding);

} // namespace Catalog
} // namespace Orvel
