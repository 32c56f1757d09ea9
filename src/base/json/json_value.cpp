/*
 * Parses JSON text into a tree of values, writes such a tree back, and gives checked access to its
 * parts. A parse first builds a temporary parser document, then copies it recursively into values
 * that own their strings, so nothing refers to the document once the call returns. The accessors
 * throw JsonError for a value of the wrong kind, but those for arrays and objects take null as an
 * empty one, and their non-const forms turn that null into a real container.
 */
#include "base/json/json_value.h"

#include "base/json/json.h"
#include "base/json/json_depth.h"
#include "base/json/json_number.h"
#include "base/json/json_text.h"
#include "base/json/json_writer.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>

namespace Orvel {
namespace {

// A const variant gives a const reference, any other a mutable one. Either points into the
// variant, so it lasts only until another alternative is stored there.
template <class T, class Data>
auto& Expect(Data& data, std::string_view what)
{
    auto* value = std::get_if<T>(&data);
    if (!value)
        throw JsonError(fmt::format("The JSON value is not {}", what));
    return *value;
}

/// A parsed document whose numbers are read exactly, by our own conversion. The parse is iterative, so nesting costs no
/// stack; the depth is bounded as the document is read.
class NumberExactDocument : public rapidjson::Document {
public:
    explicit NumberExactDocument(std::string_view text)
    {
        if (const size_t bare = FindBareControlCharacter(text); bare != std::string_view::npos)
            throw JsonError(fmt::format("Bad JSON at offset {}: A control character stands bare.", bare));
        rapidjson::MemoryStream memory(text.data(), text.size());
        // This stream steps over a UTF-8 byte order mark at the start of the text.
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(memory);
        rapidjson::ParseResult result;
        auto parse = [&](rapidjson::Document&) {
            constexpr unsigned flags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
            // The handler has to be passed as this class: the lambda's parameter is the base
            // document, whose own RawNumber would store a number as a string.
            result = rapidjson::Reader().Parse<flags>(stream, *this);
            return !result.IsError();
        };
        // Populate takes the finished root off the document's stack when the lambda returns true,
        // so the parse has to run inside it.
        Populate(parse);
        // The stream stops at a NUL byte as at the end of the text.
        if (!result.IsError() && memory.Tell() != text.size())
            result.Set(rapidjson::kParseErrorDocumentRootNotSingular, memory.Tell());
        if (result.IsError()) {
            // The handler ends a parse only for a number that it refuses.
            const char* what = result.Code() == rapidjson::kParseErrorTermination
                                   ? "A number is past the largest double."
                                   : GetParseError_En(result.Code());
            throw JsonError(fmt::format("Bad JSON at offset {}: {}", result.Offset(), what));
        }
    }

    // The parser calls this for each number because it is told to pass numbers as text. For 1e999
    // it returns false, which ends the parse with the termination error.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        return DeliverJsonNumber(*this, {text, length});
    }
};

} // namespace

struct JsonValue::Codec {
    using Writer = JsonTextWriter;

    static std::string Text(const rapidjson::Value& value) { return {value.GetString(), value.GetStringLength()}; }

    /// `depth` counts the arrays and objects that hold the value, and the value itself if it is one.
    static JsonValue Read(const rapidjson::Value& value, int depth)
    {
        // The root has depth 1, so 128 nested arrays pass and a 129th throws. A number inside the
        // 128th is read at depth 129 and passes, since it recurses no further.
        if ((value.IsObject() || value.IsArray()) && depth > MaxJsonDepth)
            throw JsonError("The JSON is nested too deep");
        if (value.IsObject()) {
            JsonValue object = Object();
            // Members keep the order of the text, and a repeated key is not merged: {"a":1,"a":2}
            // gives two members.
            for (const auto& member : value.GetObject())
                object.Members().emplace_back(Text(member.name), Read(member.value, depth + 1));
            return object;
        }
        if (value.IsArray()) {
            Array array;
            for (const rapidjson::Value& item : value.GetArray())
                array.push_back(Read(item, depth + 1));
            return array;
        }
        if (value.IsString())
            return Text(value);
        if (value.IsBool())
            return value.GetBool();
        // A number that fits both integer kinds is taken as signed, which matches what the
        // uint64_t constructor stores.
        if (value.IsInt64())
            return value.GetInt64();
        if (value.IsUint64())
            return value.GetUint64();
        return value.IsNumber() ? JsonValue(value.GetDouble()) : JsonValue();
    }

