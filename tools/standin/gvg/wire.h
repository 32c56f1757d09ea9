#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The guild war's messages as bytes, written from their field tables. The stand-in keeps to the wire format alone, so
// it checks the client's records instead of sharing them.

namespace Orvel::StandIn::Wire {

/// Writes fields in the order they are given, leaving out zeros, false and empty texts as the format does.
class Writer {
public:
    /// An int32 below zero takes ten bytes, as it would in an int64.
    Writer& Number(int field, int64_t value);
    Writer& Unsigned(int field, uint64_t value);
    Writer& Bool(int field, bool value) { return Unsigned(field, value ? 1 : 0); }
    Writer& Text(int field, std::string_view text);
    /// Written even when it is empty: a record that is there.
    Writer& Record(int field, const Writer& record) { return Record(field, record.Bytes()); }
    Writer& Record(int field, std::string_view encoded);
    /// Fields written elsewhere.
    Writer& Raw(std::string_view encoded)
    {
        bytes.append(encoded);
        return *this;
    }
    Writer& Packed(int field, const std::vector<int64_t>& values);
    /// A time, in seconds since the epoch. None when 0.
    Writer& Time(int field, int64_t seconds);

    const std::string& Bytes() const { return bytes; }

private:
    void Tag(int field, int wireType);
    void Varint(uint64_t value);

    std::string bytes;
};

/// The fields of a message, by number, in the order they came. Throws `std::runtime_error` for broken bytes.
class Fields {
public:
    explicit Fields(std::string_view bytes);

    int64_t Number(int field) const;
    std::string Text(int field) const;
    /// Packed or not.
    std::vector<int64_t> Numbers(int field) const;

private:
    std::multimap<int, uint64_t> varints;
    std::multimap<int, std::string> blobs;
};

} // namespace Orvel::StandIn::Wire
