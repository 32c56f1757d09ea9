#pragma once

#include "base/ref.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace Orvel {

class MediaReader;

/// All sound is mixed in stereo at this rate. A frame is one sample of each side.
constexpr int AudioRate = 48'000;
constexpr int AudioChannels = 2;

/// Recorded sound. Its length is known from the start, and it is decoded only when it is about to be heard.
class Waveform : public Shared {
public:
    /// A quarter of an hour, which bounds what a damaged file can make us allocate.
    static constexpr int64_t MaxFrames = int64_t{15} * 60 * AudioRate;

    /// `open` runs on whichever thread decodes. Sound that turns out shorter than `frames` is padded with silence.
    Waveform(int64_t frames, std::function<std::unique_ptr<MediaReader>()> open);
    ~Waveform();

    int64_t Frames() const { return frames; }

    /// Only the first call of either counts. Damaged data is logged, and leaves the waveform failed.
    void DecodeInBackground();
    void DecodeNow();

    // The audio thread may ask these while the decoding goes on.

    int64_t DecodedFrames() const { return decodedFrames.load(std::memory_order_acquire); }
    bool HasFailed() const { return hasFailed; }
    /// Left and right in turn, valid below `DecodedFrames`.
    const int16_t* Samples() const { return samples.get(); }

private:
    void Decode();

    const int64_t frames;
    std::function<std::unique_ptr<MediaReader>()> open;
    std::unique_ptr<int16_t[]> samples;
    std::atomic<int64_t> decodedFrames = 0;
    std::atomic<bool> hasFailed = false;
    bool hasBegun = false;
};

} // namespace Orvel
