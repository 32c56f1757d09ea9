#pragma once

#include "masterdata/cards/equipment_types.h"
#include "masterdata/row_interfaces.h"
#include "masterdata/units/unit_types.h"

namespace Orvel {

/// One evolution step of a piece of equipment. An owned piece refers to one of these.
struct EquipmentLevelData : MasterRow {
    static constexpr std::string_view TableName = "xls:///equipment/*equipment.xlsx#装備レベル設定";
    int Id = 0;
    int EquipmentId = 0;
    int EquipmentLevel = 0;
    int GrowGroupId = 0;
    /// The basic status at the bottom and at the top of the growth curve.
    int MinStatus = 0;
    int MaxStatus = 0;
    int BaseCustomizationValue = 0;
    bool ShowInEvolutionStep = false;
    FIELDS(Id, EquipmentId, EquipmentLevel, GrowGroupId, MinStatus, MaxStatus, BaseCustomizationValue,
           ShowInEvolutionStep)
};

/// One straight stretch of a growth curve, both ends included.
struct EquipmentGrowData : MasterRow {
    static constexpr std::string_view TableName = "xls:///equipment/*equipment.xlsx#強化設定";
    int Id = 0;
    int GrowGroupId = 0;
    int FromGrowLevel = 0;
    int ToGrowLevel = 0;
    /// The share of the status range reached at either end: 1 is all of it.
    float MinGrowPercentage = 0;
    float MaxGrowPercentage = 0;
    FIELDS(Id, GrowGroupId, FromGrowLevel, ToGrowLevel, MinGrowPercentage, MaxGrowPercentage)
};

/// A piece of costume that raises the parameters of the unit wearing it.
struct EquipmentData : MasterRow {
    static constexpr std::string_view TableName = "xls:///equipment/*equipment.xlsx#装備";
    int Id = 0;
    std::string Name;
    std::string Text;
    Orvel::EquipmentType EquipmentType{};
    Orvel::EquipableUnitType EquipableUnitType{};
    int EquipmentSetId = 0;
    int ThumbnailId = 0;
    FIELDS(Id, Name, Text, EquipmentType, EquipableUnitType, EquipmentSetId, ThumbnailId)

    /// How a weapon's minimum attack stands to its maximum.
    static constexpr float MinStatusMultiplier = 0.85f;

    std::string CategoryName() const;
    UnitParameterType ToBasicStatusParameterType(bool isMin) const;
    std::string BasicStatusParameterName(bool isMin) const;

    static int GetMinStatus(int statusMax);
    static Row<EquipmentLevelData> GetEquipmentLevel(int equipmentLevelId);
    static Rows<EquipmentGrowData> GetEquipmentGrows(const EquipmentLevelData& equipmentLevel);
    static Row<EquipmentGrowData> GetEquipmentGrow(int growLevel, const EquipmentLevelData& equipmentLevel);

    /// The basic status at a grow level; 0 when the level row or its stretch of the curve is missing.
    static int GetMaxStatus(int growLevel, int equipmentLevelId, bool hasStar);

    /// Ascending, this puts first the pieces made for the main unit's type, and last those that anyone may wear.
    int GetEquipableUnitTypeSortOrder(UnitType mainUnitType) const;

