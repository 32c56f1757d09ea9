#include "app/scenes/scene_loaders.h"
#include "base/containers/collections.h"
#include "common/arguments/tutorial_properties.h"
#include "common/tutorial/tutorial_manager.h"
#include "core/scenes/scene_transition.h"
#include "core/tasks/task_queue.h"
#include "masterdata/download_requirements.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tutorial/tasks/tutorial_initialize_task.h"
#include "ui/loaders/ui_texture_loader.h"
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

// What the unlock shows was brought before it: by the tutorial's own download, or by the town's minimum that its
// download step fetched. A picture that no such row holds is fetched while the player looks at an empty frame.
TEST_F(TutorialUnlockFlow, ItsRewardsShowOnlyPicturesThatTheTutorialHasAlreadyDownloaded)
{
    std::vector<std::string> downloaded;
    for (const auto& row : Table<DlcRequiredData>().All())
        if (row->DlcRequiredTimingType == DlcRequiredTimingType::Boot ||
            row->DlcRequiredTimingType == DlcRequiredTimingType::Title ||
            row->DlcRequiredTimingType == DlcRequiredTimingType::Tutorial)
            downloaded.push_back(row->Path);
    const auto isDownloaded = [&](std::string_view path) {
        return Any(downloaded, [&](std::string_view row) {
            return row.ends_with('*') ? path.starts_with(row.substr(0, row.size() - 1)) : path == row;
        });
    };

    Unlock({2021});
    game.UntilView(ViewNames::CommonGetRewardDialog, 60);
    std::vector<std::string> shown;
    for (const std::string_view dialog : {"singleDialog", "multipleDialog"})
        if (const auto frame = game.FindOrNull(dialog))
            for (const auto& loader : frame->GetComponentsInChildren<UITextureLoader>())
                if (!loader->CurrentCallPath().empty())
                    shown.push_back(loader->CurrentCallPath());
    ASSERT_FALSE(shown.empty()) << "the profile icon that her unlock gives";
    for (const std::string& path : shown)
        EXPECT_TRUE(isDownloaded(path)) << path;
}

} // namespace
} // namespace Orvel
