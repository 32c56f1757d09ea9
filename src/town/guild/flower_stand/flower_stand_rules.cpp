/*
 * Turns the master data for flower stand unlock effects into the lines that the screens show.
 * EffectRowsOf picks rows and LinesOf expands them into lines, while the three list builders merge
 * or split those lines for growing, for the level chart and for the effects now in force. They
 * share one special case: the first backstage slot appears as a separate release line, and one is
 * taken off the slot line's displayed value to make up for it. Value stays untouched, and only
 * DisplayValue is adjusted.
 */
#include "town/guild/flower_stand/flower_stand_rules.h"

#include "base/containers/collections.h"
#include "masterdata/table.h"

namespace Orvel::FlowerStand {
namespace {

using Type = FlowerStandUnlockEffectType;

// Effects of these types are added together into one line; other types keep a line for each
// effect.
bool IsSummed(Type type)
{
    return type == Type::backstage_add_slot_count || type == Type::guild_exp ||
           type == Type::backstage_parameter_up_percentage;
}

Ref<UnlockEffectStatusCellModel> FindSummed(const EffectLines& list, Type type)
{
    if (!IsSummed(type))
        return nullptr;
    // Release lines are passed over, so that slot counts are not added to the line that only
    // announces the release.
    for (const auto& line : list)
        if (!line->IsBackstageRelease && line->UnlockEffectType == type)
            return line;
    return nullptr;
}

// Adds up Value, not DisplayValue, so the result does not depend on adjustments already made to
// the displayed numbers.
int SlotSum(const EffectLines& models)
{
    int sum = 0;
    for (const auto& model : models)
        if (model->UnlockEffectType == Type::backstage_add_slot_count)
            sum += model->Value;
    return sum;
}

} // namespace

EffectLines LinesOf(const std::vector<Row<FlowerStandUnlockEffectData>>& rows)
{
    EffectLines lines;
    // One row can yield several lines or none, so rows and lines must not be matched by index.
    for (const auto& row : rows)
        for (auto& line : ToUnlockEffectStatusModel(row->UnlockEffectType, row->FlowerStandLevelId, row->Value).Models)
            lines.push_back(line);
    return lines;
}

// With level 5, isUpToLevel picks the effects of level 5 and all levels below it; without it only
// those of level 5 itself. Rows whose level cannot be found are left out.
std::vector<Row<FlowerStandUnlockEffectData>> EffectRowsOf(int flowerStandId, int level, bool isUpToLevel)
{
    const Rows<FlowerStandUnlockEffectData> rows = Table<FlowerStandUnlockEffectData>().Where([&](const auto& row) {
        const auto levelRow = row.FlowerStandLevel();
        return levelRow && levelRow->FlowerStandId == flowerStandId &&
               (isUpToLevel ? levelRow->Level <= level : levelRow->Level == level);
    });
    return {rows.begin(), rows.end()};
}

// The flag is both read and written: a caller that passes the same variable on gets the release
// line once over several calls. DisplayValue is changed on the lines passed in, not on copies.
EffectLines GrowEffectList(const EffectLines& models, int flowerStandId, bool& isDisplayBackstageRelease)
{
    const int slots = SlotSum(models);
    EffectLines list;
    for (const auto& model : models) {
        if (const auto summed = FindSummed(list, model->UnlockEffectType)) {
            summed->DisplayValue += model->DisplayValue;
            continue;
        }
        // Slot lines with display values 2 and 1 on stand 1, their sum of 3 being above
        // BackStageRleaseCost, give the release line and a slot line of 2 - 1 = 1. The second slot
        // line is then merged into it, making 2.
        if (model->UnlockEffectType == Type::backstage_add_slot_count && flowerStandId == 1 &&
            !isDisplayBackstageRelease) {
            list.push_back(UnlockEffectStatusCellModel::BackstageRelease());
            isDisplayBackstageRelease = true;
            if (slots <= Constants::BackStageRleaseCost)
                continue;
            model->DisplayValue -= 1;
        }
        list.push_back(model);
    }
    return list;
}

// Returns one list for each level, in the order of the level rows, empty where a level has no
// effects. Nothing is summed here, so each level shows just what it adds itself.
std::vector<EffectLines> ChartEffectLists(int flowerStandId)
{
    const auto levels = Table<FlowerStandLevelData>().Where(&FlowerStandLevelData::FlowerStandId, flowerStandId);
    const Rows<FlowerStandUnlockEffectData> rows = Table<FlowerStandUnlockEffectData>().Where([&](const auto& row) {
        return Any(levels, [&](const auto& level) { return level->Id == row.FlowerStandLevelId; });
    });
    const EffectLines lines = LinesOf({rows.begin(), rows.end()});

    // Kept across the loop over levels, so the release line appears once in the chart, at the
    // first level that brings slots.
    bool isReleased = false;
    std::vector<EffectLines> chart;
    for (const auto& level : levels) {
        EffectLines ofLevel;
        for (const auto& line : lines)
            if (line->FlowerStandLevelId == level->Id)
                ofLevel.push_back(line);
        // Counted for this level alone, so the test below asks whether this level brings more
        // slots than the release uses up.
        const int slots = SlotSum(ofLevel);
        EffectLines shown;
        for (const auto& line : ofLevel) {
            if (line->UnlockEffectType == Type::backstage_add_slot_count && !isReleased && flowerStandId == 1) {
                shown.push_back(UnlockEffectStatusCellModel::BackstageRelease());
                isReleased = true;
                if (slots <= Constants::BackStageRleaseCost)
                    continue;
                line->DisplayValue -= 1;
            }
            shown.push_back(line);
        }
        chart.push_back(std::move(shown));
    }
    return chart;
}

GuildEffects UnlockedEffects(const std::function<int(int flowerStandId)>& levelOf)
{
    // A row whose level is missing has been logged by the lookup, and unlocks nothing.
    const Rows<FlowerStandUnlockEffectData> unlocked = Table<FlowerStandUnlockEffectData>().Where([&](const auto& row) {
        const auto level = row.FlowerStandLevel();
        // levelOf gives the level reached by a stand. At level 3 the rows of levels 1 to 3 count
        // and those of level 4 do not.
        return level && levelOf(level->FlowerStandId) >= level->Level;
    });
    const std::vector<Row<FlowerStandUnlockEffectData>> rows(unlocked.begin(), unlocked.end());
    GuildEffects effects;
    EffectLines others;
    // Passive skills for members go to Status unmerged; the rest is collected first, because the
    // slot sum must be known before any guild line is built.
    for (const auto& line : LinesOf(rows))
        (line->UnlockEffectType == Type::guild_member_add_passive_skill ? effects.Status : others).push_back(line);

    const int slots = SlotSum(others);
    if (slots > 0)
        effects.Guild.push_back(UnlockEffectStatusCellModel::BackstageRelease());
    for (const auto& line : others) {
        if (const auto summed = FindSummed(effects.Guild, line->UnlockEffectType)) {
            summed->DisplayValue += line->DisplayValue;
            continue;
        }
        if (line->UnlockEffectType == Type::backstage_add_slot_count) {
            // If the release uses up all slots, each slot line is dropped here. Otherwise only the
            // first one gets this far, since later ones are merged above, so the one is subtracted
            // once: display values 1 and 2 become 0, then 0 + 2 = 2.
            if (slots <= Constants::BackStageRleaseCost)
                continue;
            line->DisplayValue -= 1;
        }
        effects.Guild.push_back(line);
    }
    return effects;
}

} // namespace Orvel::FlowerStand
