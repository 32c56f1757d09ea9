#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class TimelineDirector;

namespace Battle {

/// An effect that a battle screen has one of. It is hidden but while its timeline plays.
class OverlayEffect : public Component {
public:
    void OnWake() override { SetActive(false); }
    void OnDisable() override;

    /// Takes it off at once, wherever its timeline stood.
    virtual void Stop();

protected:
    /// From the start, even if it was playing.
    void PlayTimeline();

    Handle<TimelineDirector> playableDirector;
    FIELDS(playableDirector)

private:
    Subscription ending;
};

} // namespace Battle
} // namespace Orvel
