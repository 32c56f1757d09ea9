#pragma once

#include "base/enum.h"

#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace Orvel {

/// A malformed pattern, or a text that is not the number or date that it should be.
class FormatError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// A number by a standard pattern (D, E, F, G, N, P, R or X, with an optional precision) or a custom one ("#,0",
/// "0.00", "+0;-0;0", "0.#%"). Halves round away from zero. No locale is involved.
std::string FormatNumber(int64_t value, std::string_view pattern = {});
std::string FormatNumber(uint64_t value, std::string_view pattern = {});
std::string FormatNumber(int32_t value, std::string_view pattern = {});
std::string FormatNumber(uint32_t value, std::string_view pattern = {});
/// A float has 7 significant digits and a double 15, so 0.1f is "0.1".
std::string FormatNumber(float value, std::string_view pattern = {});
std::string FormatNumber(double value, std::string_view pattern = {});

/// One argument of `Format`: a text, number, truth value, enumeration, optional, or anything with a
/// `ToString(pattern)` or a `ToString()`. It refers to its value, so it must not outlive the call that it was made for.
class FormatArgument {
public:
    template <class T>
    FormatArgument(const T& value) : value(&value), write(&Write<T>)
    {
    }

    std::string ToString(std::string_view pattern = {}) const { return write(value, pattern); }

private:
    template <class T>
    static std::string Write(const void* pointer, std::string_view pattern)
    {
        const T& value = *static_cast<const T*>(pointer);
        if constexpr (std::is_convertible_v<const T&, std::string_view>)
            return std::string(std::string_view(value));
        else if constexpr (std::is_same_v<T, bool>)
            return value ? "True" : "False";
        else if constexpr (std::is_same_v<T, char>)
            return std::string(1, value);
        else if constexpr (std::is_arithmetic_v<T>)
            return FormatNumber(+value, pattern);
        else if constexpr (NamedEnum<T>)
            return pattern.empty() ? Orvel::ToString(value) : FormatNumber(ToInt(value), pattern);
        else if constexpr (std::is_enum_v<T>)
            return FormatNumber(ToInt(value), pattern);
        else if constexpr (requires { value.has_value(); })
            return value ? FormatArgument(*value).ToString(pattern) : std::string();
        else if constexpr (requires { value.ToString(pattern); })
            return value.ToString(pattern);
        else
            return value.ToString();
    }

    const void* value;
    std::string (*write)(const void* value, std::string_view pattern);
};

std::string FormatWith(std::string_view pattern, std::span<const FormatArgument> arguments);

/// Fills in a composite pattern, as texts and paths are written: "{0}", "{1:N0}", "{0,4:D2}", "{0:HH:mm}", with "{{"
/// and "}}" for braces. "{0:|turn|turns}" writes the first word when the argument is one and the second otherwise, so
/// that "{0} {0:|turn|turns}" reads "1 turn" and "3 turns". Throws `FormatError` when it is malformed or names an
/// argument that was not given.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args)
{
    const std::array<FormatArgument, sizeof...(Args)> arguments{FormatArgument(args)...};
    return FormatWith(pattern, arguments);
}

/// The elements as "{0}" would write them, with the separator between each two.
template <class Items>
std::string Join(const Items& items, std::string_view separator)
{
    std::string text;
    std::string_view before;
    for (const auto& item : items)
        text.append(std::exchange(before, separator)).append(FormatArgument(item).ToString());
    return text;
}

} // namespace Orvel
