#pragma once

#include <functional>
#include <string>

namespace Orvel {

struct TogglePauseForBgMovie {
    bool IsPause = false;
};

/// Plays a movie behind the screen in place of the automatic choice.
struct ManuallyPlayForBgMovie {
    /// An empty path ends manual play.
    std::string MoviePath;
    bool IsLoop = false;
    std::function<void()> OnComplete;
    bool IsRawAsset = false;
    bool IsEnableLineEffect = false;
};

/// Turns the background movie off.
struct InactiveBgMovie {};

} // namespace Orvel
