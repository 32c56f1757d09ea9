#include "base/json/json.h"

#include "base/json/json_depth.h"
#include "base/json/json_number.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>

namespace Orvel {
namespace {

using Kind = ValueType::Kind;
using JsonNode = rapidjson::Value;
using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

std::function<void(std::string_view)> skippedKeyHandler;

template <class T>
T& As(void* value)
{
    return *static_cast<T*>(value);
}

/// A document that stops its parse before the nesting can exhaust the stack.
class BoundedDocument : public rapidjson::Document {
public:
    /// The document points into `text`, which it rewrites.
    explicit BoundedDocument(std::string& text)
    {
        rapidjson::InsituStringStream stream(text.data());
        rapidjson::ParseResult result;
        auto parse = [&](rapidjson::Document&) {
            constexpr unsigned flags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;
            result = rapidjson::Reader().Parse<flags>(stream, *this);
            return !result.IsError();
        };
        Populate(parse);

        if (depth > MaxJsonDepth)
            throw JsonError("The JSON is nested too deep");
        if (!result.IsError() && stream.Tell() != text.size())
            result.Set(rapidjson::kParseErrorDocumentRootNotSingular, stream.Tell());
        if (result.IsError()) {
            // The handler ends a parse only for a number that it refuses.
            const char* what = result.Code() == rapidjson::kParseErrorTermination
                                   ? "A number is past the largest double."
                                   : GetParseError_En(result.Code());
            throw JsonError(fmt::format("Bad JSON at byte {}: {}", result.Offset(), what));
        }
    }