    bool IsEquipable(UnitType unitType) const;
};

/// What reaching a grow level costs.
struct EquipmentGrowResourceData : MasterRow {
    static constexpr std::string_view TableName = "xls:///equipment/*equipment.xlsx#強化素材";
    int Id = 0;
    int GrowLevel = 0;
    int NecessaryMoney = 0;
    int NecessaryMaterialStone = 0;
    int NecessaryMaterialCrystal = 0;
    FIELDS(Id, GrowLevel, NecessaryMoney, NecessaryMaterialStone, NecessaryMaterialCrystal)
};

/// The evolution from one level row to the next.
struct EquipmentEvolutionData : MasterRow {
    static constexpr std::string_view TableName = "xls:///equipment/*equipment.xlsx#進化";
    int Id = 0;
    int BeforeEquipmentLevelId = 0;
    int AfterEquipmentLevelId = 0;
    FIELDS(Id, BeforeEquipmentLevelId, AfterEquipmentLevelId)
};

/// One material of an evolution.
struct EquipmentEvolutionResourceData : MasterRow {
    static constexpr std::string_view TableName = "xls:///equipment/*equipment.xlsx#進化素材";
    int Id = 0;
    int EquipmentEvolutionId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    FIELDS(Id, EquipmentEvolutionId, ItemType, ItemId, ItemQuantity)
};

/// The settings of one slot.
struct EquipmentTypeSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///equipment/*equipment.xlsx#装備部位設定";
    int Id = 0;
    Orvel::EquipmentType EquipmentType{};
    float EnhanceMaterialRate = 0;
    FIELDS(Id, EquipmentType, EnhanceMaterialRate)
};

/// One setting that holds for all equipment.
struct EquipmentSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///equipment/*equipment.xlsx#総合装備設定";
    int Id = 0;
    EquipmentSettingType SettingType{};
    int Value = 0;
    FIELDS(Id, SettingType, Value)
};

/// What pieces of one grade allow, cost and fetch.
struct EquipmentGradeSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///equipment/*equipment.xlsx#等級設定";
    int Id = 0;
    EquipmentGradeType GradeType{};
    int CustomizationCount = 0;
    int GradeCustomizeValue = 0;
    int BaseCustomizationMoney = 0;
    int BaseCustomizationCoin = 0;
    /// Extra for each line that is locked.
    int BaseCustomizationLockCoin = 0;
    /// For each level.
    int BaseSalePrice = 0;
    /// The remake points that a piece yields.
    int RemakePrice = 0;
    FIELDS(Id, GradeType, CustomizationCount, GradeCustomizeValue, BaseCustomizationMoney, BaseCustomizationCoin,
           BaseCustomizationLockCoin, BaseSalePrice, RemakePrice)
};

/// One price tier of extending the equipment storage.
struct EquipmentCountData : MasterRow, IAddCountMasterData {
    static constexpr std::string_view TableName = "xls:///equipment/*equipment.xlsx#装備倉庫拡張";
    int Id = 0;
    int FromCount = 0;
    int ToCount = 0;
    int NeededCoin = 0;
    FIELDS(Id, FromCount, ToCount, NeededCoin)

    int GetFrom() const override { return FromCount; }
    int GetTo() const override { return ToCount; }
    int GetPrice() const override { return NeededCoin; }
    ItemType GetPriceItemType() const override { return ItemType::coin; }
    int GetPriceItemId() const override { return 0; }
};

/// One possible outcome of a remake.
struct RemakeEquipmentSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///equipment/equipment_design.xlsx#鋳造割合";
    int Id = 0;
    RemakeEquipmentResultType MakeResultType{};
    EquipmentGradeType GradeType{};
    int StarCount = 0;
    int AceAuraPoint = 0;
    /// Only that of the first row of a result type counts.
    int MakePrice = 0;
    FIELDS(Id, MakeResultType, GradeType, StarCount, AceAuraPoint, MakePrice)
};

namespace EquipmentGrowResourceHelper {

/// Scales a total of materials by the slot's rate, dropping the fraction. A slot with no settings gives 0.
int ApplyEnhanceRate(int total, EquipmentType type);

/// Both levels, capped at the maximum.
std::pair<int, int> SafeGrowLevel(int fromGrowLevel, int toGrowLevel, int maxGrowLevel);
Rows<EquipmentGrowResourceData> SafeGrowResourceRange(int fromGrowLevel, int toGrowLevel, int maxGrowLevel);

/// Both levels are included.
Rows<EquipmentGrowResourceData> GetGrowResourceRange(int fromGrowLevel, int toGrowLevel);

} // namespace EquipmentGrowResourceHelper

} // namespace Orvel
