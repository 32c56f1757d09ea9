#pragma once

#include "engine/scene/component.h"

#include <functional>

namespace Orvel {

/// The tutorials that play when the player first comes to a feature, as the screens that make way for them see them.
/// The town holds the one that plays them, found through the locator.
class TutorialSequences : public Component {
public:
    /// Loads the sequences. Taps are blocked until `done`, which also waits for the first produce stage to have
    /// started.
    virtual void Initialize(Owner owner, std::function<void()> done) = 0;
    /// Whether one is playing now.
    virtual bool IsPlaying() const = 0;
};

} // namespace Orvel
