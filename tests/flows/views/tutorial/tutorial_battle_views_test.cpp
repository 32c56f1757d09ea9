#include "common/arguments/tutorial_properties.h"
#include "common/tutorial/tutorial_manager.h"
#include "core/tasks/task_queue.h"
#include "engine/timeline/timeline_director.h"
#include "tests/support/every_view.h"
#include "tutorial/tasks/tutorial_initialize_task.h"

namespace Orvel {
namespace {

/// The screens play their presentation on: pictured this far into it.
constexpr double PresentationSeconds = 4;

/// A new player who has chosen her centre and come to that step. The screens are left only as their scripts say.
void LookAt(EveryView& test, std::string_view view, TutorialStepType step)
{
    test.game.StartInTutorial();
    TutorialManager::Instance()->SetCurrentTutorialMainUnitId(101);
    TutorialManager::Instance()->SetStep(step);
    AddToTaskQueue(New<TutorialInitializeTask>());
    test.game.Settle().Open(view).Advance(PresentationSeconds);
    test.Look(view);
}

TEST_F(EveryView, TutorialProduce)
{
    LookAt(*this, ViewNames::TutorialProduce, TutorialStepType::Produce);
}

TEST_F(EveryView, TutorialBattle)
{
    LookAt(*this, ViewNames::TutorialBattle, TutorialStepType::ProduceBossChallenge);
}

TEST_F(EveryView, TutorialOpenUnitAvatar)
{
    game.StartInTutorial();
    TutorialManager::Instance()->SetStep(TutorialStepType::MemberOpen1);
    AddToTaskQueue(New<TutorialInitializeTask>());
    const auto unlock = New<TutorialOpenUnitAvatarProperties>();
    unlock->SetOpenAvatarIds({2021});
    game.Settle().Open(ViewNames::TutorialOpenUnitAvatar, unlock);
    // Pictured once her name, her rarity and her autograph have come in.
    game.Until(
        [&] {
            const auto plates = game.FindOrNull("openUiEffect");
            const auto reveal = plates ? plates->GetComponentInChildren<TimelineDirector>() : nullptr;
            return reveal && reveal->Time() >= reveal->Duration();
        },
        "the reveal");
    Look(ViewNames::TutorialOpenUnitAvatar);
}

} // namespace
} // namespace Orvel
