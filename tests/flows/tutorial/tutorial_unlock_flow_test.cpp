#include "app/scenes/scene_loaders.h"
#include "common/arguments/tutorial_properties.h"
#include "common/tutorial/tutorial_manager.h"
#include "core/scenes/scene_transition.h"
#include "core/tasks/task_queue.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tutorial/tasks/tutorial_initialize_task.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

using enum TutorialStepType;
class TutorialUnlockFlow : public GameFlow {
public:
    static TutorialStepType Step() { return TutorialManager::Instance()->CurrentStep(); }

    /// The tutorial resumes as the member fragments come, and the home opens the unlock of these avatars.
    void Unlock(std::vector<int> avatarIds)
    {
        game.StartInTutorial();
        TutorialManager::Instance()->SetCurrentTutorialMainUnitId(101);
        TutorialManager::Instance()->SetStep(MemberOpen1);
        AddToTaskQueue(New<TutorialInitializeTask>());
        game.Settle();
        const auto unlock = New<TutorialOpenUnitAvatarProperties>();
        unlock->SetOpenAvatarIds(std::move(avatarIds));
        game.Open(ViewNames::TutorialOpenUnitAvatar, unlock);
    }

    /// Until the member's voice has ended and what her unlock brought is shown.
    void UntilRewards(std::string_view name, std::string_view picture)
    {
        game.UntilView(ViewNames::CommonGetRewardDialog, 60);
        EXPECT_TRUE(game.Shows(name));
        SavePicture(picture);
        game.Tap("Close");
    }
};

TEST_F(TutorialUnlockFlow, TwoMembersAreUnlockedFromCannedAnswersAndShownOneAfterTheOther)
{
    Unlock({2021, 2051});
    EXPECT_EQ(Step(), MemberOpen2) << "the first answer moves the step, and the second is asked under it";

    // The picture is of her reveal two seconds in, with her name and rarity up, before her voice.
    game.Until([&] { return game.Shows("Hinata Morizono"); }, "the first member").Advance(2);
    SavePicture("TutorialOpenUnitAvatarReveal");
    UntilRewards("Hinata Morizono", "TutorialOpenUnitAvatarRewards");
    EXPECT_TRUE(game.Shows("[Early Jogger] "));
    EXPECT_FALSE(game.FindOrNull("closeButton"));
    game.Tap("nextButton");

    UntilRewards("Rin Amagase", "TutorialOpenUnitAvatarSecond");
    EXPECT_FALSE(game.FindOrNull("nextButton"));
    game.Tap("closeButton");
    EXPECT_FALSE(game.Stands(ViewNames::TutorialOpenUnitAvatar));
    EXPECT_EQ(Step(), MemberOpen2);
}

TEST_F(TutorialUnlockFlow, AnAvatarThatTheTablesLackIsPassedOverAndLeavesAWayOut)
{
    const ExpectedErrors unknown("has no Id[9999]");
    Unlock({9999});
    EXPECT_EQ(Step(), MemberOpen1);
    game.Tap("closeButton");
    EXPECT_FALSE(game.Stands(ViewNames::TutorialOpenUnitAvatar));
}

} // namespace
} // namespace Orvel
