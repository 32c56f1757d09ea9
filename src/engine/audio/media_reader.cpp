/*
 * Decodes one audio or video track from a C++ stream through FFmpeg. The constructor opens the
 * container over two stream callbacks, picks the best track of the wanted kind and opens its
 * decoder. NextFrame then pulls frames and feeds packets whenever the decoder runs short. The
 * FFmpeg objects belong to one state object, and failures that CheckMedia sees leave as
 * exceptions.
 */
#include "engine/audio/media_reader.h"

#include <fstream>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace Orvel {
namespace {

constexpr int BufferSize = 16 * 1024;
/// Left to itself FFmpeg also takes playlists, which would have it open whatever they name.
constexpr const char* Containers = "mov,matroska,ogg,flac,wav";
// Limits the area and not each side: 8192 by 2048 comes to the same 16,777,216 pixels as 4096 by
// 4096.
constexpr int64_t MaxPixels = 4096 * 4096;

int ReadInput(void* opaque, uint8_t* buffer, int size)
{
    auto& input = *static_cast<std::istream*>(opaque);
    input.read(reinterpret_cast<char*>(buffer), size);
    // A short read near the end still hands over its bytes. The end is reported only once nothing
    // was read, because FFmpeg does not take 0 as the end.
    return input.gcount() > 0 ? static_cast<int>(input.gcount()) : AVERROR_EOF;
}

int64_t SeekInput(void* opaque, int64_t offset, int whence)
{
    // FFmpeg asks for the total size this way. On a refusal it finds the size by seeking to the
    // end.
    if (whence == AVSEEK_SIZE)
        return AVERROR(ENOSYS);
    auto& input = *static_cast<std::istream*>(opaque);
    // Reading past the end sets the fail bit, and seekg does nothing while that is set.
    input.clear();
    input.seekg(offset, whence == SEEK_SET ? std::ios::beg : whence == SEEK_CUR ? std::ios::cur : std::ios::end);
    return input.tellg();
}

// Failures come back as results, and are logged with their context by whoever asked.
[[maybe_unused]] const bool isQuiet = (av_log_set_level(AV_LOG_QUIET), true);

} // namespace

// Results of zero or more pass through, so a call that returns an index can be wrapped in place.
int CheckMedia(int result)
{
    if (result >= 0)
        return result;
    char text[AV_ERROR_MAX_STRING_SIZE];
    av_strerror(result, text, sizeof text);
    throw MediaError(text);
}

struct MediaReader::State {
    std::unique_ptr<std::istream> input;
    AVIOContext* io = nullptr;
    AVFormatContext* container = nullptr;
    AVStream* stream = nullptr;
    AVCodecContext* decoder = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();

    // Also runs after a failed open, when some pointers are still null, which these calls accept.
    // The container is closed before the I/O context that it reads through, and the input stream,
    // a member, goes after both. The buffer is freed through the context because FFmpeg may have
    // replaced the one first allocated.
    ~State()
    {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
        avformat_close_input(&container);
        if (io)
            av_freep(&io->buffer);
        avio_context_free(&io);
    }

    void OpenContainer()
    {
        auto* buffer = static_cast<uint8_t*>(av_malloc(BufferSize));
        io = avio_alloc_context(buffer, BufferSize, 0, input.get(), &ReadInput, nullptr, &SeekInput);
        container = avformat_alloc_context();
        // Set before opening, so that FFmpeg reads through the callbacks and leaves the context to
        // its owner. The file name passed below can then be empty.
        container->pb = io;
        // Copied with FFmpeg's allocator, because the container frees its own options.
        container->format_whitelist = av_strdup(Containers);
        CheckMedia(avformat_open_input(&container, "", nullptr, nullptr));
        CheckMedia(avformat_find_stream_info(container, nullptr));
    }

    void OpenDecoder(AVMediaType type)
    {
        const AVCodec* codec = nullptr;
        // A file without a track of this type gives a negative result, so CheckMedia throws before
        // the array is indexed.
        stream = container->streams[CheckMedia(av_find_best_stream(container, type, -1, -1, &codec, 0))];
        // Lets the demuxer drop the packets of the other tracks early. FeedDecoder still checks
        // the index of what it gets.
        for (AVStream* other : std::span(container->streams, container->nb_streams))
            other->discard = other == stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;

        decoder = avcodec_alloc_context3(codec);
        CheckMedia(avcodec_parameters_to_context(decoder, stream->codecpar));
        decoder->pkt_timebase = stream->time_base;
        decoder->max_pixels = MaxPixels;
        CheckMedia(avcodec_open2(decoder, codec, nullptr));
    }

    // Sends the decoder the next packet of the chosen track, skipping others. At the end of the
    // file it sends null instead, which makes the decoder give out the frames that it still holds
    // back.
    void FeedDecoder()
    {
        int result = 0;
        do {
            av_packet_unref(packet);
            result = av_read_frame(container, packet);
        } while (result >= 0 && packet->stream_index != stream->index);
        if (result != AVERROR_EOF)
            CheckMedia(result);
        CheckMedia(avcodec_send_packet(decoder, result == AVERROR_EOF ? nullptr : packet));
    }
};

MediaReader::MediaReader(const std::filesystem::path& file, Track track)
    : MediaReader(std::make_unique<std::ifstream>(file, std::ios::binary), track)
{
}

MediaReader::MediaReader(std::unique_ptr<std::istream> input, Track track) : state(std::make_unique<State>())
{
    if (!*input)
        throw MediaError("the file cannot be opened");
    // The state already exists here, so if either step below throws, its destructor releases
    // whatever was opened.
    state->input = std::move(input);
    state->OpenContainer();
    state->OpenDecoder(track == Track::Sound ? AVMEDIA_TYPE_AUDIO : AVMEDIA_TYPE_VIDEO);
}

MediaReader::~MediaReader() = default;

const AVStream& MediaReader::Stream() const
{
    return *state->stream;
}

double MediaReader::Seconds() const
{
    // Durations count in units of the time base: 96000 at 1/48000 is 2 seconds. An unknown one is
    // negative and falls through to the container's, where it becomes 0.
    if (Stream().duration > 0)
        return static_cast<double>(Stream().duration) * av_q2d(Stream().time_base);
    return static_cast<double>(std::max<int64_t>(state->container->duration, 0)) / AV_TIME_BASE;
}

bool MediaReader::HasSound() const
{
    return av_find_best_stream(state->container, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
}

const AVFrame* MediaReader::NextFrame()
{
    int result = 0;
    // One packet may yield no frame or several, so the decoder is asked first and fed only when it
    // wants more input.
    while ((result = avcodec_receive_frame(state->decoder, state->frame)) == AVERROR(EAGAIN))
        state->FeedDecoder();
    if (result == AVERROR_EOF)
        return nullptr;
    CheckMedia(result);
    return state->frame;
}

void MediaReader::Seek(int64_t timestamp)
{
    CheckMedia(av_seek_frame(state->container, state->stream->index, timestamp, AVSEEK_FLAG_BACKWARD));
    // Drops frames buffered from the old position. It also ends draining, so a reader that had
    // reached the end can decode again.
    avcodec_flush_buffers(state->decoder);
}

} // namespace Orvel
