#pragma once

#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Orvel {

/// Data that is damaged, cut short, or not of the size that it should be.
class CompressionError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

std::string GzipCompress(std::string_view data);
std::string GzipDecompress(std::string_view compressed);

/// For data too large to hold. `read` gives the next piece of the input, and an empty one at its end; the output is
/// gathered in `buffer` and handed to `write` piece by piece.
void GzipDecompress(const std::function<std::string_view()>& read, std::span<char> buffer,
                    const std::function<void(std::string_view)>& write);

/// One LZ4 block, which does not record its own size.
std::string Lz4Compress(std::string_view data);
/// The block must hold exactly `size` bytes. Bound a size from outside before passing it.
std::string Lz4Decompress(std::string_view block, size_t size);

} // namespace Orvel
