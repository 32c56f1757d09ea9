#include "base/io/compression.h"

#define ZLIB_CONST
#include <lz4.h>
#include <zlib.h>

namespace Orvel {
namespace {

/// The largest window, inside a gzip header and trailer.
constexpr int GzipWindowBits = MAX_WBITS + 16;
constexpr int DefaultMemoryLevel = 8;

using StreamCloser = std::unique_ptr<z_stream, int (*)(z_stream*)>;

int CompressibleLength(size_t size)
{
    if (size > LZ4_MAX_INPUT_SIZE)
        throw CompressionError("The data is too long.");
    return static_cast<int>(size);
}

void SetInput(z_stream& stream, std::string_view input)
{
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = CompressibleLength(input.size());
}

void SetOutput(z_stream& stream, std::span<char> output)
{
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = CompressibleLength(output.size());
}

} // namespace

std::string GzipCompress(std::string_view data)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, DefaultMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    const StreamCloser closer(&stream, deflateEnd);
    std::string compressed(deflateBound(&stream, data.size()), '\0');
    SetInput(stream, data);
    SetOutput(stream, compressed);
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        throw CompressionError("The data could not be compressed.");
    compressed.resize(stream.total_out);
    return compressed;
}

void GzipDecompress(const std::function<std::string_view()>& read, std::span<char> buffer,
                    const std::function<void(std::string_view)>& write)
{
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK)
        throw std::bad_alloc();
    const StreamCloser closer(&stream, inflateEnd);
    for (int status = Z_OK; status != Z_STREAM_END;) {
        if (stream.avail_in == 0)
            SetInput(stream, read());
        SetOutput(stream, buffer);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            throw CompressionError(fmt::format("Bad gzip data: {}.", stream.msg ? stream.msg : "it is cut short"));
        write({buffer.data(), buffer.size() - stream.avail_out});
    }
}

std::string GzipDecompress(std::string_view compressed)
{
    std::string data;
    std::array<char, 65536> buffer;
    GzipDecompress([&] { return std::exchange(compressed, {}); }, buffer,
                   [&](std::string_view piece) { data += piece; });
    return data;
}

std::string Lz4Compress(std::string_view data)
{
    const int length = CompressibleLength(data.size());
    const int capacity = LZ4_compressBound(length);
    std::string block(capacity, '\0');
    block.resize(LZ4_compress_default(data.data(), block.data(), length, capacity));
    return block;
}

std::string Lz4Decompress(std::string_view block, size_t size)
{
    const int length = CompressibleLength(size);
    std::string data(size, '\0');
    if (LZ4_decompress_safe(block.data(), data.data(), CompressibleLength(block.size()), length) != length)
        throw CompressionError("Bad LZ4 data.");
    return data;
}

} // namespace Orvel
