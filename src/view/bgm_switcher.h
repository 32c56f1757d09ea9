#pragma once

#include "base/time/date_time.h"
#include "core/objects/component_locator.h"

namespace Orvel {

/// Chooses the music as the player moves between screens: a screen's own if the master data gives it one, and otherwise
/// the common music, which goes on from where it was left. Reach it through the `ComponentLocator`.
class BgmSwitcher : public Component {
public:
    /// Stands for the common music where a view's name is asked for.
    static constexpr std::string_view DefaultViewName = "Common";

    /// Plays the music of that view, and answers its file name. Empty when it did nothing.
    std::string SetupBgm(std::string_view viewName);
    std::string SetupBgmForFileName(const std::string& fileName);
    const std::string& CurrentBgm() const { return currentBgm; }

    /// Whether there is a period, and it is now. Either bound may be unset.
    static bool IsInLimited(DateTime startAt, DateTime endAt);

    void OnWake() override;

private:
    bool CanSwitch() const;
    void InitializeIfNeeded();
    std::string Play(const std::string& fileName);

    bool isInitialized = false;
    std::string commonBgm;
    /// Seconds into the common music at which it was last left.
    float commonBgmPlayTime = 0;
    std::string currentBgm;
    bool isSuppressHomeBgm = false;
};

} // namespace Orvel
