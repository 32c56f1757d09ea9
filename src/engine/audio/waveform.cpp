#include "engine/audio/waveform.h"

#include "base/log.h"
#include "engine/audio/media_reader.h"
#include "engine/services/workers.h"

#include <cstring>

extern "C" {
#include <libswresample/swresample.h>
}

namespace Orvel {
namespace {

/// Turns decoded frames of any one format into the mixer's.
class Resampler {
public:
    explicit Resampler(const AVFrame& first)
        : format(first.format), channels(first.ch_layout.nb_channels), rate(first.sample_rate)
    {
        AVChannelLayout from{};
        AVChannelLayout to{};
        av_channel_layout_default(&from, channels);
        av_channel_layout_default(&to, AudioChannels);
        SwrContext* made = nullptr;
        CheckMedia(swr_alloc_set_opts2(&made, &to, AV_SAMPLE_FMT_S16, AudioRate, &from,
                                       static_cast<AVSampleFormat>(format), rate, 0, nullptr));
        context.reset(made);
        if (channels == 1) {
            constexpr double BothSidesInFull[] = {1, 1};
            CheckMedia(swr_set_matrix(made, BothSidesInFull, 1));
        }
        CheckMedia(swr_init(made));
    }

    /// Answers the frames written. Without `frame` it gives up what it has held back.
    int Convert(const AVFrame* frame, int16_t* output, int64_t room)
    {
        if (frame &&
            (frame->format != format || frame->ch_layout.nb_channels != channels || frame->sample_rate != rate))
            throw MediaError("the sound changes its format midway");
        auto* bytes = reinterpret_cast<uint8_t*>(output);
        const auto** input = frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr;
        return CheckMedia(
            swr_convert(context.get(), &bytes, static_cast<int>(room), input, frame ? frame->nb_samples : 0));
    }

private:
    int format;
    int channels;
    int rate;
    std::unique_ptr<SwrContext, void (*)(SwrContext*)> context{nullptr, [](SwrContext* made) { swr_free(&made); }};
};

} // namespace

Waveform::Waveform(int64_t frames, std::function<std::unique_ptr<MediaReader>()> open)
    : frames(std::clamp<int64_t>(frames, 1, MaxFrames)), open(std::move(open))
{
}

Waveform::~Waveform() = default;

std::shared_ptr<const Waveform::Decoding> Waveform::DecodeInBackground()
{
    return Start(true);
}

std::shared_ptr<const Waveform::Decoding> Waveform::DecodeNow()
{
    return Start(false);
}

std::shared_ptr<const Waveform::Decoding> Waveform::Start(bool inBackground)
{
    if (auto kept = current.lock())
        return kept;
    if (hasFailed)
        return nullptr;
    auto decoding = std::make_shared<Decoding>();
    current = decoding;
    if (frames <= KeptFrames)
        kept = decoding;
    if (inBackground)
        RunOnWorker([self = RefTo(this), into = std::weak_ptr(decoding)] { self->Decode(into); });
    else
        Decode(decoding);
    return decoding;
}

void Waveform::Decode(const std::weak_ptr<Decoding>& into)
{
    // The decoding is held only a stretch at a time, so that the last of its sounds can let go of it meanwhile: then
    // there is no need to go on, and what was decoded goes with the last holder, whichever thread that is.
    const bool isDone = RunGuarded("Decoding a sound", [&] {
        if (into.expired())
            return;
        const auto reader = open();
        const AVFrame* frame = reader->NextFrame();
        if (!frame)
            throw MediaError("there is no sound in it");

        Resampler resampler(*frame);
        if (const auto decoding = into.lock())
            decoding->samples = std::make_unique_for_overwrite<int16_t[]>(frames * AudioChannels);
        int64_t done = 0;
        for (; frame && done < frames; frame = reader->NextFrame()) {
            const auto decoding = into.lock();
            if (!decoding)
                return;
            done += resampler.Convert(frame, decoding->samples.get() + done * AudioChannels, frames - done);
            decoding->decodedFrames.store(done, std::memory_order_release);
        }
        const auto decoding = into.lock();
        if (!decoding)
            return;
        int16_t* samples = decoding->samples.get();
        done += resampler.Convert(nullptr, samples + done * AudioChannels, frames - done);
        std::memset(samples + done * AudioChannels, 0, (frames - done) * AudioChannels * sizeof(int16_t));
        decoding->decodedFrames.store(frames, std::memory_order_release);
    });
    // A decoding that fails leaves the wave failed for good, whatever another one did before it.
    if (!isDone)
        hasFailed = true;
}

} // namespace Orvel
