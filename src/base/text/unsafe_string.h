#pragma once

#include "base/text/format.h"

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

// Text for code that runs every frame and must not allocate. "Unsafe" because a result is a view of a buffer that will
// be written again. Offsets and lengths count bytes of UTF-8. Main thread only.

namespace Orvel {

class UnsafeStringBuilder {
public:
    static constexpr size_t DefaultCapacity = 64;
    /// Up to six decimals, with no trailing zeros.
    static constexpr int DefaultPrecision = -6;

    explicit UnsafeStringBuilder(size_t capacity = DefaultCapacity) { buffer.reserve(capacity); }
    /// Adopts a buffer, whose first `length` bytes are the content.
    UnsafeStringBuilder(std::string adopted, size_t length) : buffer(std::move(adopted)) { buffer.resize(length); }

    static UnsafeStringBuilder Concat(std::string_view first, std::string_view second);

    UnsafeStringBuilder& Clear();
    UnsafeStringBuilder& Append(std::string_view text, size_t offset = 0, size_t length = std::string_view::npos);
    UnsafeStringBuilder& Append(char character);
    /// The zeros come after the sign, and make up `padZero` digits.
    UnsafeStringBuilder& Append(int64_t value, int padZero = 0);
    UnsafeStringBuilder& Append(int32_t value, int padZero = 0) { return Append(int64_t{value}, padZero); }
    /// Truncates, never rounds, to at most six decimals. A negative precision drops trailing zeros.
    UnsafeStringBuilder& Append(float value, int precision = DefaultPrecision);
    UnsafeStringBuilder& AppendLine(std::string_view text) { return Append(text).Append('\n'); }
    UnsafeStringBuilder& FillChar(char character, int count);
    UnsafeStringBuilder& TrimRight(char character);
    /// Does nothing when the index lies beyond the content.
    UnsafeStringBuilder& Insert(size_t index, std::string_view text);

    /// Only a type that `Append` does not take costs an allocation.
    template <class T>
    UnsafeStringBuilder& AppendTyped(const T& value)
    {
        if constexpr (std::floating_point<T>)
            return Append(static_cast<float>(value));
        else if constexpr (std::same_as<T, char> || std::convertible_to<const T&, std::string_view>)
            return Append(value);
        else if constexpr (std::integral<T> && !std::same_as<T, bool>)
            return Append(static_cast<int64_t>(value));
        else
            return Append(FormatArgument(value).ToString());
    }

    /// Knows only "{0}" to "{9}". "{{" is copied whole. Throws `std::invalid_argument` for any other placeholder, and
    /// `std::out_of_range` for one that has no argument.
    template <class... Args>
    UnsafeStringBuilder& AppendFormat(std::string_view format, const Args&... args)
    {
        while (const auto number = AppendUpToPlaceholder(format, sizeof...(Args))) {
            size_t position = 0;
            ((position++ == *number ? void(AppendTyped(args)) : void()), ...);
        }
        return *this;
    }

    size_t Length() const { return buffer.size(); }
    void SetLength(size_t length) { buffer.resize(length); }
    char& operator[](size_t index) { return buffer.at(index); }

    /// Valid until the builder is next changed.
    std::string_view ToString() const { return buffer; }
    std::string ToSafeString() const { return buffer; }

private:
    /// Consumes the format up to and including its next placeholder, whose number it gives.
    std::optional<size_t> AppendUpToPlaceholder(std::string_view& format, size_t argumentCount);

    std::string buffer;
};

/// Integers as text, from a ring of builders. A result is valid until the ring comes round.
class UnsafeStringConvert {
public:
    explicit UnsafeStringConvert(size_t count = 2) : builders(std::max<size_t>(count, 1)) {}

    std::string_view ToString(int value, int padZero = 0);

private:
    std::vector<UnsafeStringBuilder> builders;
    size_t index = 0;
};

namespace UnsafeStringPool {

/// The power of two, from 32 up, that a request is rounded to.
size_t Pot(size_t size);
/// A buffer at least that long. A new one is all spaces.
std::string Borrow(size_t capacity);
void Return(std::string&& buffer);

} // namespace UnsafeStringPool

namespace UnsafeStringUtils {

/// Whether either text begins, or ends, with the other.
bool CustomStartsWith(std::string_view a, std::string_view b);
bool CustomEndsWith(std::string_view a, std::string_view b);

/// -1 when it is not there.
int IndexOf(std::string_view haystack, std::string_view needle);

std::string Concat(std::string_view first, std::string_view second, std::string_view third = {});

/// A whole buffer of the pool: the text, with "?" for each malformed sequence, and then spaces.
std::string ToUTF8String(std::string_view bytes, size_t offset, size_t count);

} // namespace UnsafeStringUtils

} // namespace Orvel
