#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Orvel {

/// Any JSON value, for a text whose shape no record describes. Copies are deep, and objects keep their keys' order.
///
/// Asking a value for what it is not throws `JsonError`, except that null reads as an empty array or object.
class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    using Object = std::vector<std::pair<std::string, JsonValue>>;

    JsonValue();
    JsonValue(bool value);
    JsonValue(int value);
    JsonValue(int64_t value);
    JsonValue(uint64_t value);
    JsonValue(double value);
    JsonValue(const char* value);
    JsonValue(std::string value);
    JsonValue(Array value);
    JsonValue(Object value);
    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(JsonValue other) noexcept;
    ~JsonValue();

    /// Throws `JsonError`.
    static JsonValue Parse(std::string_view text);
    /// Compact.
    std::string ToJson() const;

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool Bool() const;
    /// A fraction rounds half to even. A number that does not fit throws.
    int Int() const;
    int64_t Long() const;
    double Double() const;
    const std::string& String() const;

    /// The ones that can change a null make it an array or an object.
    const Array& Items() const;
    Array& Items();
    const Object& Members() const;
    Object& Members();

    /// Null when the key is absent.
    const JsonValue* Find(std::string_view key) const;
    const JsonValue& operator[](std::string_view key) const;
    /// Adds the key when it is absent, which invalidates references to the other members.
    JsonValue& operator[](std::string_view key);
    void Remove(std::string_view key);

    const JsonValue& At(size_t index) const { return Items().at(index); }
    JsonValue& At(size_t index) { return Items().at(index); }

    /// The first element of this array whose `key` has the value. Null when there is none.
    const JsonValue* FindItem(std::string_view key, const JsonValue& value) const;
    JsonValue* FindItem(std::string_view key, const JsonValue& value);

    /// Numbers compare by value, and objects whatever the order of their keys.
    bool operator==(const JsonValue& other) const;

private:
    struct Codec;

    /// Only a whole number too large for `int64_t` is kept unsigned.
    std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, Array, Object> data;
};

} // namespace Orvel
