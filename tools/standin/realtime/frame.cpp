/*
 * Translates between `Frame` and its bytes: a head of twelve bytes, then sections of a tag, a
 * length and data, with all numbers big-endian. `Take` and `Bytes` mirror each other, so a change
 * to the layout or the padding must be made in both. Padding exists only in the bytes, and the
 * sections in memory are without it.
 */
#include "tools/standin/realtime/frame.h"

namespace Orvel::StandIn {
namespace {

// Two bytes each for the type and the body's length, then four each for the sender's and the
// receiver's time.
constexpr size_t HeadSize = 12;

bool IsPadded(uint16_t tag)
{
    return tag == Frame::Topic || tag == Frame::Token || tag >= 0x8000;
}

// Reading past the end throws `std::out_of_range` through `at`, which is how `Take` notices
// malformed lengths.
uint64_t Read(std::string_view bytes, size_t at, size_t width)
{
    return width == 0 ? 0 : Read(bytes, at, width - 1) * 256 + static_cast<uint8_t>(bytes.at(at + width - 1));
}

// Keeps the lowest `width` bytes: 20000 in two bytes is 4E 20.
std::string Written(uint64_t value, size_t width)
{
    return width == 0 ? "" : Written(value / 256, width - 1) + static_cast<char>(value % 256);
}

} // namespace

Frame::Section Frame::Number(Tag tag, uint32_t value)
{
    return {tag, Written(value, 4)};
}

Frame::Section Frame::WideNumber(Tag tag, uint64_t value)
{
    return {tag, Written(value, 8)};
}

std::optional<Frame> Frame::Take(std::string& bytes)
{
    // Nothing is taken until the whole message is there, so the caller can append more bytes and
    // try again.
    if (bytes.size() < HeadSize || bytes.size() < HeadSize + Read(bytes, 2, 2))
        return std::nullopt;

    Frame frame{static_cast<Type>(Read(bytes, 0, 2)),
                {},
                static_cast<uint32_t>(Read(bytes, 4, 4)),
                static_cast<uint32_t>(Read(bytes, 8, 4))};
    const std::string body = bytes.substr(HeadSize, Read(bytes, 2, 2));
    bytes.erase(0, HeadSize + body.size());
    for (size_t at = 0; at < body.size();) {
        const auto tag = static_cast<uint16_t>(Read(body, at, 2));
        const size_t length = Read(body, at + 2, 2);
        const size_t lastByte = Read(body, at + 3 + length, 1);
        std::string data = body.substr(at + 4, length);
        // The last byte tells how many zeros stand before it. A count too large for the data wraps
        // the position around, and `erase` throws.
        if (IsPadded(tag))
            data.erase(length - lastByte - 1);
        frame.sections.push_back({tag, std::move(data)});
        at += 4 + length;
    }
    return frame;
}

std::string Frame::Bytes() const
{
    std::string body;
    for (auto [tag, data] : sections) {
        if (IsPadded(tag)) {
            // Fills up to a multiple of four, count byte included: five bytes get two zeros and
            // the byte 2, making eight. Four bytes get three zeros and the byte 3.
            const size_t zeros = 3 - data.size() % 4;
            data += std::string(zeros, '\0') + static_cast<char>(zeros);
        }
        body += Written(tag, 2) + Written(data.size(), 2) + data;
    }
    return Written(type, 2) + Written(body.size(), 2) + Written(senderTime, 4) + Written(receiverTime, 4) + body;
}

std::vector<std::string> Frame::Texts(Tag tag) const
{
    std::vector<std::string> texts;
    for (const Section& section : sections) {
        if (section.tag == tag)
            texts.push_back(section.data);
    }
    return texts;
}

uint32_t Frame::NumberOf(Tag tag) const
{
    return static_cast<uint32_t>(Read(Texts(tag).at(0), 0, 4));
}

uint64_t Frame::WideNumberOf(Tag tag) const
{
    return Read(Texts(tag).at(0), 0, 8);
}

} // namespace Orvel::StandIn
