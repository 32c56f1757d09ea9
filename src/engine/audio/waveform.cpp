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

void Waveform::DecodeInBackground()
{
    if (!std::exchange(hasBegun, true))
        RunOnWorker([self = RefTo(this)] { self->Decode(); });
}

void Waveform::DecodeNow()
{
    if (!std::exchange(hasBegun, true))
        Decode();
}

void Waveform::Decode()
{
    hasFailed = !RunGuarded("Decoding a sound", [this] {
        const auto reader = open();
        const AVFrame* frame = reader->NextFrame();
        if (!frame)
            throw MediaError("there is no sound in it");

        Resampler resampler(*frame);
        samples = std::make_unique_for_overwrite<int16_t[]>(frames * AudioChannels);
        int64_t done = 0;
        for (; frame && done < frames; frame = reader->NextFrame()) {
            done += resampler.Convert(frame, samples.get() + done * AudioChannels, frames - done);
            decodedFrames.store(done, std::memory_order_release);
        }
        done += resampler.Convert(nullptr, samples.get() + done * AudioChannels, frames - done);
        std::memset(samples.get() + done * AudioChannels, 0, (frames - done) * AudioChannels * sizeof(int16_t));
        decodedFrames.store(frames, std::memory_order_release);
    });
}

} // namespace Orvel
