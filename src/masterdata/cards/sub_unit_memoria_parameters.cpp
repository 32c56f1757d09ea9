/*
 * Computes parameter values from master rows. GetValue asks GetGrowthRate how far the level has
 * come along the growth curve, takes that share of the way from ParameterValueFrom to
 * ParameterValueTo, and then adds the percentage found by GetAwakeningEffect. The ordered rows
 * behind both steps come through the parameter's own cached members. A gap in either table is
 * logged and counts as no growth or no addition, so a value still comes back.
 */
#include "masterdata/cards/sub_unit_memoria_parameters.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/localization_text.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(SubUnitMemoriaGrowthGroupSetting);
MASTER_TABLE(SubUnitMemoriaAwakeningEffectSetting);
MASTER_TABLE(SubUnitMemoriaBaseParameter);
MASTER_TABLE(SubUnitMemoriaBattleParameter);
MASTER_TABLE(SubUnitMemoriaLevelUpBonusEffect);
MASTER_TABLE(SubUnitMemoriaLevelUpBonus);
MASTER_TABLE(SubUnitMemoriaLevelUpBonusLimit);

std::string ToName(SubUnitMemoriaLevelUpBonusEffectType type)
{
    using enum SubUnitMemoriaLevelUpBonusEffectType;
    switch (type) {
    case produce_drop_up_ratio: return LocalizationText::Get("SubUnitMemoriaLevelUpBonusEffectType-01");
    case produce_exp_up_ratio: return LocalizationText::Get("SubUnitMemoriaLevelUpBonusEffectType-02");
    case train_sub_unit_limit_up_ratio: return LocalizationText::Get("SubUnitMemoriaLevelUpBonusEffectType-03");
    }
    // Reached only by a value outside the named ones, which is logged and given an empty name.
    LogError("Unsupported SubUnitMemoriaLevelUpBonusEffectType : {0}", type);
    return {};
}

float ToLimitValue(SubUnitMemoriaLevelUpBonusEffectType type)
{
    using Limit = SubUnitMemoriaLevelUpBonusLimitData;
    const auto limit = Table<Limit>().FirstWhere(&Limit::EffectType, type);
    // The row holds a fraction, so a limit of 0.5 comes back as 50, the same scale as BonusValue.
    return limit ? limit->ParamLimit * 100 : 0;
}

Rows<SubUnitMemoriaGrowthGroupSettingData> BaseSubUnitMemoriaParameter::GrowthGroupSettings() const
{
    using Growth = SubUnitMemoriaGrowthGroupSettingData;
    return growthGroupSettings.Get(
        [&] { return OrderBy(Table<Growth>().Where(&Growth::GrowthGroupId, GrowthGroupId), &Growth::LevelFrom); });
}

Rows<SubUnitMemoriaAwakeningEffectSettingData> BaseSubUnitMemoriaParameter::AwakeningEffectSettings() const
{
    using Effect = SubUnitMemoriaAwakeningEffectSettingData;
    return awakeningEffectSettings.Get([&] {
        return OrderBy(Table<Effect>().Where(&Effect::ParameterType, ParameterType), &Effect::AwakeningNumber);
    });
}

Decimal BaseSubUnitMemoriaParameter::GetGrowthRate(int level) const
{
    // Both ends of a stretch match, so with stretches 1 to 10 and 10 to 20, level 10 fits both.
    // The order by LevelFrom makes the first match the lower one.
    const auto growth = FirstOrDefault(
        GrowthGroupSettings(), [&](const auto& row) { return row->LevelFrom <= level && level <= row->LevelTo; });
    if (!growth) {
        LogError("{0} has no valid data for GrowthGroupId [{1}] and Level [{2}]",
                 SubUnitMemoriaGrowthGroupSettingData::TableName, GrowthGroupId, level);
        return 0;
    }

    const int span = growth->LevelTo - growth->LevelFrom;
    // Turned into Decimal before the division below, because dividing two ints would drop the
    // fraction.
    const Decimal rise = growth->GrowthPercentageTo - growth->GrowthPercentageFrom;
    // A stretch of a single level has a span of 0 and must not be divided by; it yields
    // GrowthPercentageFrom. Otherwise, for levels 1 to 11 and 20 to 70 percent, level 5 gains 50 /
    // 10 * 4 = 20, and the rate is (20 + 20) / 100 = 0.4.
    const Decimal gained = span == 0 ? Decimal() : rise / span * (level - growth->LevelFrom);
    return (gained + growth->GrowthPercentageFrom) / 100;
}

Row<SubUnitMemoriaAwakeningEffectSettingData> BaseSubUnitMemoriaParameter::GetAwakeningEffect(int awakeningCount) const
{
    // Count 0 leaves before the lookup, so a card without awakenings does not log an error.
    if (awakeningCount == 0)
        return nullptr;
    using Effect = SubUnitMemoriaAwakeningEffectSettingData;
    const auto effect = FindEquals(AwakeningEffectSettings(), &Effect::AwakeningNumber, awakeningCount);
    if (!effect) {
        LogError("{0} has no valid data for ParameterType [{1}] and AwakeningNumber [{2}]", Effect::TableName,
                 ParameterType, awakeningCount);
    }
    return effect;
}

float BaseSubUnitMemoriaParameter::GetValue(int level, int awakeningCount) const
{
    const Decimal from(ParameterValueFrom);
    // With values 100 to 300 and a rate of 0.4, this gives 200 * 0.4 + 100 = 180. An awakening
    // with MultipleValue 10 then makes it 180 * 10 / 100 + 180 = 198. The percentage applies to
    // the grown value, not to the starting one.
    Decimal value = (Decimal(ParameterValueTo) - from) * GetGrowthRate(level) + from;
    if (const auto effect = GetAwakeningEffect(awakeningCount))
        value = value * effect->MultipleValue / 100 + value;
    return value.ToFloat();
}

std::string SubUnitMemoriaBattleParameterData::GetValueText(int level, int awakeningCount) const
{
    return GetParameterText(AddType, GetValue(level, awakeningCount));
}

Row<SubUnitMemoriaLevelUpBonusEffectData> SubUnitMemoriaLevelUpBonusData::Effect() const
{
    return Table<SubUnitMemoriaLevelUpBonusEffectData>().FirstOrDefaultWithErrorLog(LevelUpBonusEffectId);
}

} // namespace Orvel
