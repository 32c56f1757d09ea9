/*
 * Checks which music plays as screens change, with master data of the test's own and transitions
 * published on the broker in place of real ones. Enter announces a view, the switcher reacts, and
 * the tests listen through the sound fixture or ask the manager for file and position. The fixed
 * clock decides which dated rows apply.
 */
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "tests/sound/sound_test.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"
#include "view/bgm_switcher.h"
#include "view/ui_screen.h"
#include "view/view.h"
#include "view/view_director.h"
#include "view/view_messages.h"

namespace Orvel {
namespace {

// Members are initialised before the constructor's body runs, so the clock is set first, then the
// switcher is created, and only then are the rows, the screen and the director there.
class MediaFlowSwitcher : public SoundTest {
public:
    MediaFlowSwitcher()
    {
        LoadMasterData(R"(
            [ResourcePaths]
            Key | Path
            BGM | {0}

            [SwitchBgm]
            Id | ViewName     | FileName
            1  | Common       | ramp
            2  | TownGachaTop | right
            3  | TitleTop     | right
            4  | Battle       | right
            5  | CommonDialog | right

            [SwitchBgm]
            Id | ViewName     | FileName | StartAt             | EndAt
            6  | TownGachaTop | left     | 2024-04-02 00:00:00 | 2024-04-03 00:00:00
        )");
        // The views that the transitions name belong to a scene's screens.
        ComponentLocator::Create<UIScreen>();
        ComponentLocator::Create<ViewDirector>();
    }

    static void Enter(std::string_view viewName)
    {
        TransitionEnter enter;
        enter.ToView = View::Create(viewName);
        Broker::Publish(enter);
    }

    FixedTime time{"2024-04-01 05:00"};
    Handle<BgmSwitcher> switcher = ComponentLocator::Create<BgmSwitcher>();
};

TEST_F(MediaFlowSwitcher, TheCommonMusicResumesAtItsPosition)
{
    Enter("TownHome");
    Advance(3);
    Enter("TownGuildTop");
    Advance(2);
    // Neither town view has a row, so both use the Common one and the music runs on: 3 + 2 seconds
    // make 5000 ms.
    EXPECT_EQ(manager->GetBGMSequencePositionTime(), 5000) << "one music serves both screens";

    Enter("TownGachaTop");
    EXPECT_NEAR(HeardAfter(1).right, Level, 0.01);

    // The second spent on the other music does not count. The common one resumes at 5 seconds and
    // has reached 6 after one more, which is 2 seconds into its second round.
    Enter("TownHome");
    EXPECT_NEAR(HeardAfter(1).left, 0.2, 0.01) << "6 seconds into a loop of 4";
    EXPECT_EQ(manager->GetBGMSequencePositionTime(), 6000);
}

TEST_F(MediaFlowSwitcher, ARowWinsWithinItsPeriod)
{
    // Both ends of the period belong to it: the dated row wins at exactly StartAt and at exactly
    // EndAt, and the undated row takes over one second later.
    for (const auto& [now, file] : {std::pair{"2024-04-01 23:59:59", "right"},
                                    {"2024-04-02 00:00:00", "left"},
                                    {"2024-04-03 00:00:00", "left"},
                                    {"2024-04-03 00:00:01", "right"}}) {
        time.Set(now);
        EXPECT_EQ(switcher->SetupBgm("TownGachaTop"), file) << now;
    }
}

TEST_F(MediaFlowSwitcher, SomeViewsAndSuppressionLeaveTheMusicAlone)
{
    // The first three have rows of their own that name a file, and still start nothing.
    for (const char* view : {"TitleTop", "Battle", "CommonDialog", "NoSuchView"})
        Enter(view);
    Broker::Publish(SuppressHomeBgm{.IsSuppress = true, .IsPlayImmediately = true});
    Enter("TownGachaTop");
    EXPECT_FALSE(manager->IsBGMPlaying());

    // Lifting the suppression starts music without a new transition. It is the Common file, not
    // the "right" that the last view entered would give.
    Broker::Publish(SuppressHomeBgm{.IsSuppress = false, .IsPlayImmediately = true});
    EXPECT_EQ(manager->GetBGMFileName(), "Sounds/ramp");
}

} // namespace
} // namespace Orvel