    static void Write(Writer& writer, const JsonValue& value)
    {
        if (value.IsObject()) {
            writer.StartObject();
            for (const auto& [key, member] : value.Members()) {
                writer.Key(key);
                Write(writer, member);
            }
            writer.EndObject();
        } else if (value.IsArray()) {
            writer.StartArray();
            for (const JsonValue& item : value.Items())
                Write(writer, item);
            writer.EndArray();
        } else if (value.IsString()) {
            writer.String(value.String());
        } else if (value.IsBool()) {
            writer.Bool(value.Bool());
        } else if (const auto* whole = std::get_if<int64_t>(&value.data)) {
            // Integers are tested before Double is called, which would round 9007199254740993 to
            // 9007199254740992.
            writer.Int64(*whole);
        } else if (const auto* large = std::get_if<uint64_t>(&value.data)) {
            writer.Uint64(*large);
        } else if (value.IsNumber() && std::isfinite(value.Double())) {
            writer.Double(value.Double());
        } else {
            // Null ends up here, and so do infinities and NaN, for which JSON has no form.
            writer.Null();
        }
    }
};

JsonValue::JsonValue() = default;
JsonValue::JsonValue(bool value) : data(value) {}
JsonValue::JsonValue(int value) : data(int64_t{value}) {}
JsonValue::JsonValue(int64_t value) : data(value) {}
JsonValue::JsonValue(double value) : data(value) {}
// Without this overload a string literal would become a bool, since a pointer converts to bool
// ahead of any class type. The pointer must not be null.
JsonValue::JsonValue(const char* value) : data(std::string(value)) {}
JsonValue::JsonValue(std::string value) : data(std::move(value)) {}
JsonValue::JsonValue(Array value) : data(std::move(value)) {}
JsonValue::JsonValue(Object value) : data(std::move(value)) {}
JsonValue::JsonValue(const JsonValue& other) = default;
JsonValue::JsonValue(JsonValue&& other) noexcept = default;
JsonValue::~JsonValue() = default;

JsonValue::JsonValue(uint64_t value) : data(value)
{
    // 9223372036854775807 is stored as int64_t, while one more stays uint64_t. Long counts on
    // this, as it returns directly only what is stored as int64_t.
    if (std::in_range<int64_t>(value))
        data = static_cast<int64_t>(value);
}

// By value, so that a value may be assigned one of its own parts.
JsonValue& JsonValue::operator=(JsonValue other) noexcept
{
    data = std::move(other.data);
    return *this;
}

JsonValue JsonValue::Parse(std::string_view text)
{
    NumberExactDocument document(text);
    return Codec::Read(document, 1);
}

std::string JsonValue::ToJson() const
{
    rapidjson::StringBuffer buffer;
    Codec::Writer writer(buffer);
    Codec::Write(writer, *this);
    return {buffer.GetString(), buffer.GetSize()};
}

bool JsonValue::IsNull() const
{
    return std::holds_alternative<std::monostate>(data);
}

bool JsonValue::IsBool() const
{
    return std::holds_alternative<bool>(data);
}

bool JsonValue::IsNumber() const
{
    return std::holds_alternative<int64_t>(data) || std::holds_alternative<uint64_t>(data) ||
           std::holds_alternative<double>(data);
}

bool JsonValue::IsString() const
{
    return std::holds_alternative<std::string>(data);
}

bool JsonValue::IsArray() const
{
    return std::holds_alternative<Array>(data);
}

bool JsonValue::IsObject() const
{
    return std::holds_alternative<Object>(data);
}

bool JsonValue::Bool() const
{
    return Expect<bool>(data, "true or false");
}

int JsonValue::Int() const
{
    // Long rounds a fraction first, so 2.5 gives 2, while 3000000000 passes Long and throws here.
    const int64_t value = Long();
    if (!std::in_range<int>(value))
        throw JsonError("The JSON number does not fit 32 bits");
    return static_cast<int>(value);
}

