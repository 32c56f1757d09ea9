/*
 * Encodes sound and drawn pictures with FFmpeg and returns the finished file as a string. A Muxer
 * owns the container and collects its bytes in memory, while each Track pairs an encoder with the
 * stream it feeds. The order is fixed: add the tracks, call Begin, write the frames, end each
 * track with a null frame, then call Finish. FFmpeg's error codes pass through CheckMedia at the
 * steps that must succeed.
 */
#include "tools/content/media/media_writer.h"

#include "engine/audio/media_reader.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace Orvel {
namespace {

constexpr int SoundBitRate = 64'000;
constexpr int BufferSize = 16 * 1024;

// FFmpeg's free functions take the address of the pointer so that they can clear it, hence the
// lambda around each.
template <class T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* object) { Free(&object); })>;
using Frame = Owned<AVFrame, av_frame_free>;

struct Track {
    Owned<AVCodecContext, avcodec_free_context> encoder;
    // Belongs to the container, not to the track. Null in a default Track, by which EncodeMovie
    // knows that there is no sound.
    AVStream* stream = nullptr;
};

/// Writes a container into memory. The same input gives the same bytes.
class Muxer {
public:
    explicit Muxer(const char* format)
    {
        CheckMedia(avformat_alloc_output_context2(&container, nullptr, format, nullptr));
        container->flags |= AVFMT_FLAG_BITEXACT;
        // Must come from av_malloc, since FFmpeg may replace the buffer with another of its own.
        auto* buffer = static_cast<uint8_t*>(av_malloc(BufferSize));
        container->pb = avio_alloc_context(buffer, BufferSize, 1, this, nullptr, &WriteBytes, &Seek);
    }
    // The I/O context holds this object's address, so it must stay where it was made. Deleting the
    // copy rules out moves as well.
    Muxer(const Muxer&) = delete;

    ~Muxer()
    {
        // Fetched first, because freeing the container loses the pointer and does not free a
        // custom I/O context. The buffer is freed through the context, as it may no longer be the
        // one first allocated.
        AVIOContext* io = container->pb;
        avformat_free_context(container);
        av_freep(&io->buffer);
        avio_context_free(&io);
    }

    Track AddTrack(const char* encoderName, const std::function<void(AVCodecContext&)>& configure)
    {
        const AVCodec* codec = avcodec_find_encoder_by_name(encoderName);
        if (!codec)
            throw MediaError(std::string("FFmpeg was built without ") + encoderName);
        Track track;
        track.encoder.reset(avcodec_alloc_context3(codec));
        // The global header puts the codec's setup data in the encoder context instead of the
        // packets; it is copied to the stream below, where the container's header needs it.
        track.encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER | AV_CODEC_FLAG_BITEXACT;
        // Keeps the result from depending on how many threads the machine offers.
        track.encoder->thread_count = 1;
        // Settings must be in place before the encoder is opened, which fixes them.
        configure(*track.encoder);
        CheckMedia(avcodec_open2(track.encoder.get(), codec, nullptr));
        track.stream = avformat_new_stream(container, nullptr);
        track.stream->time_base = track.encoder->time_base;
        CheckMedia(avcodec_parameters_from_context(track.stream->codecpar, track.encoder.get()));
        return track;
    }

    // Writing the header may change a stream's time base, so tracks cannot be added afterwards and
    // Write reads the time base anew for each packet.
    void Begin() { CheckMedia(avformat_write_header(container, nullptr)); }

    /// Null ends the track.
    void Write(const Track& track, const AVFrame* frame)
    {
        CheckMedia(avcodec_send_frame(track.encoder.get(), frame));
        const Owned<AVPacket, av_packet_free> packet(av_packet_alloc());
        // One frame may yield no packet or several. The loop ends when the encoder wants more
        // input or, after a null frame, has been drained.
        while (avcodec_receive_packet(track.encoder.get(), packet.get()) >= 0) {
            // Set before the rescale, in the encoder's ticks. For pictures at 24 a second one tick
            // is a whole frame, or 512 ticks in a stream that counts 12288 a second.
            if (packet->duration == 0)
                packet->duration = 1;
            av_packet_rescale_ts(packet.get(), track.encoder->time_base, track.stream->time_base);
            packet->stream_index = track.stream->index;
            // Queues packets to put the tracks in time order, and takes over the packet's data,
            // leaving it blank for the next round.
            CheckMedia(av_interleaved_write_frame(container, packet.get()));
        }
    }

    std::string Finish()
    {
        CheckMedia(av_write_trailer(container));
        // Empties the muxer, so this can be called just once, after all tracks have been ended.
        return std::move(bytes);
    }

private:
    static int WriteBytes(void* opaque, uint8_t* data, int size)
    {
        auto& self = *static_cast<Muxer*>(opaque);
        // Overwrites what is there and appends the rest. With 100 bytes held, 20 written at 90
        // replace 10 and add 10. The position must not lie beyond the end.
        self.bytes.replace(self.position, size, reinterpret_cast<const char*>(data), size);
        self.position += size;
        return size;
    }

