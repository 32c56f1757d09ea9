#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Orvel {

/// Stereo sound, from -1 to 1, with left and right in turn.
struct Recording {
    static constexpr int Rate = 24'000;

    int Frames() const { return static_cast<int>(samples.size() / 2); }

    std::vector<float> samples;
};

struct Footage {
    int width = 0;
    int height = 0;
    int framesPerSecond = 0;
    int frames = 0;
    /// Gives a frame as 32-bit RGB in the machine's byte order, with no gaps between rows. It is asked in order.
    std::function<const uint8_t*(int frame)> draw;
};

// These give the bytes of a file, and throw `MediaError`.

/// Opus in Ogg.
std::string EncodeSound(const Recording& sound);
/// H.264 in MP4, with Opus unless the sound is empty.
std::string EncodeMovie(const Footage& footage, const Recording& sound = {});

} // namespace Orvel
