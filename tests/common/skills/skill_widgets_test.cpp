/*
 * Checks the skill cell as a widget, by setting up one and the same cell repeatedly with different
 * kinds of skill. Setup has to hide what the previous skill showed, and a tap on the icon must
 * publish a tooltip message only when the new skill allows it.
 */
#include "common/skills/skill_widgets.h"
#include "engine/reactive/broker.h"
#include "masterdata/units/battle_skill.h"
#include "messages/tooltip_messages.h"
#include "network/apis/units/skill_records.h"
#include "tests/support/master_data.h"
#include "tests/support/ui_test.h"

namespace Orvel::Skill {
namespace {

class SkillWidgets : public UiTest {
public:
    SkillWidgets()
    {
        LoadSampleMasterData();
        // A running total for the test, so an unchanged number after a tap means that nothing was
        // published.
        Broker::Receive<ActiveBattleSkillTooltipMessage>().Subscribe(
            this, [this](const ActiveBattleSkillTooltipMessage&) { ++tooltips; });
        cell = Show(R"(<SkillInformationCell at="center"/>)")->GetComponentInChildren<SkillInformationCell>();
    }

    Handle<SkillInformationCell> cell;
    int tooltips = 0;
};

TEST_F(SkillWidgets, AReusedCellShowsEachFormsPartsAndNoneOfThePreviousOnes)
{
    const Row<SubUnitSkillData> awakened = Table<SubUnitSkillData>().FirstOrDefault(123);
    ASSERT_TRUE(awakened);
    cell->Setup(*awakened, 2, 0);
    ui.Step();
    EXPECT_TRUE(ui.Shows(" -"));
    EXPECT_TRUE(ui.Shows("Awakening 3"));
    EXPECT_FALSE(ui.Shows("Trait"));

    cell->Setup(SkillInformationCellModel(Table<MainUnitTypeSkillData>().FirstOrDefault(1), false, true, 4));
    ui.Step();
    EXPECT_TRUE(ui.Shows("Trait"));
    EXPECT_TRUE(ui.Shows("Stage Presence"));
    EXPECT_FALSE(ui.Shows("Awakening 3"));
    EXPECT_FALSE(ui.Shows(" -"));
    // A trait has no SP to show. The search is case-sensitive, so "Stage Presence" does not match.
    for (const std::string& text : ui.VisibleTexts())
        EXPECT_EQ(text.find("SP"), std::string::npos) << text;

    // An empty model must clear the cell as well, not leave it as it was.
    cell->Setup(SkillInformationCellModel());
    ui.Step();
    EXPECT_FALSE(ui.Shows("Stage Presence"));
}

TEST_F(SkillWidgets, OnlyAnIconWithItsTooltipOnExplainsItsSkillOnTap)
{
    const auto held = New<BattleSkillLevelInfo>();
    held->battle_skill_id = 100;
    // Not open, so the cell shows the rank condition, while the tooltip still answers.
    held->is_open = false;
    held->opened_player_rank = 9;
    held->skill_level = 2;

    cell->Setup(SkillInformationCellModel(held, false));
    ui.Step();
    EXPECT_TRUE(ui.Shows("Rank 9"));
    ui.Tap("tooltipButton");
    EXPECT_EQ(tooltips, 1);

    // The same cell now holds a sub unit's skill, whose tooltip is off: the second tap must leave
    // the count at 1.
    cell->Setup(*Table<SubUnitSkillData>().FirstOrDefault(123), 3, 0);
    ui.Step();
    EXPECT_FALSE(ui.Shows("Rank 9"));
    ui.Tap("tooltipButton");
    EXPECT_EQ(tooltips, 1);
}

} // namespace
} // namespace Orvel::Skill
