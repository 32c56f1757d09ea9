#pragma once

#include "engine/audio/cue_sheet.h"
#include "engine/audio/mixer.h"
#include "sound/sound_manager_extensions.h"
#include "tests/support/directories.h"
#include "tests/support/engine_test.h"
#include "tests/support/recorded_wave.h"

namespace Orvel {

/// A ready sound manager over sheets of steady levels, so that a sample of the output tells what is heard and how loud.
///
/// The music "left" and "right" loops on that side alone. "ramp" loops in 4 seconds, and its left side is a tenth of
/// the time. The effects "tick" and the voices "hello" last a second.
class SoundTest : public EngineTest {
public:
    static constexpr float Level = 0.4f;

    using Sample = StereoSample;

    SoundTest();

    static EncodedWave Wave(std::string name, double seconds, const std::function<Sample(double time)>& sampleAt);
    static EncodedWave Steady(std::string name, Sample sample, double seconds = 1);
    /// `path` is from the base path, and has its extension.
    void WriteBank(const std::string& path, const std::vector<Cue>& cues, const std::vector<EncodedWave>& waves) const;
    /// Does what start-up does, on a new engine as well.
    void StartManager();

    /// Runs on for that long, and answers the last sample of the output.
    Sample HeardAfter(double seconds);

    TemporaryDirectory directory;
    AudioCapture output;
    Handle<SoundManager> manager;
};

} // namespace Orvel
