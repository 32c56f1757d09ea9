#pragma once

#include <string>

namespace Orvel {

struct TogglePauseForBgMovie {
    bool IsPause = false;
};

/// Plays a movie behind the screen in place of the automatic choice. Its end is told by `FinishedManualBgMovie`.
struct ManuallyPlayForBgMovie {
    /// An empty path ends manual play.
    std::string MoviePath;
    bool IsLoop = false;
    bool IsRawAsset = false;
    bool IsEnableLineEffect = false;
};

/// The movie that was last asked for by `ManuallyPlayForBgMovie` has played to its end, once for each request.
struct FinishedManualBgMovie {
    std::string MoviePath;
};

/// Turns the background movie off.
struct InactiveBgMovie {};

} // namespace Orvel
