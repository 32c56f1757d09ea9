/*
 * Builds text in buffers that are used again instead of allocated each time. The builder's
 * appending methods write to the end of one string and return the builder, so calls chain; numbers
 * are turned into digits on the stack first. The converter rotates through several builders to let
 * recent results live a little longer. The pool hands whole strings out and takes them back
 * through one stock shared by the program, and UTF-8 decoding draws its result from there.
 */
#include "base/text/unsafe_string.h"

#include "base/containers/pools.h"
#include "base/numbers/numeric.h"
#include "base/text/text.h"

#include <charconv>

namespace Orvel {
namespace {

constexpr size_t MostPooledBuffers = 33;
BufferStock<std::string, MostPooledBuffers> pooledBuffers;

} // namespace

UnsafeStringBuilder UnsafeStringBuilder::Concat(std::string_view first, std::string_view second)
{
    return {UnsafeStringUtils::Concat(first, second), first.size() + second.size()};
}

UnsafeStringBuilder& UnsafeStringBuilder::Clear()
{
    buffer.clear();
    return *this;
}

UnsafeStringBuilder& UnsafeStringBuilder::Append(std::string_view text, size_t offset, size_t length)
{
    // An offset past the end appends nothing; without the limit `substr` would throw.
    buffer += text.substr(std::min(offset, text.size()), length);
    return *this;
}

UnsafeStringBuilder& UnsafeStringBuilder::Append(char character)
{
    return FillChar(character, 1);
}

UnsafeStringBuilder& UnsafeStringBuilder::Append(int64_t value, int padZero)
{
    // Twenty digits, enough for the largest 64-bit value. `to_chars` writes no terminator.
    char digits[std::numeric_limits<uint64_t>::digits10 + 1];
    const char* end = std::to_chars(digits, std::end(digits), static_cast<uint64_t>(value < 0 ? -value : value)).ptr;
    if (value < 0)
        Append('-');
    // The padding counts digits and not the sign: -5 with `padZero` 3 is "-005". A negative count
    // adds nothing.
    return FillChar('0', padZero - static_cast<int>(end - digits)).Append(std::string_view(digits, end - digits));
}

UnsafeStringBuilder& UnsafeStringBuilder::Append(float value, int precision)
{
    // Adding this absorbs the error of a float that lies just under the number it stands for.
    constexpr float Epsilon = std::numeric_limits<float>::epsilon();
    constexpr double PowersOfTen[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    if (value < 0)
        Append('-');
    value = std::abs(value);
    const int32_t whole = TruncateToInt(value + Epsilon);
    Append(whole);
    if (precision == 0)
        return *this;

    // Limits the decimals to 0 to 6, the indices of the table. The sign of `precision` matters
    // only at the end.
    const int decimals = std::abs(Clamp(precision, DefaultPrecision, -DefaultPrecision));
    const double power = PowersOfTen[decimals];
    // For 1.05 at two decimals, 100 times the stored value less 100 is just under 5, and the
    // epsilon lifts it over. The 5 is then padded to "05".
    const double fraction = power * Epsilon + (power * value - power * whole);
    // The lower limit is for a whole part that the epsilon carried up: 3.9999998 gives 4 and a
    // fraction slightly below zero. The upper one keeps the fraction within its digits.
    Append('.').Append(TruncateToInt(Clamp(fraction, 0, power - 1)), decimals);
    // Zeros go before the point, so "3.000000" becomes "3." and then "3". The point protects the
    // zeros of the whole part, as in "10.000000".
    return precision < 0 ? TrimRight('0').TrimRight('.') : *this;
}

UnsafeStringBuilder& UnsafeStringBuilder::FillChar(char character, int count)
{
    buffer.append(std::max(count, 0), character);
    return *this;
}

UnsafeStringBuilder& UnsafeStringBuilder::TrimRight(char character)
{
    // If the content is nothing but that character, `npos + 1` is 0 and all of it goes.
    buffer.erase(buffer.find_last_not_of(character) + 1);
    return *this;
}

UnsafeStringBuilder& UnsafeStringBuilder::Insert(size_t index, std::string_view text)
{
    if (index <= buffer.size())
        buffer.insert(index, text);
    return *this;
}

std::optional<size_t> UnsafeStringBuilder::AppendUpToPlaceholder(std::string_view& format, size_t argumentCount)
{
    constexpr size_t PlaceholderLength = 3;
    // A brace with fewer than two bytes after it cannot open a placeholder and is copied as text.
    // Stepping by two passes over both braces of "{{".
    for (size_t brace = format.find('{'); brace != std::string_view::npos && brace + PlaceholderLength <= format.size();
         brace = format.find('{', brace + 2)) {
        const char digit = format[brace + 1];
        if (digit == '{')
            continue;
        if (format[brace + 2] != '}')
            throw std::invalid_argument("invalid format");
        if (digit < '0' || digit > '9')
            throw std::invalid_argument("invalid argment number");
        const size_t number = digit - '0';
        if (number >= argumentCount)
            throw std::out_of_range(fmt::format("argn:{}", number));
        // Written only after the checks, so a bad placeholder adds none of the text before it,
        // though earlier pieces stay. "a{1}b" appends "a", leaves "b" and gives 1.
        Append(format, 0, brace);
        format.remove_prefix(brace + PlaceholderLength);
        return number;
    }
    Append(format);
    return std::nullopt;
}

std::string_view UnsafeStringConvert::ToString(int value, int padZero)
{
    // Moves on before writing: with two builders, a result survives the next call and is
    // overwritten by the one after.
    index = (index + 1) % builders.size();
    return builders[index].Clear().Append(value, padZero).ToString();
}

size_t UnsafeStringPool::Pot(size_t size)
{
    return std::bit_ceil(std::max<size_t>(size, 32));
}

std::string UnsafeStringPool::Borrow(size_t capacity)
{
    auto buffer = pooledBuffers.TakeOfLength(capacity, Pot(capacity));
    // The string's length, not just its capacity, is the rounded size: a new buffer for 100 has
    // 128 characters.
    return buffer ? std::move(*buffer) : std::string(Pot(capacity), ' ');
}

void UnsafeStringPool::Return(std::string&& buffer)
{
    pooledBuffers.Add(std::move(buffer));
}

bool UnsafeStringUtils::CustomStartsWith(std::string_view a, std::string_view b)
{
    // An empty text matches every other.
    return a.starts_with(b) || b.starts_with(a);
}

bool UnsafeStringUtils::CustomEndsWith(std::string_view a, std::string_view b)
{
    return a.ends_with(b) || b.ends_with(a);
}

int UnsafeStringUtils::IndexOf(std::string_view haystack, std::string_view needle)
{
    const size_t position = haystack.find(needle);
    return position == std::string_view::npos ? -1 : static_cast<int>(position);
}

std::string UnsafeStringUtils::Concat(std::string_view first, std::string_view second, std::string_view third)
{
    std::string text;
    text.reserve(first.size() + second.size() + third.size());
    text.append(first).append(second).append(third);
    return text;
}

std::string UnsafeStringUtils::ToUTF8String(std::string_view bytes, size_t offset, size_t count)
{
    // The offset is tested first, so that the subtraction cannot wrap around.
    if (offset > bytes.size() || count > bytes.size() - offset)
        throw std::invalid_argument("The range does not lie inside the bytes.");
    bytes = bytes.substr(offset, count);
    std::string buffer = UnsafeStringPool::Borrow(count);
    const size_t length = buffer.size();
    buffer.clear();
    for (size_t position = 0; position < bytes.size();) {
        const size_t start = position;
        DecodeUtf8(bytes, position);
        const std::string_view sequence = bytes.substr(start, position - start);
        // The sequence is checked again because the decoder gives the same character for a
        // malformed sequence and for a genuine U+FFFD, which has to be kept.
        buffer += IsValidUtf8(sequence) ? sequence : "?";
    }
    // The text has at most `count` bytes, as a "?" replaces one byte or more, so this only pads
    // and never cuts.
    buffer.resize(length, ' ');
    return buffer;
}

} // namespace Orvel