    static int64_t Seek(void* opaque, int64_t offset, int whence)
    {
        // Absolute moves are enough for a muxer that goes back to fill in a size it could not know
        // earlier.
        if (whence != SEEK_SET)
            return AVERROR(ENOSYS);
        static_cast<Muxer*>(opaque)->position = offset;
        return offset;
    }

    AVFormatContext* container = nullptr;
    std::string bytes;
    size_t position = 0;
};

Track AddSoundTrack(Muxer& muxer)
{
    return muxer.AddTrack("libopus", [](AVCodecContext& encoder) {
        encoder.sample_fmt = AV_SAMPLE_FMT_FLT;
        encoder.sample_rate = Recording::Rate;
        // One tick is one sample per channel, so a frame's timestamp is simply its first sample's
        // index.
        encoder.time_base = {1, Recording::Rate};
        encoder.bit_rate = SoundBitRate;
        encoder.compression_level = 4;
        av_channel_layout_default(&encoder.ch_layout, 2);
    });
}

void WriteSound(Muxer& muxer, const Track& track, const Recording& sound)
{
    const AVCodecContext& encoder = *track.encoder;
    for (int first = 0; first < sound.Frames(); first += encoder.frame_size) {
        // A new frame each time, because the encoder may still hold a reference to the last one.
        const Frame frame(av_frame_alloc());
        frame->format = encoder.sample_fmt;
        frame->ch_layout = encoder.ch_layout;
        // The last frame may be shorter than the rest.
        frame->nb_samples = std::min(encoder.frame_size, sound.Frames() - first);
        frame->pts = first;
        CheckMedia(av_frame_get_buffer(frame.get(), 0));
        std::memcpy(frame->data[0], &sound.samples[2 * first], 2 * frame->nb_samples * sizeof(float));
        muxer.Write(track, frame.get());
    }
    muxer.Write(track, nullptr);
}

// This pixel format stores colour at half the width and height, so the footage should have even
// dimensions.
Track AddPictureTrack(Muxer& muxer, const Footage& footage)
{
    return muxer.AddTrack("libx264", [&](AVCodecContext& encoder) {
        encoder.width = footage.width;
        encoder.height = footage.height;
        encoder.pix_fmt = AV_PIX_FMT_YUV420P;
        encoder.time_base = {1, footage.framesPerSecond};
        encoder.framerate = {footage.framesPerSecond, 1};
        av_opt_set(encoder.priv_data, "preset", "veryfast", 0);
        av_opt_set(encoder.priv_data, "crf", "20", 0);
        // Without frames that refer to later ones, a decoder gives each picture out as it decodes it and holds none
        // back to reorder them: a movie that plays keeps fewer of its pictures in the decoder's memory.
        encoder.max_b_frames = 0;
    });
}

void WritePictures(Muxer& muxer, const Track& track, const Footage& footage)
{
    // The size stays the same; just the pixel format changes.
    const std::unique_ptr<SwsContext, void (*)(SwsContext*)> converter(
        sws_getContext(footage.width, footage.height, AV_PIX_FMT_0RGB32, footage.width, footage.height,
                       AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr),
        &sws_freeContext);
    for (int number = 0; number < footage.frames; ++number) {
        const Frame frame(av_frame_alloc());
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = footage.width;
        frame->height = footage.height;
        frame->pts = number;
        CheckMedia(av_frame_get_buffer(frame.get(), 0));
        // Packed RGB fills one plane, and the other pointers stay null. The picture is converted
        // before the next draw, so the drawer may reuse its buffer.
        const uint8_t* planes[4] = {footage.draw(number)};
        const int strides[4] = {footage.width * 4};
        CheckMedia(sws_scale(converter.get(), planes, strides, 0, footage.height, frame->data, frame->linesize));
        muxer.Write(track, frame.get());
    }
    muxer.Write(track, nullptr);
}

} // namespace

std::string EncodeSound(const Recording& sound)
{
    Muxer muxer("ogg");
    const Track track = AddSoundTrack(muxer);
    muxer.Begin();
    WriteSound(muxer, track, sound);
    return muxer.Finish();
}

std::string EncodeMovie(const Footage& footage, const Recording& sound)
{
    Muxer muxer("mp4");
    const Track pictureTrack = AddPictureTrack(muxer, footage);
    const Track soundTrack = sound.samples.empty() ? Track() : AddSoundTrack(muxer);
    muxer.Begin();
    if (soundTrack.stream)
        WriteSound(muxer, soundTrack, sound);
    WritePictures(muxer, pictureTrack, footage);
    return muxer.Finish();
}

} // namespace Orvel
