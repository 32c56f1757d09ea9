/*
 * Plays one or more movie files in sequence, with files opened and frames decoded on a worker.
 * Prepare() opens the clips, and Update() then moves the status on: it requests the first frame,
 * waits for it, starts playing, and from there advances the clock and changes the picture. One
 * piece of work runs at a time, guarded by `isDecoding`, and its frame waits in `decoded` until it
 * is due. The clock follows the sound while that is active and the unscaled frame time otherwise.
 * Close() resets the state of playback, so wishes such as `wantsToPlay` must be set after it.
 */
#include "engine/movie/movie_stream.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "engine/layout/asset_source.h"
#include "engine/render/texture.h"
#include "engine/services/workers.h"

#include <filesystem>

namespace Orvel {

/// Its GPU copy goes as a picture's does once undrawn, a frame of a movie behind a popup or between a window's stills
/// costing only its pixels (640 by 360 in a battle, 0.9 MB of a software renderer's memory for as long as it played).
/// A frame counts as shown once drawn, whether or not its copy has gone since.
class MovieStream::FrameTexture final : public Texture {
public:
    explicit FrameTexture(Picture picture) : Texture(std::move(picture), {.hasMipmaps = false}) {}

    void Show(Picture picture)
    {
        SetPixels(std::move(picture));
        // The new pixels have not been drawn yet; UpdatePicture() holds the next frame back until
        // they are.
        isDrawn = false;
    }
    bool HasBeenDrawn() const { return isDrawn; }

