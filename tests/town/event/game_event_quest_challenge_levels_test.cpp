/*
 * Checks how a challenge level is drawn as five pips and three step bars. The level picks a band
 * for the pips' icon and, separately, a row of colour indices for the bars. The tests read the
 * icons and colours back from the built tree, including after lookups that fail.
 */
#include "engine/ui/graphics/shape.h"
#include "engine/ui/graphics/text.h"
#include "tests/support/expected_errors.h"
#include "tests/support/ui_test.h"
#include "town/event/quests/game_event_quest_challenge_levels.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

// Two bands of five levels each, three step bars, and a colour (index 7) that no step may name.
constexpr std::string_view Levels = R"(
    <GameEventQuestChallengeLevels id="levels" at="center" size="600 80">
      <parameters index="0" isEnabledColor="false" color="#888888" sprite="star_border" fromChallengeLevel="0" toChallengeLevel="0"/>
      <parameters index="1" isEnabledColor="true" color="#FF0000" sprite="star" fromChallengeLevel="1" toChallengeLevel="5"/>
      <parameters index="2" isEnabledColor="true" color="#0000FF" sprite="favorite" fromChallengeLevel="6" toChallengeLevel="10"/>
      <stepParameters stepImagesColorIndices="1 0 0" fromChallengeLevel="1" toChallengeLevel="5"/>
      <stepParameters stepImagesColorIndices="1 2 9" fromChallengeLevel="6" toChallengeLevel="10"/>
      <Row size="fill">
        <Label id="challengeLevelText" w="60" key="format_separator"/>
        <Shape id="challengeLevelSteps" size="14 30"/>
        <Shape id="challengeLevelSteps" size="14 30"/>
        <Shape id="challengeLevelSteps" size="14 30"/>
        <Icon id="challengeLevelImages" repeat="5" size="32"/>
      </Row>
    </GameEventQuestChallengeLevels>)";

class QuestChallengeLevels : public UiTest {
public:
    QuestChallengeLevels() : root(Show(Levels)), levels(root->GetComponentInChildren<GameEventQuestChallengeLevels>())
    {
    }

    // One character for each icon in tree order: '-' is an empty pip, '*' one filled from the
    // first band and 'o' one filled from the second.
    std::string Pips() const
    {
        std::string pips;
        for (const auto& icon : root->GetComponentsInChildren<Icon>())
            pips += icon->GetIcon() == "star_border" ? '-' : icon->GetIcon() == "star" ? '*' : 'o';
        return pips;
    }

    std::vector<Color> Steps() const
    {
        std::vector<Color> colors;
        for (const auto& shape : root->GetComponentsInChildren<Shape>())
            colors.push_back(shape->GetColor());
        return colors;
    }

    // Declared before levels because members are initialised in this order and levels is looked up
    // inside root.
    Handle<EngineObject> root;
    Handle<GameEventQuestChallengeLevels> levels;
};

TEST_F(QuestChallengeLevels, PipsFillFromTheStartOfTheLevelsBand)
{
    const struct {
        int level;
        std::string_view pips;
    } cases[] = {{1, "*----"}, {3, "***--"}, {5, "*****"}};
    // The filled count is the level less the band's start, plus one: level 3 in the band from 1
    // gives 3 pips, and the other two take the look of index 0.
    for (const auto& [level, pips] : cases) {
        levels->Setup(level);
        ui.Step();
        EXPECT_EQ(Pips(), pips) << level;
    }
    // Level 5 was set last, and its steps are "1 0 0": the first bar is red and the others the
    // grey of index 0.
    EXPECT_EQ(Steps()[0], Color::Red());
    EXPECT_EQ(Steps()[1], Color::FromBytes(0x88, 0x88, 0x88));
}

TEST_F(QuestChallengeLevels, AStepNamingAMissingColourOrALevelOutsideEveryBandIsLoggedAndTheRestShows)
{
    {
        // Level 8 uses the steps "1 2 9". No parameters have index 9, so the third bar is logged,
        // while the second still turns blue and 8 - 6 + 1 = 3 pips fill. The inner scope ends this
        // expectation before the next ones begin.
        const ExpectedErrors missing("have no index 9.");
        levels->Setup(8);
    }
    EXPECT_EQ(Steps()[1], Color(0, 0, 1));
    EXPECT_EQ(Pips(), "ooo--");

    // Level 12 lies past both bands. Steps and pips are looked up apart, so each logs its own
    // error.
    const ExpectedErrors noStep("have nothing in range for Lv.12.");
    const ExpectedErrors noColour("has nothing in range for Lv.12.");
    levels->Setup(12);
    EXPECT_EQ(Pips(), "ooo--") << "kept from before";
}

} // namespace
} // namespace Orvel
