/*
 * Checks that tab buttons whose animations are cut short by the next tap still come to rest at
 * their exact positions, with no offset building up.
 */
#include "engine/scene/transform.h"
#include "tests/support/view_test.h"

namespace Orvel {
namespace {

using VisualMenuTabs = ViewTest;

TEST_F(VisualMenuTabs, TabsSwitchedFasterThanTheyAnimateEndInTheirPlaces)
{
    const auto group = Show(R"(
        <Column script="CommonPushButtonGroup" isUpdateState="true" at="center" w="296" gap="18">
          <VisualMenuTab id="buttons" icon="face" key="TownHomeVisualMenuLayer-Avatar"/>
          <VisualMenuTab id="buttons" icon="image" key="TownHomeVisualMenuLayer-Still"/>
        </Column>)");
    const auto baseOf = [&](int tab) {
        // The faces lie in the button's pressed part.
        const auto button = group->GetRectTransform()->Children().at(tab);
        const auto faces = button->Children().at(0)->Children();
        return faces.at(1)->GetRectTransform()->AnchoredPosition().y;
    };

    // Two steps between taps leave each animation unfinished. The last tap is on the second tab,
    // so after the long wait that one rests at -4 and the first at 0.
    for (int round = 0; round < 6; ++round)
        ui.Tap("Avatar").Step(2).Tap("Stills").Step(2);
    ui.Step(60);
    EXPECT_FLOAT_EQ(baseOf(0), 0);
    EXPECT_FLOAT_EQ(baseOf(1), -4);
}

} // namespace
} // namespace Orvel
