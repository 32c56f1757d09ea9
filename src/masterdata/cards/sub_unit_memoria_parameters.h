#pragma once

#include "base/numbers/decimal.h"
#include "masterdata/table.h"
#include "masterdata/units/unit_types.h"

namespace Orvel {

NAMED_ENUM(SubUnitMemoriaLevelUpBonusEffectType, produce_drop_up_ratio = 1, produce_exp_up_ratio,
           train_sub_unit_limit_up_ratio);

std::string ToName(SubUnitMemoriaLevelUpBonusEffectType type);

/// The most that bonuses of the type add up to, in percent; 0 when it has no limit row.
float ToLimitValue(SubUnitMemoriaLevelUpBonusEffectType type);

/// One straight stretch of a growth curve, both ends included.
struct SubUnitMemoriaGrowthGroupSettingData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///sub_unit_memoria/*sub_unit_memoria.xlsx#メンバーメモリアパラメータ強化グループ設定";
    int Id = 0;
    int GrowthGroupId = 0;
    int LevelFrom = 0;
    int LevelTo = 0;
    int GrowthPercentageFrom = 0;
    int GrowthPercentageTo = 0;
    FIELDS(Id, GrowthGroupId, LevelFrom, LevelTo, GrowthPercentageFrom, GrowthPercentageTo)
};

/// The percentage that an awakening adds to a parameter.
struct SubUnitMemoriaAwakeningEffectSettingData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///sub_unit_memoria/*sub_unit_memoria_setting.xlsx#開花パラメータ乗算値設定";
    int Id = 0;
    UnitParameterType ParameterType{};
    int AwakeningNumber = 0;
    int MultipleValue = 0;
    FIELDS(Id, ParameterType, AwakeningNumber, MultipleValue)
};

/// A parameter that rises with a sub-unit memoria's level and awakening. Unlike a memoria's, it is worked out in
/// decimal, so that rounding it down gives the server's figure.
struct BaseSubUnitMemoriaParameter {
    int GrowthGroupId = 0;
    UnitParameterType ParameterType{};
    /// The values at no growth and at full growth.
    float ParameterValueFrom = 0;
    float ParameterValueTo = 0;

    /// Ordered by level.
    Rows<SubUnitMemoriaGrowthGroupSettingData> GrowthGroupSettings() const;
    /// Ordered by awakening.
    Rows<SubUnitMemoriaAwakeningEffectSettingData> AwakeningEffectSettings() const;

    /// 1 is full growth. Where two stretches meet, the lower one counts.
    Decimal GetGrowthRate(int level) const;
    /// None before the first awakening.
    Row<SubUnitMemoriaAwakeningEffectSettingData> GetAwakeningEffect(int awakeningCount) const;
    float GetValue(int level, int awakeningCount) const;

private:
    CachedRows<SubUnitMemoriaGrowthGroupSettingData> growthGroupSettings;
    CachedRows<SubUnitMemoriaAwakeningEffectSettingData> awakeningEffectSettings;
};

/// One of the base parameters that a sub-unit memoria raises.
struct SubUnitMemoriaBaseParameterData : MasterRow, BaseSubUnitMemoriaParameter {
    static constexpr std::string_view TableName =
        "xls:///sub_unit_memoria/*sub_unit_memoria.xlsx#メンバーメモリア追加性能";
    int Id = 0;
    int BaseParameterGroupId = 0;
    FIELDS(Id, BaseParameterGroupId, GrowthGroupId, ParameterType, ParameterValueFrom, ParameterValueTo)
};

/// The one battle parameter that a sub-unit memoria raises.
struct SubUnitMemoriaBattleParameterData : MasterRow, BaseSubUnitMemoriaParameter {
    static constexpr std::string_view TableName =
        "xls:///sub_unit_memoria/*sub_unit_memoria.xlsx#メンバーメモリア基本性能";
    int Id = 0;
    Orvel::AddType AddType{};
    FIELDS(Id, GrowthGroupId, ParameterType, AddType, ParameterValueFrom, ParameterValueTo)

    std::string GetValueText(int level, int awakeningCount) const;
};

/// What a level-up bonus raises, and by how much.
struct SubUnitMemoriaLevelUpBonusEffectData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///sub_unit_memoria/*sub_unit_memoria.xlsx#レベルアップボーナス効果";
    int Id = 0;
    SubUnitMemoriaLevelUpBonusEffectType EffectType{};
    /// A fraction.
    float Param = 0;
    FIELDS(Id, EffectType, Param)

    /// In percent.
    float BonusValue() const { return Param * 100; }
};

/// The level-up bonus from one level on.
struct SubUnitMemoriaLevelUpBonusData : MasterRow {
    static constexpr std::string_view TableName = "xls:///sub_unit_memoria/*sub_unit_memoria.xlsx#レベルアップボーナス";
    int Id = 0;
    int LevelUpBonusGroupId = 0;
    int StartLevel = 0;
    int LevelUpBonusEffectId = 0;
    FIELDS(Id, LevelUpBonusGroupId, StartLevel, LevelUpBonusEffectId)

    Row<SubUnitMemoriaLevelUpBonusEffectData> Effect() const;
};

/// The most that the level-up bonuses of one type add up to.
struct SubUnitMemoriaLevelUpBonusLimitData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///sub_unit_memoria/*sub_unit_memoria_setting.xlsx#レベルアップボーナス上限設定";
    int Id = 0;
    SubUnitMemoriaLevelUpBonusEffectType EffectType{};
    /// A fraction.
    float ParamLimit = 0;
    FIELDS(Id, EffectType, ParamLimit)
};

} // namespace Orvel
