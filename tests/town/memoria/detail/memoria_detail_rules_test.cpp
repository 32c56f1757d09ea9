/*
 * Checks the two rule sets behind enhancing a card: how many levels a stock of gold and items can
 * pay for, and which skills an awakening marks as newly open. The level cases share one window of
 * rows that starts after level 24, and each changes the stock or the cap. The skill cases compare
 * the badges for a card between two awakening counts.
 */
#include "base/containers/collections.h"
#include "masterdata/cards/memoria.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "town/memoria/detail/memoria_enhancement.h"

namespace Orvel::Memoria::MemoriaEnhanceRules {
namespace {

class MemoriaDetailRules : public ApiTest {};

// In the sample, reaching level n costs 150 (n - 1) gold, (n + 3) / 5 stones and n / 20 crystals.
TEST_F(MemoriaDetailRules, TheOfferIsTheLongestRunFromTheNextLevelThatEverythingPaysFor)
{
    const auto window = LevelWindow(24);
    ASSERT_EQ(window.size(), 10u);
    EXPECT_EQ(window.front()->Level, 25);
    EXPECT_EQ(window.back()->Level, 34);

    const auto levels = [](const Rows<MemoriaLevelupItemSettingData>& rows) { return static_cast<int>(rows.size()); };
    // Levels 25 to 34 cost 3,600, 3,750 ... gold, 5, 5, 6, 6, 6, 6, 6, 7, 7, 7 stones and a crystal each.
    const struct {
        const char* what;
        int levelUpToMax;
        EnhanceStock stock;
        int levels;
    } cases[] = {
        {"plenty", 56, {1'000'000, 999, 999}, 10},
        {"two below the maximum", 2, {1'000'000, 999, 999}, 2},
        {"gold for seven, stones for five, crystals for eight",
         56,
         {150 * (24 + 25 + 26 + 27 + 28 + 29 + 30), 28, 8},
         5},
        {"not one crystal", 56, {1'000'000, 999, 0}, 0},
        {"one gold short of one level", 56, {3599, 999, 999}, 0},
    };
    // In the third case the gold is 150 * 189 = 28,350, enough for seven levels, and the 28 stones
    // go as 5 + 5 + 6 + 6 + 6, enough for five. The scarcest resource decides, so the answer is 5
    // although eight crystals remain enough.
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.what);
        EXPECT_EQ(levels(AffordablePrefix(window, expected.levelUpToMax, expected.stock)), expected.levels);
    }
    // Levels 76 to 80 are left, so the window shrinks from ten rows to five; the 56 used above is
    // likewise 80 - 24.
    EXPECT_EQ(LevelWindow(75).size(), 5u) << "the table ends at the highest level";
    EXPECT_EQ(EnhanceItems().size(), 2u);
}

// 3005 keeps its first skill at every awakening, and its event skill joins at the second.
TEST_F(MemoriaDetailRules, AnAwakeningMarksTheSkillsThatItOpens)
{
    const auto badges = [](int memoriaId, int before, int after) {
        return Select(MemoriaSkillMappingModel::Create(memoriaId, before, after),
                      &MemoriaSkillMappingModel::SkillBadgeType);
    };
    using enum SkillBadgeType;
    EXPECT_EQ(badges(3005, 1, 2), (std::vector{None, Open}));
    EXPECT_EQ(badges(3005, 2, 3), (std::vector{None, None}));
    // At the first awakening the event skill is not listed at all, so there is one badge and not
    // two.
    EXPECT_EQ(badges(3005, 0, 1), std::vector{None});

    const ExpectedErrors missing("9999");
    EXPECT_TRUE(MemoriaSkillMappingModel::Create(9999, 0, 1).empty());
}

} // namespace
} // namespace Orvel::Memoria::MemoriaEnhanceRules
