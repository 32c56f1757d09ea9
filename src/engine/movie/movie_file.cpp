/*
 * Opens the picture track of a movie, works out its size, rate and length, and returns frames by
 * number as RGBA pictures. Numbers become stream timestamps for seeking, and the timestamps of
 * decoded frames become numbers again. The reader keeps its place between calls, and `nextNumber`
 * follows it, so that nearby requests read on instead of seeking.
 */
#include "engine/movie/movie_file.h"

#include "base/numbers/numeric.h"

#include <atomic>
#include <cstring>

extern "C" {
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace Orvel {
namespace {

/// Up to this far ahead, decoding the frames between is quicker than seeking.
constexpr int64_t MaxFramesToSkip = 30;

std::atomic<int> openCount = 0;

} // namespace

MovieFile::MovieFile(const std::filesystem::path& path)
    : reader(path, MediaReader::Track::Picture), converter(nullptr, &sws_freeContext)
{
    const AVStream& stream = reader.Stream();
    const AVRational rate = stream.r_frame_rate.num > 0 ? stream.r_frame_rate : stream.avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        throw MediaError("it has no frame rate");
    // Without a frame count in the stream, the length gives it: 10 seconds at 25 frames a second
    // make 250.
    const int32_t frames =
        stream.nb_frames > 0 ? static_cast<int32_t>(stream.nb_frames) : RoundToInt(reader.Seconds() * av_q2d(rate));
    if (frames <= 0)
        throw MediaError("it has no frames");
    info = {.width = stream.codecpar->width,
            .height = stream.codecpar->height,
            .totalFrames = static_cast<uint32_t>(frames),
            .rateNumerator = static_cast<uint32_t>(rate.num),
            .rateDenominator = static_cast<uint32_t>(rate.den),
            .hasSound = reader.HasSound()};
    // Counted last: a constructor that throws runs no destructor, which would take the count back.
    ++openCount;
}

MovieFile::~MovieFile()
{
    --openCount;
}

int MovieFile::OpenCount()
{
    return openCount;
}

int64_t MovieFile::FirstTimestamp() const
{
    return reader.Stream().start_time == AV_NOPTS_VALUE ? 0 : reader.Stream().start_time;
}

double MovieFile::TicksPerFrame() const
{
    // At 30 frames a second and a time base of 1/90000, a frame lasts 3000 ticks.
    return 1 / (info.FrameRate() * av_q2d(reader.Stream().time_base));
}

Picture MovieFile::ReadFrame(int64_t number)
{
    // With `nextNumber` at 10, frames 10 to 40 are reached by reading on, while 9 or 41 seeks.
    if (number < nextNumber || number > nextNumber + MaxFramesToSkip)
        reader.Seek(FirstTimestamp() + RoundToLong(static_cast<double>(number) * TicksPerFrame()));
    while (const AVFrame* frame = reader.NextFrame()) {
        const auto ticks = static_cast<double>(frame->best_effort_timestamp - FirstTimestamp());
        // With 3000 ticks to a frame, one at 6000 is number 2 and `nextNumber` becomes 3. Frames
        // before the wanted one are decoded and dropped.
        nextNumber = RoundToLong(ticks / TicksPerFrame()) + 1;
        if (nextNumber > number)
            return ToPicture(*frame);
    }
    throw MediaError("it ends before its last frame");
}

Picture MovieFile::ToPicture(const AVFrame& frame)
{
    // The call reuses the old context or frees it and makes another, so ownership has to be
    // released to it first.
    converter.reset(sws_getCachedContext(converter.release(), frame.width, frame.height,
                                         static_cast<AVPixelFormat>(frame.format), frame.width, frame.height,
                                         AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    // The converter writes past the end of each row, so it gets a buffer that FFmpeg has padded.
    const std::unique_ptr<AVFrame, void (*)(AVFrame*)> rgba(av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });
    if (!converter || std::max(frame.width, frame.height) > Picture::MaxSide)
        throw MediaError("its pictures cannot be shown");
    CheckMedia(sws_scale_frame(converter.get(), rgba.get(), &frame));

    Picture picture(frame.width, frame.height);
    // Copied row by row, since `linesize` may be larger than the pixels of a row.
    for (int y = 0; y < frame.height; ++y)
        std::memcpy(&picture.At(0, y), rgba->data[0] + y * rgba->linesize[0], frame.width * sizeof(Pixel));
    return picture;
}

} // namespace Orvel
