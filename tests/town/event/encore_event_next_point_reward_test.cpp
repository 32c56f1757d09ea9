#include "tests/support/master_data.h"
#include "tests/support/view_test.h"
#include "town/event/encore/encore_event_next_point_reward.h"
#include "view/view_names.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

/// The next total-point reward of event 6, whose ladder is replaced for each case.
class EncoreNextPointReward : public ViewTest {
protected:
    EncoreNextPointReward() { Open(ViewNames::TemplateView); }
    ~EncoreNextPointReward() override { LoadSampleMasterData(); }

    Handle<EncoreEventNextPointReward> Widget(std::string_view rungs)
    {
        LoadSampleMasterData(rungs);
        return Show("<EncoreEventNextPointReward/>")->GetComponent<EncoreEventNextPointReward>();
    }
};

// A ladder of one rung has no second-to-last: the gauge counts from 0, and reaching the rung ends in the all-got look.
TEST_F(EncoreNextPointReward, ALadderOfOneRungCountsFromNothing)
{
    const auto reward = Widget(R"(
        [RaidEncoreEventTotalPoint]
        Id | EncoreEventId>RaidEncoreEvent | TotalPoint
        1  | 6                             | 200
        [RaidEncoreEventTotalPointReward]
        Id | TotalPointId>RaidEncoreEventTotalPoint | ItemType | ItemId | ItemQuantity | IsFeatureReward
        1  | 1                                      | coin     | 0      | 30           | true)");
    reward->Setup(6, 50);
    EXPECT_FALSE(reward->IsAllGet());
    EXPECT_FLOAT_EQ(reward->GaugeFill(), 0.25f);

    reward->Setup(6, 250);
    reward->SetupGaugeFrom(50, 250);
    reward->PlayGaugeAnimation();
    reward->SkipAnimation();
    EXPECT_TRUE(reward->IsAllGet());
    EXPECT_FLOAT_EQ(reward->GaugeFill(), 1.0f);
}

// The sample ladder (50, 200, 450, ...): a total exactly on a rung has it, and the gauge runs on to the next.
TEST_F(EncoreNextPointReward, ATotalOnARungHasIt)
{
    const auto reward = Widget("");
    reward->Setup(6, 200);
    EXPECT_FALSE(reward->IsAllGet());
    EXPECT_FLOAT_EQ(reward->GaugeFill(), 0.0f);
    EXPECT_TRUE(ui.Shows("250 pt to go"));
}

} // namespace
} // namespace Orvel
