/*
 * Checks how flower stand unlock effects become display lines in three places: the grow screen,
 * the chart and the guild's totals. Each test loads the same small effect table, asks the rules
 * for their lines and compares them in the short form made by Shown. The slot that opens the
 * backstage is the recurring subtlety: it turns into a line of its own and is taken off the slot
 * count beside it.
 */
#include "base/containers/collections.h"
#include "tests/support/master_data.h"
#include "town/guild/flower_stand/flower_stand_rules.h"

#include <gtest/gtest.h>

namespace Orvel::FlowerStand {
namespace {

/// Stand 1 brings guild experience, slots over two levels, a skill and stand 2; stand 2 a slot and a bonus. With
/// `firstSlots` 1, stand 1's first slot effect opens the backstage and brings no slot of its own.
void LoadStands(int firstSlots = 3)
{
    LoadSampleMasterData(fmt::format(R"(
        [FlowerStandUnlockEffect]
        Id | FlowerStandLevelId>FlowerStandLevel | UnlockEffectType | Value
        1  | 11 | guild_exp                         | 5
        2  | 12 | backstage_add_slot_count          | {}
        3  | 13 | backstage_add_slot_count          | 2
        4  | 13 | guild_member_add_passive_skill    | 1
        5  | 14 | guild_exp                         | 10
        6  | 14 | unlock_flower_stand               | 2
        7  | 21 | guild_exp                         | 10
        8  | 22 | backstage_add_slot_count          | 1
        9  | 23 | backstage_parameter_up_percentage | 5
    )",
                                     firstSlots));
}

/// "R" for the backstage's opening, else the type's number and the amount shown.
std::vector<std::string> Shown(const EffectLines& lines)
{
    return Select(lines, [](const Ref<UnlockEffectStatusCellModel>& line) {
        return line->IsBackstageRelease ? std::string("R")
                                        : fmt::format("{}:{}", ToInt(line->UnlockEffectType), line->DisplayValue);
    });
}

using Lines = std::vector<std::string>;

TEST(FlowerStandRules, TheGrowScreenSumsLikeAmountsAndOpensTheBackstageOnceOverItsTwoLists)
{
    LoadStands();
    struct Case {
        int stand;
        int level;
        Lines current;
        Lines next;
    };
    // At stand 1's level 4 the experience is 5 + 10 = 15 and the slots are 3 + 2 - 1 = 4, one
    // having gone to the opening. Level 5 has no rows, so the next list is empty.
    const Case cases[] = {
        {1, 1, {"4:5"}, {"R", "2:2"}},
        {1, 2, {"4:5", "R", "2:2"}, {"2:2", "3:1"}},
        {1, 4, {"4:15", "R", "2:4", "3:1", "1:2"}, {}},
        {2, 2, {"4:10", "2:1"}, {"5:5"}},
    };
    for (const Case& sample : cases) {
        // Both calls share this flag by reference, so the current list has to be built first: at
        // level 2 it already shows the opening, and the next list then gives level 3's two slots
        // in full. It starts afresh for each case.
        bool isDisplayBackstageRelease = false;
        const auto list = [&](int level, bool isCurrent) {
            return Shown(GrowEffectList(LinesOf(EffectRowsOf(sample.stand, level, isCurrent)), sample.stand,
                                        isDisplayBackstageRelease));
        };
        EXPECT_EQ(list(sample.level, true), sample.current) << sample.stand << " at " << sample.level;
        EXPECT_EQ(list(sample.level + 1, false), sample.next) << sample.stand << " at " << sample.level;
    }
}

TEST(FlowerStandRules, TheChartListsEachLevelApartAndOpensTheBackstageAtItsFirstSlots)
{
    LoadStands();
    // Nothing is summed across levels here: level 3 keeps its own 2 slots, since level 2 already
    // paid for the opening. Levels without effects still hold their place as empty lists.
    EXPECT_EQ(Select(ChartEffectLists(1), Shown),
              (std::vector<Lines>{{"4:5"}, {"R", "2:2"}, {"2:2", "3:1"}, {"4:10", "1:2"}, {}}));
    EXPECT_EQ(Select(ChartEffectLists(2), Shown), (std::vector<Lines>{{"4:10"}, {"2:1"}, {"5:5"}, {}, {}}))
        << "only stand 1 opens the backstage";

    LoadStands(1);
    // Index 1 is level 2. Its 1 - 1 = 0 remaining slots give no line at all, rather than one
    // showing zero.
    EXPECT_EQ(Select(ChartEffectLists(1), Shown).at(1), Lines{"R"}) << "one slot is spent on the opening";
}

TEST(FlowerStandRules, TheGuildsEffectsSumWhatEveryUnlockedStandBrings)
{
    LoadStands();
    struct Case {
        int standOne;
        int standTwo;
        Lines status;
        Lines guild;
    };
    const Case cases[] = {
        {4, 3, {"3:1"}, {"R", "4:25", "2:5", "1:2", "5:5"}},
        {2, 0, {}, {"R", "4:5", "2:2"}},
        {0, 2, {}, {"R", "4:10"}},
        {0, 0, {}, {}},
    };
    for (const Case& sample : cases) {
        // The callback gives a stand's level by its id, with 0 for a stand still locked. For
        // levels 4 and 3 the slots are 3 + 2 + 1 - 1 = 5. With stand 2 alone its single slot pays
        // for the opening, unlike in the chart.
        const GuildEffects effects =
            UnlockedEffects([&](int id) { return id == 1 ? sample.standOne : sample.standTwo; });
        EXPECT_EQ(Shown(effects.Status), sample.status) << sample.standOne << " " << sample.standTwo;
        EXPECT_EQ(Shown(effects.Guild), sample.guild) << sample.standOne << " " << sample.standTwo;
    }
}

} // namespace
} // namespace Orvel::FlowerStand
