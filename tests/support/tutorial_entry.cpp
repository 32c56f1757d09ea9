/*
 * Brings a driven game to a chosen point of the tutorial, and taps a story through to its end.
 * Both wait on conditions through the driver, and return once the view or state they wait for has
 * come.
 */
#include "tests/support/tutorial_entry.h"

#include "common/tutorial/tutorial_manager.h"
#include "core/tasks/task_queue.h"
#include "masterdata/tables/guides/tutorials.h"
#include "tests/driver/game_driver.h"
#include "tutorial/tasks/tutorial_initialize_task.h"

#include <algorithm>

namespace Orvel {

void ResumeTutorialAt(GameDriver& game, TutorialStepType step, int mainUnitId)
{
    game.StartInTutorial();
    const auto tutorial = TutorialManager::Instance();
    tutorial->SetStep(step);
    tutorial->SetCurrentTutorialMainUnitId(mainUnitId);
    const auto task = AddToTaskQueue(New<TutorialInitializeTask>());
    game.Until([&] { return task->IsDone(); }, "the canned initialisation");
    tutorial->RestartStep();
    tutorial->UpdateResidentView();
    // Looked up by the manager's own step and not by the argument, so the view waited for agrees
    // with whatever the restart left current.
    const auto row = Table<TutorialStepData>().FirstWhere(&TutorialStepData::StepType, tutorial->CurrentStep());
    game.UntilView(row->ReturnPointViewName);
}

std::vector<std::string> ReadScenarioThrough(GameDriver& game)
{
    std::vector<std::string> speakers;
    game.UntilView(ViewNames::ScenarioPop);
    game.Until(
        [&] {
            if (game.TopView() != ViewNames::ScenarioPop)
                return true;
            // The speaker is read before the tap, which may bring the next line. Lines by A, B and
            // A give {A, B}; an empty name is passed over.
            if (game.FindOrNull("nameText"))
                if (const std::string speaker = game.TextOf("nameText");
                    !speaker.empty() && std::ranges::find(speakers, speaker) == speakers.end())
                    speakers.push_back(speaker);
            if (game.FindOrNull("fullScreenTap"))
                game.Tap("fullScreenTap");
            return false;
        },
        "the story to end");
    game.Settle();
    return speakers;
}

} // namespace Orvel
