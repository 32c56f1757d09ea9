#include "tests/support/expected_errors.h"
#include "tests/support/ui_test.h"
#include "town/gvg/battle_status/battle_status_widgets.h"

namespace Orvel {
namespace {

/// A counter whose count starts after half a second, with a look for each threshold.
class BattleStatusCounter : public UiTest {
protected:
    Handle<BattleStatusComboCounter> Make(std::vector<int> thresholds)
    {
        std::string looks;
        for (const int threshold : thresholds)
            looks += fmt::format(R"(<textInfoList Threshold="{}"/>)", threshold);
        return Show(fmt::format(R"(<Node script="BattleStatusComboCounter" delay="0.5" countUpDuration="0.1">
                                     {}
                                     <Image id="countImage"/>
                                     <Label id="countText"/>
                                   </Node>)",
                                looks))
            ->GetComponent<BattleStatusComboCounter>();
    }

    bool IsShown() const { return static_cast<bool>(ui.FindOrNull("countText")); }
};

TEST_F(BattleStatusCounter, NothingHidesItAndStopsACountBeforeItsSound)
{
    const auto counter = Make({10, 1});
    EXPECT_FALSE(IsShown()) << "hidden from the start";
    counter->Setup(3, false);
    EXPECT_TRUE(IsShown());
    EXPECT_EQ(ui.TextOf("countText"), "3");

    // Left to run, the count would reach its sound, which this screen has no player for.
    counter->Setup(12, true);
    Advance(0.2);
    counter->Setup(0, false);
    EXPECT_FALSE(IsShown());
    EXPECT_EQ(counter->CurrentCount(), 0);
    Advance(2);
    EXPECT_FALSE(IsShown()) << "the count was killed";
}

TEST_F(BattleStatusCounter, ACountBelowEveryThresholdIsShownAndLogged)
{
    const auto counter = Make({5});
    const ExpectedErrors error("No combo text settings.");
    counter->Setup(2, false);
    EXPECT_EQ(ui.TextOf("countText"), "2");
}

} // namespace
} // namespace Orvel
