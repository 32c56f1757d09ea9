#pragma once

#include "engine/audio/mixer.h"
#include "engine/movie/movie_file.h"
#include "engine/scene/lifetime.h"

namespace Orvel {

class Texture;

/// Preparing runs through the statuses from `DecodingHeader` to `Ready`. `PlayEnd` lasts until the next preparation,
/// and `Error` until the next new file.
NAMED_ENUM(MovieStatus, Stop, DecodingHeader, WaitingForPreparation, Preparing, Ready, Playing, PlayEnd, Error,
           StopProcessing, ReadyForRendering);

/// Where a movie has got to.
struct MovieFrameInfo {
    /// It counts on through loops and sequences.
    int64_t number = 0;
    /// `time / timeUnit` is seconds into the file that is playing.
    uint64_t time = 0;
    uint64_t timeUnit = 1;
};

/// Plays a movie, or several in a row, into a texture and the mixer. Workers decode it, and no further than is drawn.
/// The pictures follow the sound's clock, or real time where there is no sound. A `MovieController` shows one.
class MovieStream {
public:
    /// After a file that was appended repeatedly, the sequence goes on with the first such file.
    enum class SetMode { New, Append, AppendRepeatedly };

    MovieStream();
    ~MovieStream();

    /// A file on the device, or else a built-in one of that path.
    static std::optional<std::filesystem::path> Locate(const std::string& path);

    /// A new file stops what was playing. One that does not exist answers false, with the status `Error`. Append before
    /// preparing.
    bool SetFile(const std::string& path, SetMode mode = SetMode::New);
    void SetLoop(bool value) { loops = value; }
    void SetVolume(float value);
    /// The frame of the first file at which it starts from now on. It can be moved until the start.
    void SetSeekPosition(int64_t frame);

    void Prepare();
    /// Prepares, and also shows the first picture.
    void PrepareForRendering();
    /// Prepares first if need be.
    void Start();
    /// Holds until it is lifted, or the next stop or new file.
    void Pause(bool paused);
    bool IsPaused() const { return isPaused; }
    /// Whether a pause that lands while one file plays also lets go of the decoders, as `Suspend` does, and lifting it
    /// takes the movie up again from the frame it stood at. For a movie that may stay paused a long while under other
    /// screens, whose picture alone is seen meanwhile.
    void SetReleasesWhilePaused(bool value) { releasesWhilePaused = value; }
    void Stop();
    /// As `Stop`, but the picture stays.
    void StopForSeek();
    void DisposeRendererResource() { texture = nullptr; }
    /// Lets go of the decoders, the sound and the picture decoded ahead of one file that plays, as while it cannot be
    /// seen, keeping the picture shown and the frame it stands at. `Resume` takes it up again from there.
    void Suspend();
    void Resume();
    /// Lets go of the files, the picture and the sound.
    void Dispose();

    /// Moves the status and the clock on. More calls in one frame take no more time.
    void Update();

    MovieStatus Status() const { return status; }
    /// That of the file that is playing. Nothing until its header has been read once.
    const std::optional<MovieInfo>& Info() const { return info; }
    /// Nothing unless it has been started.
    std::optional<MovieFrameInfo> FrameInfo() const;
    /// Empty while there is nothing to show.
    Ref<Texture> CurrentPicture() const;

private:
    class FrameTexture;
    struct Clip;
    struct DecodedFrame;

    void Close(MovieStatus next);
    void Fail(const std::string& reason);
    template <class Work, class Callback>
    void Decode(Work work, Callback onDone);
    void RequestFrame(int64_t number);
    void ShowDecodedFrame();

    void BeginPlaying();
    void StartSound();
    void AdvanceClock();
    /// A long step, as after the device wakes, passes over all but one of the whole laps of what repeats at once.
    void SkipWholeLaps();
    /// Where the laps that repeat for ever begin, once the clip that is playing is one of them.
    std::optional<size_t> FirstRepeatingClip() const;
    void UpdatePicture();
    std::optional<size_t> NextClip() const;
    int64_t FrameInClip() const;

    std::vector<std::filesystem::path> files;
    std::optional<size_t> repeatFrom;
    bool loops = false;
    float volume = 1;
    int64_t seekFrame = 0;
    /// Where a suspended movie goes on from, once it has been suspended, then again once it is being prepared again.
    std::optional<int64_t> suspendedAt;
    std::optional<int64_t> resumeAt;

    MovieStatus status = MovieStatus::Stop;
    bool isPaused = false;
    bool releasesWhilePaused = false;
    bool isReleasedWhilePaused = false;
    bool resumesOnUpdate = false;
    bool wantsToPlay = false;
    bool wantsFirstPicture = false;
    std::optional<MovieInfo> info;

    std::vector<Clip> clips;
    size_t clipIndex = 0;
    /// The running number of the clip's first frame.
    int64_t clipFirstFrame = 0;
    double clipSeconds = 0;
    int32_t lastClockFrame = 0;
    Playback sound;
    /// The sound's time at which this pass through the clip began.
    double soundOrigin = 0;

    Lifetime decoding;
    bool isDecoding = false;
    /// The one picture that is decoded ahead.
    std::unique_ptr<DecodedFrame> decoded;
    int64_t shownFrame = -1;
    Ref<FrameTexture> texture;
};

} // namespace Orvel
