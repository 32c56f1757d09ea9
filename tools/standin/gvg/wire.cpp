/*
 * Turns numbered fields into protobuf wire bytes and back, using just varints and length-prefixed
 * blobs. Writer appends a tag and then a value to one buffer, so call order is byte order. Fields
 * parses a whole message in its constructor into two multimaps, where its getters look, giving
 * zero or empty for an absent field.
 */
#include "tools/standin/gvg/wire.h"

#include <stdexcept>

namespace Orvel::StandIn::Wire {
namespace {

enum WireType { VarintType = 0, LengthType = 2 };

// Takes seven bits per byte, lowest group first, and leaves position just past the varint: AC 02
// gives 0x2C + (2 << 7) = 300.
uint64_t ReadVarint(std::string_view bytes, size_t& position)
{
    uint64_t value = 0;
    // Ten bytes at most, with shifts from 0 to 63, so the shift stays below the 64-bit width.
    for (int shift = 0; shift < 70; shift += 7) {
        if (position >= bytes.size())
            throw std::runtime_error("A varint is cut short");
        const auto byte = static_cast<uint8_t>(bytes[position++]);
        value |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return value;
    }
    throw std::runtime_error("A varint is too long");
}

} // namespace

void Writer::Tag(int field, int wireType)
{
    // Field 2 with LengthType gives 2 << 3 | 2 = 18.
    Varint(static_cast<uint64_t>(field) << 3 | static_cast<uint64_t>(wireType));
}

void Writer::Varint(uint64_t value)
{
    while (value >= 0x80) {
        bytes.push_back(static_cast<char>(value | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<char>(value));
}

Writer& Writer::Number(int field, int64_t value)
{
    return Unsigned(field, static_cast<uint64_t>(value));
}

Writer& Writer::Unsigned(int field, uint64_t value)
{
    if (value != 0) {
        Tag(field, VarintType);
        Varint(value);
    }
    return *this;
}

Writer& Writer::Text(int field, std::string_view text)
{
    if (!text.empty()) {
        Tag(field, LengthType);
        Varint(text.size());
        bytes.append(text);
    }
    return *this;
}

Writer& Writer::Record(int field, std::string_view encoded)
{
    Tag(field, LengthType);
    Varint(encoded.size());
    bytes.append(encoded);
    return *this;
}

Writer& Writer::Packed(int field, const std::vector<int64_t>& values)
{
    if (values.empty())
        return *this;
    // The length goes before the values, so they are encoded apart first. Zeros among them are
    // kept, as Varint is called directly.
    Writer packed;
    for (const int64_t value : values)
        packed.Varint(static_cast<uint64_t>(value));
    Tag(field, LengthType);
    Varint(packed.bytes.size());
    bytes.append(packed.bytes);
    return *this;
}

Writer& Writer::Time(int field, int64_t seconds)
{
    return seconds == 0 ? *this : Record(field, Writer().Number(1, seconds));
}

Fields::Fields(std::string_view bytes)
{
    for (size_t position = 0; position < bytes.size();) {
        const uint64_t tag = ReadVarint(bytes, position);
        const int field = static_cast<int>(tag >> 3);
        switch (tag & 7) {
        case VarintType: varints.emplace(field, ReadVarint(bytes, position)); break;
        case LengthType: {
            const uint64_t size = ReadVarint(bytes, position);
            // Comparing with what is left avoids the overflow that position + size could have.
            if (size > bytes.size() - position)
                throw std::runtime_error("A field runs past the end");
            blobs.emplace(field, bytes.substr(position, size));
            position += size;
            break;
        }
        default: throw std::runtime_error("The stand-in reads no fixed-size fields");
        }
    }
}

int64_t Fields::Number(int field) const
{
    // Equal keys keep their insertion order, so for a repeated field the last value on the wire
    // wins.
    const auto [first, last] = varints.equal_range(field);
    return first == last ? 0 : static_cast<int64_t>(std::prev(last)->second);
}

std::string Fields::Text(int field) const
{
    const auto [first, last] = blobs.equal_range(field);
    return first == last ? "" : std::prev(last)->second;
}

std::vector<int64_t> Fields::Numbers(int field) const
{
    std::vector<int64_t> numbers;
    // Unpacked values come first, then those from packed blobs, whatever their order on the wire.
    for (auto [it, last] = varints.equal_range(field); it != last; ++it)
        numbers.push_back(static_cast<int64_t>(it->second));
    for (auto [it, last] = blobs.equal_range(field); it != last; ++it) {
        for (size_t position = 0; position < it->second.size();)
            numbers.push_back(static_cast<int64_t>(ReadVarint(it->second, position)));
    }
    return numbers;
}

} // namespace Orvel::StandIn::Wire
