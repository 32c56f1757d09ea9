/*
 * Turns a card's level into a value by way of a growth curve kept in master data. The level picks
 * one stretch of the curve, the stretch gives a rate by straight interpolation, and the rate
 * blends the row's two end values. Those values and the curve's id come from virtual methods, so
 * rows of different tables share this arithmetic.
 */
#include "masterdata/cards/memoria_parameters.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "masterdata/localization_text.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(MemoriaGrowthGroupSetting);
MASTER_TABLE(MemoriaBaseParameterDetail);
MASTER_TABLE(MemoriaBattleParameterDetail);
MASTER_TABLE(MemoriaResistanceParameterDetail);
MASTER_TABLE(MemoriaScore);

Row<MemoriaGrowthGroupSettingData> MemoriaParameterDetailBaseData::GetGrowthGroup(int level) const
{
    const int groupId = GrowthGroupId();
    return Table<MemoriaGrowthGroupSettingData>().FirstWhere([&](const auto& row) {
        return row.GrowthGroupId == groupId && row.LevelFrom <= level && level <= row.LevelTo;
    });
}

bool MemoriaParameterDetailBaseData::IsError(int level, const Row<MemoriaGrowthGroupSettingData>& growth) const
{
    if (!growth) {
        LogError("memoria.xlsx「メモリアパラメータ強化グループ設定」 has no growth_group_id ({0}), or level ({1}) is "
                 "outside level_from to level_to",
                 GrowthGroupId(), level);
    }
    return !growth;
}

float MemoriaParameterDetailBaseData::GetGrowthRate(int level) const
{
    const auto growth = GetGrowthGroup(level);
    if (IsError(level, growth))
        return 0;

    const auto span = static_cast<float>(growth->LevelTo - growth->LevelFrom);
    const auto rise = static_cast<float>(growth->GrowthPercentageTo - growth->GrowthPercentageFrom);
    // A stretch of a single level has a span of 0, which must not be divided by. For levels 1 to
    // 11 rising from 0 to 50 percent, level 6 gains 50 / 10 * 5 = 25, so the rate is 0.25.
    const float gained = span == 0 ? 0 : rise / span * static_cast<float>(level - growth->LevelFrom);
    return (gained + static_cast<float>(growth->GrowthPercentageFrom)) / 100;
}

float MemoriaParameterDetailBaseData::GetValue(int level) const
{
    // A level without a stretch has rate 0 and so gets ValueFrom(). A percentage above 100 carries
    // the value past ValueTo().
    return LerpUnclamped(ValueFrom(), ValueTo(), GetGrowthRate(level));
}

std::string MemoriaResistanceParameterDetailData::Title() const
{
    return LocalizationText::Get("state_resistance_group_" + std::to_string(ResistanceStateGroupId));
}

} // namespace Orvel
