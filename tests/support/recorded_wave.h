#pragma once

#include "engine/audio/cue_sheet.h"

#include <functional>

namespace Orvel {

struct StereoSample {
    float left = 0;
    float right = 0;
};

/// A recording, as a sound bank holds it, of `sampleAt` each moment for that long.
EncodedWave RecordedWave(std::string name, double seconds, const std::function<StereoSample(double time)>& sampleAt);

} // namespace Orvel
