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

/// Recorded sound. Its length is known from the start, and it is decoded only once it is to be heard. Each decoding is
/// shared by the sounds that play it. A short sound keeps its decoding for as long as it lives, so that an effect or a
/// voice line played again sounds at once; a longer one's goes with the last sound that plays it, and a wave played
/// again is decoded again.
class Waveform : public Shared {
public:
    /// A quarter of an hour, which bounds what a damaged file can make us allocate.
    static constexpr int64_t MaxFrames = int64_t{15} * 60 * AudioRate;
    /// Five seconds, 960,000 bytes decoded: longer than any effect or voice line, and shorter than any song.
    static constexpr int64_t KeptFrames = int64_t{5} * AudioRate;

    /// The sound as far as it has been decoded. The audio thread may read it while the decoding goes on.
    class Decoding {
    public:
        int64_t DecodedFrames() const { return decodedFrames.load(std::memory_order_acquire); }
        /// Left and right in turn, valid below `DecodedFrames`.
        const int16_t* Samples() const { return samples.get(); }

    private:
        friend class Waveform;
        std::unique_ptr<int16_t[]> samples;
        std::atomic<int64_t> decodedFrames = 0;
    };

    /// `open` runs on whichever thread decodes, once for each decoding. Sound that turns out shorter than `frames` is
    /// padded with silence.
    Waveform(int64_t frames, std::function<std::unique_ptr<MediaReader>()> open);
    ~Waveform();

    int64_t Frames() const { return frames; }

    /// The decoding that is kept or that another holder has, or else a new one. One thread at a time asks. A
    /// decoding in the background stops early once nothing holds it. Empty once the recording has been found damaged,
    /// which is logged.
    std::shared_ptr<const Decoding> DecodeInBackground();
    std::shared_ptr<const Decoding> DecodeNow();

    /// The audio thread may ask this while the decoding goes on.
    bool HasFailed() const { return hasFailed; }

private:
    std::shared_ptr<const Decoding> Start(bool inBackground);
    void Decode(const std::weak_ptr<Decoding>& into);

    const int64_t frames;
    std::function<std::unique_ptr<MediaReader>()> open;
    std::weak_ptr<Decoding> current;
    /// The decoding of a wave of no more than `KeptFrames`, once it has begun.
    std::shared_ptr<const Decoding> kept;
    std::atomic<bool> hasFailed = false;
};

} // namespace Orvel