int64_t JsonValue::Long() const
{
    if (const auto* whole = std::get_if<int64_t>(&data))
        return *whole;
    // In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(Double());
    // Negated so that NaN, which fails every such comparison, throws too; casting it to an integer
    // would be undefined.
    if (!(std::abs(rounded) < 0x1p63))
        throw JsonError("The JSON number does not fit 64 bits");
    return static_cast<int64_t>(rounded);
}

double JsonValue::Double() const
{
    if (const auto* whole = std::get_if<int64_t>(&data))
        return static_cast<double>(*whole);
    if (const auto* large = std::get_if<uint64_t>(&data))
        return static_cast<double>(*large);
    return Expect<double>(data, "a number");
}

const std::string& JsonValue::String() const
{
    return Expect<std::string>(data, "a string");
}

const JsonValue::Array& JsonValue::Items() const
{
    // One empty array serves every null value, so a const read changes nothing and still returns a
    // valid reference.
    static const Array none;
    return IsNull() ? none : Expect<Array>(data, "an array");
}

JsonValue::Array& JsonValue::Items()
{
    // Lets a null value be filled like an array. Merely looping over a non-const null value makes
    // this change as well.
    if (IsNull())
        data = Array();
    return Expect<Array>(data, "an array");
}

const JsonValue::Object& JsonValue::Members() const
{
    static const Object none;
    return IsNull() ? none : Expect<Object>(data, "an object");
}

JsonValue::Object& JsonValue::Members()
{
    if (IsNull())
        data = Object();
    return Expect<Object>(data, "an object");
}

// Walks the members in order, so a repeated key gives the first one. A member that holds null
// gives a pointer and an absent key gives nullptr, a difference that the const operator[] hides.
const JsonValue* JsonValue::Find(std::string_view key) const
{
    for (const auto& [name, member] : Members()) {
        if (name == key)
            return &member;
    }
    return nullptr;
}

// An absent key gives a shared null, so lookups can be chained: value["a"]["b"] is null when a is
// missing, but throws when a holds a number.
const JsonValue& JsonValue::operator[](std::string_view key) const
{
    static const JsonValue null;
    const JsonValue* member = Find(key);
    return member ? *member : null;
}

// An absent key is added at the end as null. On a null value, v["a"]["b"] therefore builds
// {"a":{"b":null}}.
JsonValue& JsonValue::operator[](std::string_view key)
{
    if (const JsonValue* member = Find(key))
        return const_cast<JsonValue&>(*member);
    return Members().emplace_back(key, JsonValue()).second;
}

// Erases each member of that name, not just the first. A null value becomes an empty object.
void JsonValue::Remove(std::string_view key)
{
    std::erase_if(Members(), [&](const auto& member) { return member.first == key; });
}

// Gives the first match. An item without the key compares as null, so a search for null finds it;
// an item that is neither an object nor null throws.
const JsonValue* JsonValue::FindItem(std::string_view key, const JsonValue& value) const
{
    for (const JsonValue& item : Items()) {
        if (item[key] == value)
            return &item;
    }
    return nullptr;
}

JsonValue* JsonValue::FindItem(std::string_view key, const JsonValue& value)
{
    // The const view selects the other overload, without which this would call itself forever. It
    // also keeps a null value from turning into an array.
    return const_cast<JsonValue*>(std::as_const(*this).FindItem(key, value));
}

bool JsonValue::operator==(const JsonValue& other) const
{
    if (IsObject() && other.IsObject()) {
        // Matches members by key, so their order does not count: {"a":1,"b":2} equals
        // {"b":2,"a":1}.
        const auto isInOther = [&](const auto& member) {
            const JsonValue* counterpart = other.Find(member.first);
            return counterpart && *counterpart == member.second;
        };
        return Members().size() == other.Members().size() && std::all_of(Members().begin(), Members().end(), isInOther);
    }
    // Numbers stored as different kinds meet as doubles, so 1 equals 1.0. Two of the same kind go
    // on to the exact comparison below.
    if (IsNumber() && other.IsNumber() && data.index() != other.data.index())
        return Double() == other.Double();
    // Values of different kinds are unequal here. Arrays compare item by item, in order, which
    // comes back to this operator.
    return data == other.data;
}

} // namespace Orvel
