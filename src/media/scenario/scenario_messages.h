#pragma once

#include "engine/scene/handle.h"

namespace Orvel {

class ScenarioEngine;

/// The scene is over, and its view is about to close.
struct AdvScenarioEndMessage {};
/// The engine finished a command.
struct AdvEndCommand {};
/// The player tapped the scene while its menu was shown.
struct AdvTapped {};
struct AdvEndAnimation {};
/// The scene skips to its movie: every picture fades out.
struct FadeOutAllMessage {};
/// The scene's movie is over, or was skipped.
struct EndMovieMessage {};
/// Fast mode was switched off.
struct AdvFastModeExitMessage {
    Handle<ScenarioEngine> Engine;
};

} // namespace Orvel
