#pragma once

#include "base/ref.h"

#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>

/// Gives a bag a typed entry, read with `Name()` and written with `SetName()`. What follows the key is the value when
/// absent.
///
///     struct RenameProperties : Properties {
///         BAG_ENTRY(std::string, Name, "KeyName")
///         BAG_ENTRY(int, MaxLength, "KeyMaxLength", 10)
///     };
#define BAG_ENTRY(Type, Name, key, ...)                                                                                \
    Type Name() const                                                                                                  \
    {                                                                                                                  \
        return Get<Type>(key __VA_OPT__(, __VA_ARGS__));                                                               \
    }                                                                                                                  \
    void Set##Name(Type value)                                                                                         \
    {                                                                                                                  \
        Set(key, std::move(value));                                                                                    \
    }

/// A flag that is kept as a number, so that it survives the text form.
#define BAG_NUMERIC_FLAG(Name, key)                                                                                    \
    bool Name() const                                                                                                  \
    {                                                                                                                  \
        return Get<int>(key) == 1;                                                                                     \
    }                                                                                                                  \
    void Set##Name(bool value)                                                                                         \
    {                                                                                                                  \
        Set(key, value ? 1 : 0);                                                                                       \
    }

namespace Orvel {

/// An entry of a bag was read as another type than it has.
class InvalidCastError : public std::logic_error {
public:
    using logic_error::logic_error;
};

/// The arguments or the result of a view: values of any type by key, shared by all who hold the bag.
///
/// Reading converts nothing, except between `int` and enumerations. An entry may be present and hold nothing, which is
/// what `nullptr` and an empty `std::optional` are stored as.
class Properties {
public:
    virtual ~Properties() = default;

    template <class T>
    void Set(std::string_view key, T value)
    {
        values[std::string(key)] = Wrap(std::move(value));
    }

    /// Throws `InvalidCastError`. An entry that holds nothing reads as an empty object, and is no number.
    template <class T>
    T Get(std::string_view key, T defaultValue = {}) const
    {
        const std::any* value = Find(key);
        return value ? Unwrap(key, *value, static_cast<T*>(nullptr)) : std::move(defaultValue);
    }

    template <class T>
    std::optional<T> TryGetValue(std::string_view key) const
    {
        return Has(key) ? std::optional(Get<T>(key)) : std::nullopt;
    }

    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    void Delete(std::string_view key);
    void Clear() { values = {}; }
    size_t Count() const { return values.size(); }

    /// Sets each entry of `other`, which may be empty.
    void Merge(const Ref<Properties>& other);

    /// The query text, as in "ids=[1,2]&tab=3". Only `int`s, texts and lists of either are written.
    std::string ToString() const;
    /// Sets the pairs of a query text. A last field with no partner is ignored.
    void Parse(std::string_view query);

private:
    struct Enumerator {
        int32_t value;
    };

    template <class T>
    static std::any Wrap(T value)
    {
        if constexpr (std::is_null_pointer_v<T>)
            return {};
        else if constexpr (std::is_enum_v<T>)
            return Enumerator{static_cast<int32_t>(value)};
        else if constexpr (std::is_convertible_v<T, std::string_view>)
            return std::string(std::move(value));
        else
            return value;
    }

    template <class T>
    static std::any Wrap(std::optional<T> value)
    {
        return value ? Wrap(std::move(*value)) : std::any();
    }

    template <class T>
    static T Unwrap(std::string_view key, const std::any& value, T*)
    {
        if constexpr (std::is_enum_v<T> || std::is_same_v<T, int32_t>) {
            return static_cast<T>(AsInt(key, value));
        } else {
            if (const T* exact = std::any_cast<T>(&value))
                return *exact;
            if (value.has_value() || std::is_arithmetic_v<T>)
                ThrowInvalidCast(key, value, typeid(T));
            return {};
        }
    }

    template <class T>
    static std::optional<T> Unwrap(std::string_view key, const std::any& value, std::optional<T>*)
    {
        return value.has_value() ? std::optional(Unwrap(key, value, static_cast<T*>(nullptr))) : std::nullopt;
    }

    static int32_t AsInt(std::string_view key, const std::any& value);
    [[noreturn]] static void ThrowInvalidCast(std::string_view key, const std::any& value,
                                              const std::type_info& wanted);
    const std::any* Find(std::string_view key) const;

    std::map<std::string, std::any, std::less<>> values;
};

/// The bag itself if it is a `T`, and otherwise a new `T` with its entries. It may be empty.
template <class T>
Ref<T> PropertiesAs(const Ref<Properties>& bag)
{
    Ref<T> typed = bag.As<T>();
    if (!typed) {
        typed = New<T>();
        typed->Merge(bag);
    }
    return typed;
}

} // namespace Orvel
