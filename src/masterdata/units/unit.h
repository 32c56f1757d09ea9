#pragma once

#include "masterdata/item_type.h"
#include "masterdata/units/unit_interfaces.h"

namespace Orvel {

struct MainUnitTypeSkillData;

/// A member as the centre of a deck.
struct MainUnitData : MasterRow, IUnit {
    static constexpr std::string_view TableName = "xls:///unit/unit.xlsx#メインユニット";
    int Id = 0;
    int CharacterId = 0;
    Orvel::UnitType UnitType{};
    FIELDS(Id, CharacterId, UnitType)

    Row<CharacterData> Character() const;
    Row<MainUnitTypeSkillData> UnitTypeSkill() const;

    Orvel::UnitType GetUnitType() const override { return UnitType; }
    Row<CharacterData> GetCharacter() const override { return Character(); }

private:
    CachedRow<CharacterData> character;
    CachedRow<MainUnitTypeSkillData> unitTypeSkill;
};

/// The avatar that shows a main unit.
struct MainUnitGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///unit/unit.xlsx#メインユニットグループ";
    int Id = 0;
    int MainUnitId = 0;
    int MainUnitAvatarId = 0;
    FIELDS(Id, MainUnitId, MainUnitAvatarId)
};

/// One way to pay for a change of centre.
struct MainUnitChangeResourceData : MasterRow {
    static constexpr std::string_view TableName = "xls:///unit/unit.xlsx#メインユニット変更アイテム";
    int Id = 0;
    /// The lowest that the player can afford is used.
    int Priority = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int RequireQuantity = 0;
    FIELDS(Id, Priority, ItemType, ItemId, RequireQuantity)
};

/// A member as the player collects and trains her.
struct SubUnitData : MasterRow, IUnit {
    static constexpr std::string_view TableName = "xls:///unit/*sub_unit.xlsx#サブユニット";
    int Id = 0;
    int CharacterId = 0;
    Orvel::UnitType UnitType{};
    int LessonGroupId = 0;
    int ResourceGroupId = 0;
    /// Spent on a breakthrough in place of `PriorTargetBreakthroughItemId`, as far as the player has it.
    int PriorBreakthroughItemId = 0;
    int PriorTargetBreakthroughItemId = 0;
    FIELDS(Id, CharacterId, UnitType, LessonGroupId, ResourceGroupId, PriorBreakthroughItemId,
           PriorTargetBreakthroughItemId)

    Row<CharacterData> Character() const;

    Orvel::UnitType GetUnitType() const override { return UnitType; }
    Row<CharacterData> GetCharacter() const override { return Character(); }

private:
    CachedRow<CharacterData> character;
};

} // namespace Orvel
