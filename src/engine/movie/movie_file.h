#pragma once

#include "engine/audio/media_reader.h"
#include "engine/render/picture.h"

struct SwsContext;

namespace Orvel {

struct MovieInfo {
    int width = 0;
    int height = 0;
    uint32_t totalFrames = 0;
    /// Frames a second, as a fraction.
    uint32_t rateNumerator = 0;
    uint32_t rateDenominator = 1;
    bool hasSound = false;

    double FrameRate() const { return static_cast<double>(rateNumerator) / rateDenominator; }
    double Seconds() const { return totalFrames / FrameRate(); }
};

/// The pictures of a movie file, by number. It is slow, and meant for a worker. Throws `MediaError`.
class MovieFile {
public:
    explicit MovieFile(const std::filesystem::path& path);
    ~MovieFile();
    MovieFile(const MovieFile&) = delete;
    MovieFile& operator=(const MovieFile&) = delete;

    /// How many there are, each with its decoder's state and buffers.
    static int OpenCount();

    const MovieInfo& Info() const { return info; }
    /// Quickest when the frames are asked for in order.
    Picture ReadFrame(int64_t number);

private:
    int64_t FirstTimestamp() const;
    double TicksPerFrame() const;
    Picture ToPicture(const AVFrame& frame);

    MediaReader reader;
    MovieInfo info;
    /// The frame that the reader would give next.
    int64_t nextNumber = 0;
    std::unique_ptr<SwsContext, void (*)(SwsContext*)> converter;
};

} // namespace Orvel
