#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Declares a 32-bit `enum class` whose members can be turned into their names and back.
///
///     NAMED_ENUM(Rarity, none = 99, normal = 1, rare, default_);
///
/// A value is a number, `1 << n`, an earlier member, or several of these joined by `|`. A trailing underscore, for a
/// name that is a C++ keyword, is not part of the name.
#define NAMED_ENUM(Name, ...)                                                                                          \
    enum class Name : int32_t { __VA_ARGS__ };                                                                         \
    [[maybe_unused]] constexpr const char* EnumeratorList(Name)                                                        \
    {                                                                                                                  \
        return #__VA_ARGS__;                                                                                           \
    }                                                                                                                  \
    static_assert(true)

/// `NAMED_ENUM` inside a class.
#define NESTED_ENUM(Name, ...)                                                                                         \
    enum class Name : int32_t { __VA_ARGS__ };                                                                         \
    [[maybe_unused]] friend constexpr const char* EnumeratorList(Name)                                                 \
    {                                                                                                                  \
        return #__VA_ARGS__;                                                                                           \
    }                                                                                                                  \
    static_assert(true)

namespace Orvel {

/// The members of one enumeration, in the order declared.
class EnumTable {
public:
    struct Member {
        std::string_view name;
        int32_t value;
    };

    explicit EnumTable(std::string_view enumeratorList);

    std::span<const Member> Members() const { return members; }
    const Member* Find(int32_t value) const;

    /// The decimal number for a value that has no name.
    std::string NameOf(int32_t value) const;

    /// Takes a name or a decimal number, named or not.
    std::optional<int32_t> Parse(std::string_view text, bool ignoreCase = false) const;

private:
    int32_t Evaluate(std::string_view expression) const;

    std::vector<Member> members;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { EnumeratorList(value); };

template <NamedEnum E>
const EnumTable& EnumTableOf()
{
    static const EnumTable table(EnumeratorList(E{}));
    return table;
}

template <NamedEnum E>
std::string ToString(E value)
{
    return EnumTableOf<E>().NameOf(static_cast<int32_t>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text, bool ignoreCase = false)
{
    const auto value = EnumTableOf<E>().Parse(text, ignoreCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
bool IsDefined(E value)
{
    return EnumTableOf<E>().Find(static_cast<int32_t>(value)) != nullptr;
}

/// In the order declared.
template <NamedEnum E>
std::vector<E> EnumValues()
{
    std::vector<E> values;
    for (const EnumTable::Member& member : EnumTableOf<E>().Members())
        values.push_back(static_cast<E>(member.value));
    return values;
}

template <class E>
    requires std::is_enum_v<E>
constexpr int32_t ToInt(E value)
{
    return static_cast<int32_t>(value);
}

template <class E>
    requires std::is_enum_v<E>
constexpr bool HasFlag(E value, E flags)
{
    return (ToInt(value) & ToInt(flags)) == ToInt(flags);
}

} // namespace Orvel

template <Orvel::NamedEnum E>
struct fmt::formatter<E, char> {
    constexpr auto parse(fmt::format_parse_context& context) { return context.begin(); }
    auto format(E value, fmt::format_context& context) const
    {
        const std::string name = Orvel::ToString(value);
        return std::copy(name.begin(), name.end(), context.out());
    }
};
