#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

struct AVFrame;
struct AVStream;

namespace Orvel {

/// A sound or a movie that is missing, damaged or of a kind that is not played.
class MediaError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Passes on a result of FFmpeg's, or throws `MediaError` for a failure.
int CheckMedia(int result);

/// Decodes one track of a file, whose format is told by its content. One thread at a time. Throws `MediaError`.
class MediaReader {
public:
    enum class Track { Sound, Picture };

    MediaReader(const std::filesystem::path& file, Track track);
    MediaReader(std::unique_ptr<std::istream> input, Track track);
    ~MediaReader();

    const AVStream& Stream() const;
    /// Of the track, or of the whole file where it does not say.
    double Seconds() const;
    bool HasSound() const;

    /// Null at the end. It is valid until the next call.
    const AVFrame* NextFrame();
    /// To the last key frame at or before that time, in the stream's own unit.
    void Seek(int64_t timestamp);

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace Orvel
