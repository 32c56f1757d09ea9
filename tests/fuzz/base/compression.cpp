#include "base/io/compression.h"
#include "tests/fuzz/fuzz_target.h"

#include <span>

// Downloads that come gzipped, whole or streamed through the download workers' buffers in pieces of any size, and the
// LZ4 blocks inside enciphered files. The first byte chooses.
FUZZ_TARGET({
    .name = "compression",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            if (bytes.empty())
                return;
            const unsigned char choice = static_cast<unsigned char>(bytes.front());
            bytes.remove_prefix(1);
            Tolerating<CompressionError>([&] {
                if (choice % 3 == 0) {
                    GzipDecompress(bytes);
                } else if (choice % 3 == 1) {
                    const size_t piece = 1 + choice / 3;
                    std::string_view rest = bytes;
                    std::vector<char> buffer(piece * 7);
                    size_t total = 0;
                    GzipDecompress(
                        [&] {
                            const std::string_view next = rest.substr(0, piece);
                            rest.remove_prefix(next.size());
                            return next;
                        },
                        buffer, [&](std::string_view out) { total += out.size(); });
                } else {
                    // The size comes from the file's own header, which the reader bounds before it asks.
                    Lz4Decompress(bytes, std::min<size_t>(bytes.size() * 4, 1 << 20));
                }
            });
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            const std::string text = "{\"a\":[1,2,3],\"b\":\"the same words, the same words, the same words\"}";
            // The choice byte as a character: the literal "\x00" is an empty C string.
            seeds.Add(std::string(1, '\0') + Orvel::GzipCompress(text));
            seeds.Add("\x04" + Orvel::GzipCompress(text));
            seeds.Add("\x02" + Orvel::Lz4Compress(text));
        },
});
