#pragma once

#include <string_view>
#include <vector>

namespace Orvel {

/// One sine wave of a tone. Decays are rates: the level falls to a third in one over that many seconds.
struct Partial {
    float ratio = 1;
    float level = 1;
    float decay = 0;
};

/// A recipe for a tone: some sine waves and some filtered noise under one envelope. Times are in seconds.
struct Instrument {
    std::string_view name;
    std::vector<Partial> partials;
    float attack = 0.003f;
    /// How long it takes to die away once the note is over.
    float release = 0.1f;
    /// The note begins this many semitones off, and settles at that rate.
    float bend = 0;
    float bendDecay = 30;
    /// In semitones.
    float vibrato = 0;
    float noise = 0;
    float noiseDecay = 0;
    /// The band that the noise fills, in hertz.
    float noiseLow = 0;
    float noiseHigh = 0;
    /// The share of it that goes to the echo and the hall.
    float send = 1;

    /// Null when there is none.
    static const Instrument* Find(std::string_view name);

    /// Mono samples of one note and its release. `pitch` is in semitones, with middle C at 60.
    std::vector<float> Play(int pitch, int heldFrames) const;
};

} // namespace Orvel
