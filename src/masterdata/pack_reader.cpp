/*
 * Turns the bytes of a pack into table rows and key indexes. For each row ReadRows takes the key,
 * if the table has one, and then the columns in their declared order, and every read but a peek
 * moves one shared position on. That position lives on between calls, so a reader must be asked
 * for its tables in the order in which they lie in the pack. Data that does not fit ends in a
 * MasterDataError, to which ReadTable adds the table's name.
 */
#include "masterdata/pack_reader.h"

#include "base/text/text.h"
#include "base/time/date_time.h"
#include "masterdata/key_index.h"

#include <array>
#include <bit>
#include <cstring>

namespace Orvel {
namespace {

static_assert(std::endian::native == std::endian::little, "Numbers are copied from the pack as they stand");

using Kind = ValueType::Kind;

/// For a string or a date, the size of an empty one.
size_t EncodedSize(const ValueType& type)
{
    // Four bytes hold a number, an enum, or the length that stands before a text or a date.
    return type.kind == Kind::Bool ? 1 : type.kind == Kind::Int64 ? 8 : 4;
}

/// The UTF-16 of "yyyy-MM-dd HH:mm:ss", the form in which the content writes every date.
constexpr std::string_view PlainDateForm = "0000-00-00 00:00:00";
constexpr int32_t PlainDateBytes = 2 * PlainDateForm.size();

/// A date in the plain form, read from its code units with no text made for it; nothing for one in any other form, or
/// for a day that does not exist, which the general reading takes instead.
std::optional<DateTime> ReadPlainDate(std::span<const uint8_t> units)
{
    std::array<int, 6> parts{};
    size_t part = 0;
    for (size_t i = 0; i < PlainDateForm.size(); ++i) {
        const uint8_t unit = units[2 * i];
        if (units[2 * i + 1] != 0)
            return std::nullopt;
        // A separator must match exactly and moves on to the next part: "2024-05" leaves 2024 in
        // parts[0] and 5 in parts[1].
        if (PlainDateForm[i] != '0') {
            if (unit != PlainDateForm[i])
                return std::nullopt;
            ++part;
        } else if (unit >= '0' && unit <= '9') {
            parts[part] = parts[part] * 10 + (unit - '0');
        } else {
            return std::nullopt;
        }
    }
    const auto [year, month, day, hour, minute, second] = parts;
    // The month's range is tested before DaysInMonth is asked about it, so the order matters.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    return DateTime(year, month, day) + TimeSpan(hour, minute, second);
}

} // namespace

TableStorage PackReader::ReadTable(const TableInfo& table, const Shared* owningLoad)
{
    try {
        return ReadRows(table, owningLoad);
    } catch (const MasterDataError& error) {
        throw MasterDataError(fmt::format("{}: {}", table.name, error.what()));
    }
}

TableStorage PackReader::ReadRows(const TableInfo& table, const Shared* owningLoad)
{
    const std::span<const Field> columns = table.Columns();
    size_t smallestRow = table.keyType ? EncodedSize(*table.keyType) : 0;
    for (const Field& column : columns)
        smallestRow += EncodedSize(*column.type);

    int32_t count = ReadInt32();
    // A keyed table with a negative count is read as empty; without a key the same count is an
    // error below.
    if (table.keyType)
        count = std::max(count, 0);
    // Tested before makeRows takes memory for the rows. With a number as key and one text column a
    // row takes at least 4 + 4 bytes, so a count of 100 needs 800 bytes still unread.
    if (count < 0 || count * smallestRow > bytes.size() - position)
        throw MasterDataError(fmt::format("the data cannot hold {} rows", count));

    TableStorage storage{table.makeRows(count, owningLoad), static_cast<size_t>(count)};
    std::shared_ptr<KeyIndex> keys;
    if (table.keyType) {
        keys = std::make_shared<KeyIndex>();
        keys->Reserve(storage.size);
    }
    for (size_t i = 0; i < storage.size; ++i) {
        // One key goes in for each row, so a key's place in the index is the number of its row.
        if (keys)
            ReadKey(*table.keyType, *keys);
        void* row = table.RowAt(storage, i);
        for (const Field& column : columns)
            ReadValue(*column.type, column.In(row));
    }
    if (keys) {
        keys->Finish();
        storage.keys = std::move(keys);
    }
    return storage;
}

void PackReader::ReadKey(const ValueType& keyType, KeyIndex& keys)
{
    if (keyType.kind == Kind::String) {
        if (const std::string key = ReadStringEx(); !keys.Add(key))
            throw MasterDataError(fmt::format("the key {} is repeated", key));
    } else if (const int32_t number = ReadInt32(); !keys.Add(number)) {
        throw MasterDataError(fmt::format("the key {} is repeated", number));
    }
}

void PackReader::ReadValue(const ValueType& type, void* value)
{
    switch (type.kind) {
    case Kind::Bool: *static_cast<bool*>(value) = *Take(1) != 0; return;
    case Kind::Int32:
    case Kind::Enum:
    // Copied bytewise, since the position need not be a multiple of four.
    case Kind::Float: std::memcpy(value, Take(4), 4); return;
    case Kind::Int64: std::memcpy(value, Take(8), 8); return;
    case Kind::String: *static_cast<std::string*>(value) = ReadStringEx(); return;
    default: break;
    }

    if (*type.id != typeid(DateTime))
        throw MasterDataError(fmt::format("a column cannot be a {}", TypeName(*type.id)));
    // The length is only peeked at, so that a date in another form is still there, length and all,
    // for ReadStringEx. The room is tested first because PeekInt32 does not test it.
    if (bytes.size() - position >= 4 + PlainDateBytes && PeekInt32() == PlainDateBytes) {
        if (const std::optional<DateTime> date = ReadPlainDate(bytes.subspan(position + 4, PlainDateBytes))) {
            position += 4 + PlainDateBytes;
            *static_cast<DateTime*>(value) = *date;
            return;
        }
    }
    const std::string text = ReadStringEx();
    const std::optional<DateTime> date = DateTime::TryParse(text);
    if (!date)
        throw MasterDataError(fmt::format("\"{}\" is not a date", text));
    *static_cast<DateTime*>(value) = *date;
}

int32_t PackReader::ReadInt32()
{
    int32_t value = 0;
    std::memcpy(&value, Take(sizeof value), sizeof value);
    return value;
}

int32_t PackReader::PeekInt32() const
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + position, sizeof value);
    return value;
}

std::string PackReader::ReadStringEx()
{
    const int32_t byteCount = ReadInt32();
    if (byteCount < 0)
        throw MasterDataError(fmt::format("a text cannot be {} bytes long", byteCount));

    const uint8_t* encoded = Take(byteCount);
    if (byteCount == 0)
        return {};
    // The buffer is a member, so its memory serves one text after another. Of 5 bytes, 4 make two
    // code units and the odd one becomes U+FFFD.
    codeUnits.resize(byteCount / 2);
    std::memcpy(codeUnits.data(), encoded, codeUnits.size() * 2);
    if (byteCount % 2 != 0)
        codeUnits += u'\uFFFD';
    return ToUtf8(codeUnits);
}

const uint8_t* PackReader::Take(size_t count)
{
    // The position never passes the end, so this subtraction cannot wrap, whereas position + count
    // could for a huge count.
    if (count > bytes.size() - position)
        throw MasterDataError("the data ends too soon");
    return bytes.data() + std::exchange(position, position + count);
}

} // namespace Orvel
