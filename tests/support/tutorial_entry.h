#pragma once

#include "masterdata/tables/guides/tutorial_types.h"

#include <string>
#include <vector>

namespace Orvel {

class GameDriver;

/// Starts the tutorial scene as a client that was killed at that step would come back to it: the canned answers of the
/// step's return point rebuild the player, and the return point's view replaces the stack.
void ResumeTutorialAt(GameDriver& game, TutorialStepType step, int mainUnitId);
/// Taps through the story on top until it has closed, and tells who spoke, each once, in the order they first did.
std::vector<std::string> ReadScenarioThrough(GameDriver& game);

} // namespace Orvel
