#include "base/guid.h"

#include "base/io/crypto.h"

namespace Orvel {

std::string NewGuid(GuidFormat format)
{
    std::string bytes = RandomBytes(16);
    // Marks it as version 4 of the standard variant.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    std::string text = ToHex(bytes);
    if (format == GuidFormat::Hyphens) {
        for (const size_t position : {8, 13, 18, 23})
            text.insert(position, 1, '-');
    }
    return text;
}

} // namespace Orvel
