#pragma once

#include <string>

namespace Orvel {

struct StartCreateDanceSceneMessage {};
struct FinishCreateDanceSceneMessage {};

/// A scene is about to start, with that movie on its stage's screen.
struct StageScreenMovieMessage {
    std::string MoviePath;
};

/// The stage's screen shows the live picture again.
struct StageScreenRenderTextureMessage {};

/// Hands the view to the stage's own camera work, or takes it away.
struct DefaultVirtualCameraMessage {
    bool IsActive = false;
};

} // namespace Orvel
