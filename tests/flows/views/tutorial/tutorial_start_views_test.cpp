#include "common/arguments/tutorial_properties.h"
#include "common/tutorial/tutorial_manager.h"
#include "core/settings/world_settings.h"
#include "tests/support/every_view.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

// The screen ends with the switch to the tutorial scene, and has no way back.

TEST_F(EveryView, TutorialStartFlow)
{
    game.StartAtTitle().Tap("skipButton");
    // A new player, whom the world's list has not yet counted as having a character.
    TutorialManager::Instance()->ClearProgressInformation();
    const auto arguments = New<TutorialStartFlowProperties>();
    arguments->SetIsMovieOnly(false);
    // The movie ends soon after the first content is there, and with it the screen.
    ViewDirector::Current().Push(ViewNames::TutorialStartFlow, arguments);
    game.Until(
        [&] {
            const auto skip = game.FindOrNull("skipButton");
            return skip && skip->IsActiveInHierarchy() && game.Stands(ViewNames::TutorialStartFlow);
        },
        "the skip button");
    Look(ViewNames::TutorialStartFlow);
}

TEST_F(EveryView, TutorialStartFlowResuming)
{
    game.StartAtTitle().Tap("skipButton");
    TutorialManager::Instance()->SetStep(TutorialStepType::MemberFragment);
    servers.content.HoldNext("*");
    game.Open(ViewNames::TutorialStartFlow, New<TutorialStartFlowProperties>());
    EXPECT_TRUE(game.Shows("Getting your first stage ready."));
    EXPECT_TRUE(game.Shows("Downloading 1/1"));
    Look(ViewNames::TutorialStartFlow);
    servers.content.Release();
}

} // namespace
} // namespace Orvel
