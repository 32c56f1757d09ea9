#pragma once

#include "base/colour.h"
#include "masterdata/download_requirements.h"

namespace Orvel {

/// On a replay's own broker: the view above its screen has gone, so a tutorial that waited for that may go on.
struct NextTutorialEvent {};

// The tutorial scene's resident views listen for these on the global broker.

/// Shows or hides the tutorial's own background picture.
struct ActiveBackgroundMessage {
    bool IsActive = false;
};

/// With `IsActive` a plain colour stands in for the background picture; without it the picture shows again.
struct ActiveBackgroundColorMessage {
    bool IsActive = false;
    Orvel::Color Color;
};

/// Raises or lowers the tutorial menu's guard against touches.
struct GlobalMenuTouchGuardActiveMessage {
    bool IsActive = false;
};

/// Shows or hides the picture behind the background download.
struct ActiveDownloadBackgroundImage {
    bool IsActive = false;
};

/// Starts downloading, behind the tutorial, the content required at that timing.
struct StartBackgroundDownloadMessage {
    DlcRequiredTimingType RequiredTimingType{};
};

/// The background download has finished.
struct FinishBackgroundDownloadMessage {};

namespace TutorialConstants {
/// How many files may download at once while one of the tutorial's movies plays.
inline constexpr int MaxParallelsDownloadInMovie = 8;
} // namespace TutorialConstants

} // namespace Orvel
