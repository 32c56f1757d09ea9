#pragma once

#include "engine/scene/component.h"

#include <deque>

namespace Orvel {
class TimelineDirector;
}

namespace Orvel::Test::Demo {

/// Asks the camera-dolly timeline of the scene for its next shot.
struct VCamChangeMessage {};

/// Steps a camera-dolly timeline from clip to clip, in an order drawn once, round and round.
class VCamChanger final : public Component {
public:
    void OnWake() override;
    void OnStart() override;

    void NextClip();
    bool IsValid() const { return isValid; }

private:
    OptionalHandle<TimelineDirector> playableDirector;
    FIELDS(playableDirector)

    std::deque<double> startTimes;
    bool isValid = false;
};

} // namespace Orvel::Test::Demo