    void Bind(int unit) const override
    {
        Texture::Bind(unit);
        isDrawn = true;
    }

private:
    mutable bool isDrawn = false;
};

struct MovieStream::Clip {
    /// A worker's, and only one worker's at a time.
    Ref<MovieFile> file;
    MovieInfo info;
    Ref<Waveform> sound;
};

struct MovieStream::DecodedFrame {
    // Counted from the start of playback across clips and laps, as `clipFirstFrame` is, not within
    // one clip.
    int64_t number = 0;
    Picture picture;
};

MovieStream::MovieStream() = default;

MovieStream::~MovieStream()
{
    sound.Stop();
}

std::optional<std::filesystem::path> MovieStream::Locate(const std::string& path)
{
    std::error_code error;
    // A file at the path itself comes before one among the resources. With the error code, a
    // failing check counts as "not a file" instead of throwing.
    return std::filesystem::is_regular_file(path, error) ? path : Resources::FindFilePath(path);
}

bool MovieStream::SetFile(const std::string& path, SetMode mode)
{
    if (mode == SetMode::New)
        Dispose();
    const auto file = Locate(path);
    if (!file) {
        Close(MovieStatus::Error);
        return false;
    }
    // Taken before the file is added, so it is the index of that file. One file followed by a
    // repeated one gives 1, and the clips play as 0, 1, 1, 1.
    if (mode == SetMode::AppendRepeatedly && !repeatFrom)
        repeatFrom = files.size();
    files.push_back(*file);
    return true;
}

void MovieStream::SetVolume(float value)
{
    volume = value;
    sound.SetVolume(value);
}

void MovieStream::SetSeekPosition(int64_t frame)
{
    const bool hasFirstFrame =
        status == MovieStatus::Preparing || status == MovieStatus::Ready || status == MovieStatus::ReadyForRendering;
    // Setting the same frame again changes nothing. Otherwise the first frame has to be requested
    // anew, at the next update that finds no decoding under way.
    if (std::exchange(seekFrame, frame) != frame && hasFirstFrame)
        status = MovieStatus::WaitingForPreparation;
}

void MovieStream::Prepare()
{
    // Does nothing while preparing or playing. An error also stays until Dispose() sets the status
    // back to Stop.
    if (status != MovieStatus::Stop && status != MovieStatus::StopProcessing && status != MovieStatus::PlayEnd)
        return;
    if (files.empty())
        return Fail("no file has been set");

    Close(MovieStatus::DecodingHeader);
    // The worker gets its own copy of the paths, so files added meanwhile do not disturb it.
    const auto open = [paths = files] {
        std::vector<Clip> opened;
        for (const auto& path : paths) {
            const auto file = New<MovieFile>(path);
            Clip& clip = opened.emplace_back(Clip{file, file->Info()});
            if (clip.info.hasSound) {
                // The sound opens the file through a reader of its own, apart from the one that
                // decodes pictures.
                clip.sound = New<Waveform>(RoundToLong(clip.info.Seconds() * AudioRate), [path] {
                    return std::make_unique<MediaReader>(path, MediaReader::Track::Sound);
                });
            }
        }
        return opened;
    };
    Decode(open, [this](std::vector<Clip> opened) {
        clips = std::move(opened);
        info = clips.front().info;
        status = MovieStatus::WaitingForPreparation;
    });
}

void MovieStream::PrepareForRendering()
{
    Prepare();
    // Set after Prepare(), whose Close() would clear it.
    wantsFirstPicture = true;
}

void MovieStream::Start()
{
    Prepare();
    wantsToPlay = true;
    // If the first frame is already there, playing begins at once; otherwise Update() begins it
    // when the frame has come.
    if (status == MovieStatus::Ready || status == MovieStatus::ReadyForRendering)
        BeginPlaying();
}

void MovieStream::Pause(bool paused)
{
    isPaused = paused;
    sound.SetPaused(paused);
    // Taken up again at the next update, which a hidden movie does not have: it waits closed until it is seen.
    if (!paused && std::exchange(isReleasedWhilePaused, false))
        resumesOnUpdate = true;
}

void MovieStream::Stop()
{
    // StopForSeek() leaves the last picture in place; only Stop() lets go of it.
    StopForSeek();
    texture = nullptr;
}

void MovieStream::StopForSeek()
{
    isPaused = false;
    if (status != MovieStatus::Stop && status != MovieStatus::Error)
        Close(MovieStatus::StopProcessing);
}

void MovieStream::Dispose()
{
    Stop();
    Close(MovieStatus::Stop);
    files.clear();
    repeatFrom.reset();
    info.reset();
}

void MovieStream::Suspend()
{
    // Only a single clip can be suspended, because just the frame within the clip is kept and
    // resuming starts from the first clip.
    if (status != MovieStatus::Playing || clips.size() != 1)
        return;
    const int64_t frame = FrameInClip();
    Close(MovieStatus::Stop);
    // Stored after Close(), which clears it. The texture is untouched, so the last picture can
    // stay on show.
    suspendedAt = frame;
}

void MovieStream::Resume()
{
    const std::optional<int64_t> frame = std::exchange(suspendedAt, std::nullopt);
    if (!frame)
        return;
    // Its file may have gone while it was hidden, as a cleared cache takes it: it stays stopped where it stood.
    std::error_code error;
    if (files.empty() || !std::filesystem::exists(files.at(clipIndex), error))
        return;
    Start();
    // Also stored late, since Start() goes through Close(). Update() uses it in place of
    // `seekFrame`.
    resumeAt = frame;
}

void MovieStream::Close(MovieStatus next)
{
    status = next;
    isReleasedWhilePaused = false;
    resumesOnUpdate = false;
    suspendedAt.reset();
    resumeAt.reset();
    wantsToPlay = false;
    wantsFirstPicture = false;
    std::exchange(sound, {}).Stop();
    decoding.DropAll();
    // Cleared here as well, because new work may be started right after closing. `files`, `info`,
    // `texture` and `isPaused` are left to the callers.
    isDecoding = false;
    decoded = nullptr;
    clips.clear();
    clipIndex = 0;
    clipFirstFrame = 0;
}

void MovieStream::Fail(const std::string& reason)
{
    // A file that was opened once and has gone since, as a cleared cache takes it, is no fault of the movie's: it
    // stays stopped where it stood.
    std::error_code error;
    // `info` is set once the clips have been opened, so a file missing from the outset is an error
    // instead. The path is read before Close(), which puts `clipIndex` back to 0.
    if (info && !files.empty() && !std::filesystem::exists(files.at(clipIndex), error)) {
        LogWarning("The movie '{}' has gone from the disk, and stops: {}", files.at(clipIndex).string(), reason);
        return Close(MovieStatus::Stop);
    }
    LogError("The movie '{}' cannot be played: {}", files.empty() ? "" : files.at(clipIndex).string(), reason);
    Close(MovieStatus::Error);
}

template <class Work, class Callback>
void MovieStream::Decode(Work work, Callback onDone)
{
    using Outcome = std::variant<decltype(work()), std::string>;
    // An exception on the worker becomes a text in the outcome, and the callback passes it to
    // Fail().
    const auto attempt = [work = std::move(work)]() -> Outcome {
        try {
            return work();
        } catch (const std::exception& error) {
            return error.what();
        }
    };
    isDecoding = true;
    RunOnWorker(decoding, attempt, [this, onDone = std::move(onDone)](Outcome outcome) {
        isDecoding = false;
        if (auto* result = std::get_if<0>(&outcome))
            onDone(std::move(*result));
        else
            Fail(std::get<1>(outcome));
    });
}

void MovieStream::RequestFrame(int64_t number)
{
    // With `clipFirstFrame` 100 and 100 frames in the clip, number 199 is its frame 99, while 200
    // is frame 0 of the next clip, decoded before the clock gets there. Without a next clip
    // nothing is requested.
    const bool isInClip = number - clipFirstFrame < info->totalFrames;
    const std::optional<size_t> index = isInClip ? clipIndex : NextClip();
    if (!index)
        return;
    Decode(
        [file = clips[*index].file, frame = isInClip ? number - clipFirstFrame : 0] { return file->ReadFrame(frame); },
        [this, number](Picture picture) {
            decoded = std::make_unique<DecodedFrame>(DecodedFrame{number, std::move(picture)});
        });
}

void MovieStream::ShowDecodedFrame()
{
    if (!decoded)
        return;
    shownFrame = decoded->number;
    // The same texture object is reused, so whoever shows it sees the new frame without being
    // given another texture.
    if (texture)
        texture->Show(std::move(decoded->picture));
    else
        texture = New<FrameTexture>(std::move(decoded->picture));
    decoded = nullptr;
}

void MovieStream::Update()
{
    // Each step below can lead into the next, so one update may go from Preparing to Playing. If
    // the movie was paused again before this update, it stays released, provided there is still a
    // place to resume from.
    if (std::exchange(resumesOnUpdate, false)) {
        if (isPaused)
            isReleasedWhilePaused = suspendedAt.has_value();
        else
            Resume();
    }
    if (status == MovieStatus::StopProcessing)
        status = MovieStatus::Stop;

    if (status == MovieStatus::WaitingForPreparation && !isDecoding) {
        // A place to resume from is used once and wins over the seek position. Frame 500 of a
        // 300-frame movie becomes 299.
        const int64_t first =
            std::clamp<int64_t>(std::exchange(resumeAt, std::nullopt).value_or(seekFrame), 0, info->totalFrames - 1);
        clipSeconds = static_cast<double>(first) / info->FrameRate();
        // A frame decoded for an earlier seek position may have arrived while this waited, and
        // would be taken for the first frame.
        decoded = nullptr;
        RequestFrame(first);
        status = MovieStatus::Preparing;
    }
    if (status == MovieStatus::Preparing && decoded)
        status = MovieStatus::Ready;
    if (status == MovieStatus::Ready && wantsFirstPicture) {
        ShowDecodedFrame();
        status = MovieStatus::ReadyForRendering;
    }
    if ((status == MovieStatus::Ready || status == MovieStatus::ReadyForRendering) && wantsToPlay)
        BeginPlaying();

    if (status == MovieStatus::Playing && isPaused && releasesWhilePaused && clips.size() == 1) {
        Suspend();
        // Set after Suspend(), whose Close() clears it; Pause(false) looks for it to resume the
        // movie.
        isReleasedWhilePaused = true;
        return;
    }
    // Several updates within one engine frame advance the clock once, or the frame's time would be
    // added repeatedly.
    if (status == MovieStatus::Playing && std::exchange(lastClockFrame, Time::FrameCount()) != Time::FrameCount())
        AdvanceClock();
    if (status == MovieStatus::Playing)
        UpdatePicture();
}

void MovieStream::BeginPlaying()
{
    status = MovieStatus::Playing;
    lastClockFrame = Time::FrameCount();
    // Does nothing if PrepareForRendering() has already had the first picture shown.
    ShowDecodedFrame();
    StartSound();
}

void MovieStream::StartSound()
{
    std::exchange(sound, {}).Stop();
    // The new sound starts at the clip's own time, so nothing is to be subtracted from its
    // position yet.
    soundOrigin = 0;
    if (const Ref<Waveform>& wave = clips[clipIndex].sound) {
        sound = Mixer::Play({.wave = wave,
                             .volume = volume,
                             .startSeconds = clipSeconds,
                             .loops = NextClip() == clipIndex,
                             .startsPaused = isPaused});
    }
}

void MovieStream::AdvanceClock()
{
    if (isPaused)
        return;
    // A looping sound's position runs on over the laps, and `soundOrigin` is what to take off. In
    // a 10-second clip, 10.02 moves the origin to 10 and leaves 0.02.
    clipSeconds = sound.IsActive() ? sound.Seconds() - soundOrigin : clipSeconds + Time::UnscaledDelta();
    while (clipSeconds >= info->Seconds()) {
        SkipWholeLaps();
        const std::optional<size_t> next = NextClip();
        if (!next) {
            std::exchange(sound, {}).Stop();
            status = MovieStatus::PlayEnd;
            return;
        }
        clipSeconds -= info->Seconds();
        soundOrigin += info->Seconds();
        clipFirstFrame += info->totalFrames;
        const bool isSameClip = std::exchange(clipIndex, *next) == *next;
        info = clips[clipIndex].info;
        // A clip that follows itself keeps its sound running, without a break at the seam. Another
        // clip, or a sound that has ended, starts afresh.
        if (!isSameClip || !sound.IsActive())
            StartSound();
    }
}

// Spares AdvanceClock() from looping through every lap after a long gap. Clips of 2 and 3 seconds
// make a lap of 5: at 23 seconds, floor(4.6) - 1 = 3 laps are skipped and 8 seconds remain. Whole
// laps lead back to the same clip, so `clipIndex` stays as it is.
void MovieStream::SkipWholeLaps()
{
    const std::optional<size_t> first = FirstRepeatingClip();
    if (!first)
        return;
    double lapSeconds = 0;
    int64_t lapFrames = 0;
    for (size_t index = *first; index < clips.size(); ++index) {
        lapSeconds += clips[index].info.Seconds();
        lapFrames += clips[index].info.totalFrames;
    }
    // The last lap is gone through clip by clip, to start the sounds as a lap does.
    const double laps = std::floor(clipSeconds / lapSeconds) - 1;
    if (laps < 1)
        return;
    clipSeconds -= laps * lapSeconds;
    soundOrigin += laps * lapSeconds;
    clipFirstFrame += static_cast<int64_t>(laps) * lapFrames;
}

std::optional<size_t> MovieStream::FirstRepeatingClip() const
{
    // Files added after the clips were opened are not among them, hence the check of the size.
    // Clips before the repeating part are not in a lap yet.
    if (repeatFrom && *repeatFrom < clips.size())
        return clipIndex >= *repeatFrom ? repeatFrom : std::nullopt;
    return loops && clipIndex + 1 == clips.size() ? std::optional(clipIndex) : std::nullopt;
}

void MovieStream::UpdatePicture()
{
    const int64_t due = clipFirstFrame + FrameInClip();
    // A due frame waits until the one on show has been drawn, so that none is replaced unseen.
    if (decoded && decoded->number <= due && (!texture || texture->HasBeenDrawn()))
        ShowDecodedFrame();
    // Normally one frame ahead: with 10 shown and 10 due, it requests 11. If playback has fallen
    // behind and 15 is due, it skips to 15.
    if (!decoded && !isDecoding)
        RequestFrame(std::max(due, shownFrame + 1));
}

std::optional<size_t> MovieStream::NextClip() const
{
    if (clipIndex + 1 < clips.size())
        return clipIndex + 1;
    // A repeating part takes precedence over `loops`, which repeats the last clip alone.
    if (repeatFrom && *repeatFrom < clips.size())
        return repeatFrom;
    return loops ? std::optional(clipIndex) : std::nullopt;
}

int64_t MovieStream::FrameInClip() const
{
    // Without the tolerance, a time that was worked out from a frame could fall just short of it.
    return std::clamp<int64_t>(FloorToLong(clipSeconds * info->FrameRate() + 0.001), 0, info->totalFrames - 1);
}

std::optional<MovieFrameInfo> MovieStream::FrameInfo() const
{
    if (status != MovieStatus::Playing && status != MovieStatus::PlayEnd)
        return std::nullopt;
    const int64_t frame = FrameInClip();
    // The time within the clip is the second value over the third: frame 30 at 30000/1001 gives
    // 30030/30000, or 1.001 seconds, without rounding.
    return MovieFrameInfo{clipFirstFrame + frame, static_cast<uint64_t>(frame) * info->rateDenominator,
                          info->rateNumerator};
}

Ref<Texture> MovieStream::CurrentPicture() const
{
    return texture;
}

} // namespace Orvel
