/*
 * Checks rows of icons that show a unit's resistance to the states of one display group. Setup
 * takes the resistance values, finds the group's states in the master data, orders them and fills
 * the icons; a tapped icon sends a tooltip message through the broker. The fixture supplies its
 * own states and collects those messages, so a test reads the outcome from the icons' texts and
 * the message list.
 */
#include "engine/reactive/broker.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_type.h"
#include "messages/tooltip_messages.h"
#include "network/apis/units/unit_parameters.h"
#include "tests/support/content.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "tests/support/ui_test.h"
#include "town/member/resistance/resistance_icons.h"

namespace Orvel {
namespace {

/// Three states in group 1, two of them in the same place, and eight in group 2.
constexpr std::string_view States = R"(
    [BattleUnitState]
    Id | Name | Category | ResourceId>@StatusEffectThumbnail | DisplayGroupId | DisplayOrder | PlayEffectType | Text
    5  | Attack Down  | debuff | 5  | 1 | 3 | attack_down  | Attack is lowered.
    6  | Defense Down | debuff | 6  | 1 | 1 | defense_down | Defense is lowered.
    7  | Guard Down   | debuff | 7  | 1 | 1 | defense_down | Physical defense is lowered.
    for n in 8..15: {n} | Ailment {n} | debuff | {n} | 2 | {20 - n} | stop | Cannot act.)";

class ResistanceRows : public ContentUiTest {
public:
    ResistanceRows()
    {
        LoadSampleMasterData(States);
        Broker::Receive<ActiveCommonTooltipMessage>().Subscribe(
            this, [this](const ActiveCommonTooltipMessage& message) { tooltips.push_back(message); });
        // The values are fractions: 0.125 is shown as 12.5%.
        resistance.attack_down = 0.125f;
        resistance.defense_down = 0.3f;
        resistance.physical_defense_down = 0.04f;
    }

    UnitStateResistancePercentage resistance;
    std::vector<ActiveCommonTooltipMessage> tooltips;
};

TEST_F(ResistanceRows, ARowShowsItsGroupsStatesInDisplayOrderAndATapOpensTheStatesTooltip)
{
    const auto root = Show(R"(<Shape style="panel" at="center" size="560 240">
                                <ResistanceListItem id="debuffs" at="center" displayGroupId="1"/>
                              </Shape>)");
    const auto row = root->GetComponentInChildren<ResistanceListItem>();
    row->Setup(resistance);
    ui.Step();

    const auto icons = root->GetComponentsInChildren<ResistanceIcon>();
    ASSERT_EQ(icons.size(), 3u) << "the three other icons are hidden";
    std::vector<std::string> values;
    for (const auto& icon : icons)
        values.push_back(icon->GetComponentInChildren<Text>()->GetText());
    // States 6 and 7 share display order 1 and keep their table order, then comes 5 with order 3.
    // State 7 has the same PlayEffectType as 6 yet shows 4% from physical_defense_down, so the
    // effect type alone does not choose the value.
    EXPECT_EQ(values, (std::vector<std::string>{"30%", "4%", "12.5%"}));

    // Of the three buttons, the driver taps the one drawn last.
    ui.Tap("tooltipButton");
    ASSERT_EQ(tooltips.size(), 1u);
    EXPECT_EQ(tooltips[0].TooltipType, TooltipType::BattleUnitState);
    // The icon drawn last is the one with the highest display order, state 5.
    EXPECT_EQ(tooltips[0].Id, 5);
    EXPECT_EQ(tooltips[0].ItemType, ItemType::coin);
    EXPECT_EQ(tooltips[0].Offset, glm::vec2(0, 70));
    EXPECT_FALSE(tooltips[0].IsDetail);
    EXPECT_TRUE(tooltips[0].Parent);
    SavePicture("ResistanceListItem");
}

TEST_F(ResistanceRows, AGroupWithoutStatesOrWithMoreStatesThanIconsIsLogged)
{
    const auto root = Show(R"(<Column at="center" w="1000">
                                <ResistanceListItem id="ailments" displayGroupId="2"/>
                                <ResistanceListItem id="nothing" displayGroupId="9"/>
                              </Column>)");
    const auto rows = root->GetComponentsInChildren<ResistanceListItem>();
    ASSERT_EQ(rows.size(), 2u);
    {
        // The braces limit the expectation to this one Setup, which keeps the two rows' messages
        // apart.
        ExpectedErrors tooFew("There are fewer icons (6) than models (8)");
        rows[0]->Setup(resistance);
    }
    {
        ExpectedErrors unknown("display_group_id(9)");
        rows[1]->Setup(resistance);
    }
    ui.Step();
    // The first six by display order: the table lists them the other way round.
    const auto shown = rows[0]->GetComponentsInChildren<ResistanceIcon>();
    ASSERT_EQ(shown.size(), 6u);
    // Calling the icons directly reaches the first and the sixth, where a tap by name would go to
    // the one drawn last.
    shown[0]->OnClickIcon();
    shown[5]->OnClickIcon();
    ASSERT_EQ(tooltips.size(), 2u);
    // The display order is 20 - n: state 15 has 5 and state 8 has 12, so the six shown are 15 down
    // to 10, and 9 and 8 fall off.
    EXPECT_EQ(tooltips[0].Id, 15);
    EXPECT_EQ(tooltips[1].Id, 10);
    // A group without states leaves no icon showing.
    EXPECT_TRUE(rows[1]->GetComponentsInChildren<ResistanceIcon>().empty());
}

} // namespace
} // namespace Orvel