    bool StartObject() { return ++depth <= MaxJsonDepth && rapidjson::Document::StartObject(); }
    bool StartArray() { return ++depth <= MaxJsonDepth && rapidjson::Document::StartArray(); }
    bool EndObject(rapidjson::SizeType count) { return --depth, rapidjson::Document::EndObject(count); }
    bool EndArray(rapidjson::SizeType count) { return --depth, rapidjson::Document::EndArray(count); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        return DeliverJsonNumber(*this, {text, length});
    }

private:
    int depth = 0;
};

/// Makes every empty reference within a value a record of defaults.
void FillDefaults(const ValueType& type, void* value)
{
    if (type.kind == Kind::Reference && type.size(value) == 0) {
        type.resize(value, 1);
        FillDefaults(type.element(), type.at(value, 0));
    } else if (type.kind == Kind::Record) {
        for (const Field& field : type.fields(value))
            FillDefaults(*field.type, field.In(value));
    }
}

/// A fraction is dropped. A number that does not fit is refused.
template <class T>
bool ReadInteger(const JsonNode& node, void* value)
{
    if (node.Is<T>()) {
        As<T>(value) = node.Get<T>();
        return true;
    }
    if (!node.IsDouble())
        return false;
    const double whole = std::trunc(node.GetDouble());
    if (!(whole >= std::numeric_limits<T>::min() && whole < std::ldexp(1.0, std::numeric_limits<T>::digits)))
        return false;
    As<T>(value) = static_cast<T>(whole);
    return true;
}

template <class T>
bool ReadReal(const JsonNode& node, void* value)
{
    if (node.IsNumber())
        As<T>(value) = static_cast<T>(node.GetDouble());
    return node.IsNumber();
}

bool Read(const JsonNode& node, const ValueType& type, void* value);

void ReadRecord(const JsonNode& object, const ValueType& type, void* record)
{
    const std::span<const Field> fields = type.fields(record);
    const Field* const end = fields.data() + fields.size();

    // Keys mostly come in the order of the fields, so the next field is tried before the search.
    const Field* next = fields.data();
    for (const auto& member : object.GetObject()) {
        const std::string_view key(member.name.GetString(), member.name.GetStringLength());
        const Field* field = next != end && next->name == key ? next : FindField(fields, key);
        if (field)
            next = field + 1;

        const bool isRead = field && (member.value.IsNull() || Read(member.value, *field->type, field->In(record)));
        if (!isRead && skippedKeyHandler)
            skippedKeyHandler(fmt::format("{}.{}", TypeName(*type.id), key));
    }

    for (const Field& field : fields) {
        if (field.type->kind == Kind::Reference || field.type->kind == Kind::Record)
            FillDefaults(*field.type, field.In(record));
    }
    if (type.afterRead)
        type.afterRead(record);
}

bool ReadList(const JsonNode& array, const ValueType& type, void* list)
{
    const ValueType& element = type.element();
    type.resize(list, 0);
    type.resize(list, array.Size());

    bool isWhole = true;
    for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
        if (!Read(array[i], element, type.at(list, i))) {
            FillDefaults(element, type.at(list, i));
            isWhole = isWhole && array[i].IsNull();
        }
    }
    return isWhole;
}

/// Answers false for a node of the wrong kind.
bool Read(const JsonNode& node, const ValueType& type, void* value)
{
    switch (type.kind) {
    case Kind::Bool:
        if (node.IsBool() || node.IsNumber())
            As<bool>(value) = node.IsBool() ? node.GetBool() : node.GetDouble() != 0;
        return node.IsBool() || node.IsNumber();
    case Kind::Int32:
    case Kind::Enum: return ReadInteger<int32_t>(node, value);
    case Kind::UInt32: return ReadInteger<uint32_t>(node, value);
    case Kind::Int64: return ReadInteger<int64_t>(node, value);
    case Kind::UInt64: return ReadInteger<uint64_t>(node, value);
    case Kind::Float: return ReadReal<float>(node, value);
    case Kind::Double: return ReadReal<double>(node, value);
    case Kind::String:
        if (node.IsString())
            As<std::string>(value).assign(node.GetString(), node.GetStringLength());
        return node.IsString();
    case Kind::Record:
        if (node.IsObject())
            ReadRecord(node, type, value);
        return node.IsObject();
    case Kind::Reference:
    case Kind::Optional:
        type.resize(value, 1);
        if (Read(node, type.element(), type.at(value, 0)))
            return true;
        type.resize(value, 0);
        return false;
    case Kind::List: return node.IsArray() && ReadList(node, type, value);
    case Kind::Opaque: break;
    }
    throw std::logic_error(fmt::format("JSON has no form for a {}", TypeName(*type.id)));
}

/// The shortest digits that read back as the same number. JSON has no NaN and no infinity.
template <class T>
bool WriteReal(JsonWriter& writer, T number)
{
    const std::string digits = fmt::format("{}", std::isfinite(number) ? number : 0);
    return writer.RawValue(digits.data(), digits.size(), rapidjson::kNumberType);
}

bool Write(JsonWriter& writer, const ValueType& type, void* value);

bool WriteRecord(JsonWriter& writer, const ValueType& type, void* record)
{
    if (type.beforeWrite)
        type.beforeWrite(record);
    writer.StartObject();
    for (const Field& field : type.fields(record)) {
        writer.Key(field.name.data(), field.name.size());
        Write(writer, *field.type, field.In(record));
    }
    return writer.EndObject();
}

bool WriteReference(JsonWriter& writer, const ValueType& type, void* reference)
{
    const bool isEmpty = type.size(reference) == 0;
    if (isEmpty)
        type.resize(reference, 1);
    const bool isWritten = Write(writer, type.element(), type.at(reference, 0));
    if (isEmpty)
        type.resize(reference, 0);
    return isWritten;
}

bool Write(JsonWriter& writer, const ValueType& type, void* value)
{
    switch (type.kind) {
    case Kind::Bool: return writer.Bool(As<bool>(value));
    case Kind::Int32:
    case Kind::Enum: return writer.Int(As<int32_t>(value));
    case Kind::UInt32: return writer.Uint(As<uint32_t>(value));
    case Kind::Int64: return writer.Int64(As<int64_t>(value));
    case Kind::UInt64: return writer.Uint64(As<uint64_t>(value));
    case Kind::Float: return WriteReal(writer, As<float>(value));
    case Kind::Double: return WriteReal(writer, As<double>(value));
    case Kind::String: return writer.String(As<std::string>(value).data(), As<std::string>(value).size());
    case Kind::Record: return WriteRecord(writer, type, value);
    case Kind::Reference: return WriteReference(writer, type, value);
    case Kind::Optional: return type.size(value) ? Write(writer, type.element(), type.at(value, 0)) : writer.Null();
    case Kind::List:
        writer.StartArray();
        for (size_t i = 0; i < type.size(value); ++i)
            Write(writer, type.element(), type.at(value, i));
        return writer.EndArray();
    case Kind::Opaque: break;
    }
    throw std::logic_error(fmt::format("JSON has no form for a {}", TypeName(*type.id)));
}

} // namespace

void ReadJson(std::string_view text, const ValueType& type, void* value)
{
    std::string buffer(text);
    const BoundedDocument document(buffer);
    if (!Read(document, type, value))
        throw JsonError(fmt::format("The JSON does not hold a {}", TypeName(*type.id)));
}

std::string WriteJson(const ValueType& type, const void* value)
{
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    Write(writer, type, const_cast<void*>(value));
    return {buffer.GetString(), buffer.GetSize()};
}

void SetSkippedJsonKeyHandler(std::function<void(std::string_view)> handler)
{
    skippedKeyHandler = std::move(handler);
}

} // namespace Orvel
