#pragma once

#include "masterdata/item_type.h"
#include "masterdata/units/unit_interfaces.h"

namespace Orvel {

class IPlayerUnit;
struct MainUnitTypeSkillData;
struct UnitPlayerSubUnit;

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

    /// The player's copy, or none. The answer stands until `NotifyUpdate`.
    Ref<UnitPlayerSubUnit> PlayerSubUnit() const;
    Ref<IPlayerUnit> PlayerUnit() const;
    bool IsOpen() const { return PlayerSubUnit() != nullptr; }
    void NotifyUpdate() const { playerSubUnit.Clear(); }

    Orvel::UnitType GetUnitType() const override { return UnitType; }
    Row<CharacterData> GetCharacter() const override { return Character(); }

private:
    CachedRow<CharacterData> character;
    CachedOrMissing<UnitPlayerSubUnit> playerSubUnit;
};

} // namespace Orvel
