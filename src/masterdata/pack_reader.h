#pragma once

#include "masterdata/table_registry.h"

#include <stdexcept>

namespace Orvel {

/// A pack that was made for another build, or is damaged.
class MasterDataError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

inline constexpr size_t PackTrailerSize = 16;

/// Reads tables, one after another, from the little-endian bytes of a pack's body. It trusts no count and no length.
class PackReader {
public:
    explicit PackReader(std::span<const uint8_t> bytes) : bytes(bytes) {}

    /// Throws `MasterDataError`, naming the table.
    TableStorage ReadTable(const TableInfo& table, const Shared* owningLoad);

    size_t Position() const { return position; }

private:
    TableStorage ReadRows(const TableInfo& table, const Shared* owningLoad);
    void ReadKey(const ValueType& keyType, KeyIndex& keys);
    void ReadValue(const ValueType& type, void* value);
    int32_t ReadInt32();
    /// The next four bytes, which must be there, left to be read.
    int32_t PeekInt32() const;
    std::string ReadStringEx();
    const uint8_t* Take(size_t count);

    std::span<const uint8_t> bytes;
    size_t position = 0;
    std::u16string codeUnits;
};

} // namespace Orvel
