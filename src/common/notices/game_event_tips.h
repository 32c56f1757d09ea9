#pragma once

#include "engine/scene/component.h"

namespace Orvel {

/// The tips of the game events, as the events' screens ask for them. The home holds them, found through the locator.
class GameEventTips : public Component {
public:
    /// Whether the event has tips to show.
    virtual bool HasEventTips(int gameEventId) const = 0;
    /// Shows the event's tips, unless the player has seen them.
    virtual void OpenEventTipsIfNeeded(int gameEventId) = 0;
};

} // namespace Orvel
