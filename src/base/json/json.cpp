#include "base/json/json.h"

#include "base/json/json_depth.h"
#include "base/json/json_number.h"
#include "base/json/json_text.h"
#include "base/json/json_writer.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <variant>

namespace Orvel {
namespace {

using Kind = ValueType::Kind;

std::function<void(std::string_view)> skippedKeyHandler;

/// How far past the end of a text the parser's vector scanning may read.
constexpr size_t ParserReadsPast = 16;

template <class T>
T& As(void* value)
{
    return *static_cast<T*>(value);
}

/// A key is mostly a few letters long, for which comparing eight bytes at a time in place is quicker than a call to
/// compare memory.
bool IsSameKey(std::string_view name, std::string_view key)
{
    if (name.size() != key.size())
        return false;
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= name.size(); i += sizeof(uint64_t)) {
        uint64_t ours = 0;
        uint64_t theirs = 0;
        std::memcpy(&ours, name.data() + i, sizeof(ours));
        std::memcpy(&theirs, key.data() + i, sizeof(theirs));
        if (ours != theirs)
            return false;
    }
    for (; i < name.size(); ++i) {
        if (name[i] != key[i])
            return false;
    }
    return true;
}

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
bool ReadInteger(const JsonNumber& number, void* value)
{
    if (const auto* real = std::get_if<double>(&number)) {
        const double whole = std::trunc(*real);
        if (!(whole >= std::numeric_limits<T>::min() && whole < std::ldexp(1.0, std::numeric_limits<T>::digits)))
            return false;
        As<T>(value) = static_cast<T>(whole);
        return true;
    }
    return std::visit(
        [value](auto exact) {
            if constexpr (std::is_integral_v<decltype(exact)>) {
                if (std::in_range<T>(exact)) {
                    As<T>(value) = static_cast<T>(exact);
                    return true;
                }
            }
            return false;
        },
        number);
}

template <class T>
bool ReadInteger(int64_t whole, void* value)
{
    if (!std::in_range<T>(whole))
        return false;
    As<T>(value) = static_cast<T>(whole);
    return true;
}

double AsDouble(int64_t whole)
{
    return static_cast<double>(whole);
}

double AsDouble(const JsonNumber& number)
{
    return std::visit([](auto exact) { return static_cast<double>(exact); }, number);
}

/// Takes the parser's events straight into the fields of a record, with no document between them, so that a text is
/// walked once. A value of the wrong kind is passed over with all that it holds.
///
/// Hooks wait for the end of the text, since none may run unless all of it is well formed; they keep their order,
/// children first.
class RecordReader {
public:
    RecordReader(const rapidjson::InsituStringStream& stream, const ValueType& type, void* value)
        : stream(stream), root{&type, value}
    {
    }

    bool Null()
    {
        if (IsSkipping())
            return true;
        // A null leaves a field alone, and never fits an element.
        if (frames.empty() || !IsRecord(frames.back()))
            ReadLeaf(Next(), [](const ValueType&, void*) { return false; });
        return Finish(false, true);
    }
    bool Bool(bool flag) { return !IsSkipping() ? Finish(ReadBool(Next(), flag), false) : true; }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        const std::string_view digits(text, length);
        if (const std::optional<int64_t> whole = ReadShortJsonInteger(digits))
            return !IsSkipping() ? Finish(ReadNumber(Next(), *whole), false) : true;
        const std::optional<JsonNumber> number = ReadJsonNumber(digits);
        if (!number) {
            isNumberRefused = true;
            return false;
        }
        return !IsSkipping() ? Finish(ReadNumber(Next(), *number), false) : true;
    }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        return !IsSkipping() ? Finish(ReadString(Next(), {text, length}), false) : true;
    }
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        if (!IsSkipping())
            OpenField({text, length});
        return true;
    }
    bool StartObject() { return Start(&RecordReader::OpenRecord); }
    bool StartArray() { return Start(&RecordReader::OpenList); }
    bool EndObject(rapidjson::SizeType) { return --depth, Close(); }
    bool EndArray(rapidjson::SizeType) { return --depth, Close(); }

    // Numbers arrive as text, so that none meets the parser's own conversion.
    bool Int(int) { return true; }
    bool Uint(unsigned) { return true; }
    bool Int64(int64_t) { return true; }
    bool Uint64(uint64_t) { return true; }
    bool Double(double) { return true; }

    bool IsTooDeep() const { return depth > MaxJsonDepth; }
    bool IsNumberRefused() const { return isNumberRefused; }
    /// Whether the text's one value was of the kind wanted.
    bool IsRootRead() const { return isRootRead; }

    /// Cuts each list that the text left open to what it read, without the elements made ahead of it.
    void CutOpenLists()
    {
        for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
            if (!IsRecord(*frame) && frame->count < frame->reserved)
                frame->slot.type->resize(frame->slot.value, frame->count);
        }
    }

    void RunHooks() const
    {
        for (const auto& [hook, record] : hooks) {
            if (record)
                hook(record);
        }
    }

private:
    /// Where the next value goes: a field, an element, or nowhere for a key that no field has.
    struct Slot {
        const ValueType* type = nullptr;
        void* value = nullptr;
    };

    struct Frame {
        /// A record's or a list's.
        Slot slot;
        // Of a record: its fields, the one that is expected next, and the one whose value comes now.
        std::span<const Field> fields;
        const Field* next = nullptr;
        const Field* field = nullptr;
        std::string_view key;
        /// The hooks queued before the value of `field`, and the first of the reads of this record's fields.
        size_t keyHook = 0;
        size_t firstRead = 0;
        // Of a list: the elements so far, how many it was given at the start, and whether each was of the kind wanted
        // or null.
        size_t count = 0;
        size_t reserved = 0;
        bool isWhole = true;
        /// The first hook queued within the list.
        size_t firstHook = 0;
        /// The reference or optional around the list, which is emptied if the list is not whole.
        Slot wrapper;
    };

    bool Start(void (RecordReader::*open)(Slot))
    {
        if (++depth > MaxJsonDepth)
            return false;
        if (!IsSkipping())
            (this->*open)(Next());
        else
            ++skipDepth;
        return true;
    }

    bool IsSkipping() const { return skipDepth > 0; }
    bool IsRecord(const Frame& frame) const { return frame.slot.type->kind == Kind::Record; }

    Slot Next()
    {
        if (frames.empty())
            return root;
        Frame& top = frames.back();
        if (IsRecord(top))
            return top.field ? Slot{top.field->type, top.field->In(top.slot.value)} : Slot{};
        return GrowList(top);
    }

    Slot GrowList(Frame& list)
    {
        const ValueType& type = *list.slot.type;
        const size_t index = list.count++;
        // A list that is not counted ahead holds references or plain values, whose defaults cost next to nothing: it
        // grows to twice what it holds whenever it is full, and is cut to what it read when it closes, so that a list
        // of two takes one allocation rather than two. One whose count fell short, of a text that is not well formed,
        // grows so too, and none of its hooks runs.
        if (index >= list.reserved) {
            list.reserved = std::max<size_t>(2 * index, 2);
            type.resize(list.slot.value, list.reserved);
        }
        return {&type.element(), type.at(list.slot.value, index)};
    }

    /// Whether a list's elements hold records of their own place, whose hooks wait for the end with their addresses.
    static bool HoldsRecordsInPlace(const ValueType& list)
    {
        const Kind kind = list.element().kind;
        return kind == Kind::Record || kind == Kind::Optional || kind == Kind::List;
    }

    /// The elements of the array whose '[' lies just before `text`, if it is well formed. A text that is not ends the
    /// parse before any hook runs, so a count that is wrong for it does no harm.
    static size_t CountElements(const char* text)
    {
        size_t commas = 0;
        bool isEmpty = true;
        for (int depth = 0; *text; ++text) {
            const char next = *text;
            if (next == '"') {
                while (*++text && *text != '"')
                    text += *text == '\\' && text[1];
                if (!*text)
                    break;
            } else if (next == '[' || next == '{') {
                ++depth;
            } else if (next == ']' || next == '}') {
                if (depth-- == 0)
                    break;
            } else if (next == ',' && depth == 0) {
                ++commas;
            }
            isEmpty = isEmpty && (next == ' ' || next == '\t' || next == '\n' || next == '\r');
        }
        return isEmpty ? 0 : commas + 1;
    }

    /// Walks into references and optionals, giving each a new value, down to what holds the value itself. `outer`
    /// becomes the outermost of them, which is emptied again should the value not fit.
    static Slot Unwrap(Slot slot, Slot& outer)
    {
        // Most values go straight into a field of their own, which is worth a quick way.
        if (!slot.type || (slot.type->kind != Kind::Reference && slot.type->kind != Kind::Optional &&
                           slot.type->kind != Kind::Opaque))
            return slot;
        return UnwrapHeld(slot, outer);
    }

    [[gnu::noinline]] static Slot UnwrapHeld(Slot slot, Slot& outer)
    {
        while (slot.type && (slot.type->kind == Kind::Reference || slot.type->kind == Kind::Optional)) {
            if (!outer.type)
                outer = slot;
            slot.type->resize(slot.value, 1);
            slot = {&slot.type->element(), slot.type->at(slot.value, 0)};
        }
        if (slot.type && slot.type->kind == Kind::Opaque)
            throw std::logic_error(fmt::format("JSON has no form for a {}", TypeName(*slot.type->id)));
        return slot;
    }

    /// Answers whether the value fitted; one that did not leaves the references and optionals around it empty.
    template <class Fit>
    static bool ReadLeaf(Slot slot, Fit fit)
    {
        if (!slot.type)
            return false;
        Slot outer;
        slot = Unwrap(slot, outer);
        if (fit(*slot.type, slot.value))
            return true;
        if (outer.type)
            outer.type->resize(outer.value, 0);
        return false;
    }

    static bool ReadBool(Slot slot, bool flag)
    {
        return ReadLeaf(slot, [flag](const ValueType& type, void* value) {
            if (type.kind != Kind::Bool)
                return false;
            As<bool>(value) = flag;
            return true;
        });
    }

    /// Of a `JsonNumber`, or of the `int64_t` that most numbers are.
    template <class Number>
    static bool ReadNumber(Slot slot, const Number& number)
    {
        return ReadLeaf(slot, [&number](const ValueType& type, void* value) {
            switch (type.kind) {
            case Kind::Bool: As<bool>(value) = AsDouble(number) != 0; return true;
            case Kind::Int32:
            case Kind::Enum: return ReadInteger<int32_t>(number, value);
            case Kind::UInt32: return ReadInteger<uint32_t>(number, value);
            case Kind::Int64: return ReadInteger<int64_t>(number, value);
            case Kind::UInt64: return ReadInteger<uint64_t>(number, value);
            case Kind::Float: As<float>(value) = static_cast<float>(AsDouble(number)); return true;
            case Kind::Double: As<double>(value) = AsDouble(number); return true;
            default: return false;
            }
        });
    }

    static bool ReadString(Slot slot, std::string_view text)
    {
        return ReadLeaf(slot, [text](const ValueType& type, void* value) {
            if (type.kind != Kind::String)
                return false;
            As<std::string>(value).assign(text);
            return true;
        });
    }

    void OpenField(std::string_view key)
    {
        Frame& record = frames.back();
        const Field* const end = record.fields.data() + record.fields.size();
        // Keys mostly come in the order of the fields, so the next field is tried before the search.
        const Field* field =
            record.next != end && IsSameKey(record.next->name, key) ? record.next : FindField(record.fields, key);
        if (field)
            record.next = field + 1;
        record.field = field;
        record.key = key;
        record.keyHook = hooks.size();

        // A key that comes again replaces the records that its first value made, whose hooks are dropped with them.
        const auto read = std::find_if(reads.begin() + static_cast<std::ptrdiff_t>(record.firstRead), reads.end(),
                                       [field](const FieldRead& earlier) { return earlier.field == field; });
        if (field && read != reads.end()) {
            for (size_t i = read->firstHook; i < read->endHook; ++i)
                hooks[i].second = nullptr;
            reads.erase(read);
        }
    }

    void OpenRecord(Slot slot)
    {
        Slot outer;
        slot = Unwrap(slot, outer);
        if (!slot.type || slot.type->kind != Kind::Record) {
            Refuse(outer);
            return;
        }
        // Built where it stands rather than copied there, as a record or list is opened for each of a text's objects.
        Frame& frame = frames.emplace_back();
        frame.slot = slot;
        frame.fields = slot.type->fields(slot.value);
        frame.next = frame.fields.data();
        frame.firstRead = reads.size();
    }

    void OpenList(Slot slot)
    {
        Slot outer;
        slot = Unwrap(slot, outer);
        if (!slot.type || slot.type->kind != Kind::List) {
            Refuse(outer);
            return;
        }
        // A list that grew would move its elements, and the records that wait for their hooks with them; it is given
        // all of its elements at once instead.
        const size_t reserved = HoldsRecordsInPlace(*slot.type) ? CountElements(stream.src_) : 0;
        slot.type->resize(slot.value, 0);
        slot.type->resize(slot.value, reserved);
        Frame& frame = frames.emplace_back();
        frame.slot = slot;
        frame.reserved = reserved;
        frame.firstHook = hooks.size();
        frame.wrapper = outer;
    }

    /// Passes over an object or array that is not of the kind wanted.
    void Refuse(Slot outer)
    {
        if (outer.type)
            outer.type->resize(outer.value, 0);
        skipDepth = 1;
    }

    bool Close()
    {
        if (IsSkipping())
            return --skipDepth > 0 || Finish(false, false);

        // The frame is done with before it is taken off, since what it tells goes to the one below.
        const Frame& frame = frames.back();
        bool isRead = true;
        if (!IsRecord(frame)) {
            if (frame.count < frame.reserved)
                frame.slot.type->resize(frame.slot.value, frame.count);
            if (!frame.isWhole && frame.wrapper.type) {
                frame.wrapper.type->resize(frame.wrapper.value, 0);
                hooks.resize(frame.firstHook);
            }
            isRead = frame.isWhole;
        } else {
            reads.resize(frame.firstRead);
            for (const Field& field : frame.fields) {
                if (field.type->kind == Kind::Reference || field.type->kind == Kind::Record)
                    FillDefaults(*field.type, field.In(frame.slot.value));
            }
            if (frame.slot.type->afterRead)
                hooks.emplace_back(frame.slot.type->afterRead, frame.slot.value);
        }
        frames.pop_back();
        return Finish(isRead, false);
    }

    /// Tells the record, list or text that holds a value how it went.
    [[gnu::always_inline]] bool Finish(bool isRead, bool isNull)
    {
        if (frames.empty()) {
            isRootRead = isRead;
            return true;
        }
        Frame& top = frames.back();
        if (IsRecord(top)) {
            if (top.field && hooks.size() > top.keyHook)
                reads.push_back({top.field, top.keyHook, hooks.size()});
            if (!(top.field && (isRead || isNull)) && skippedKeyHandler)
                ReportSkipped(top);
        } else if (!isRead) {
            RefuseElement(top, isNull);
        }
        return true;
    }

    [[gnu::noinline]] static void ReportSkipped(const Frame& record)
    {
        skippedKeyHandler(fmt::format("{}.{}", TypeName(*record.slot.type->id), record.key));
    }

    /// An element that was null or not of the kind wanted is a default, and the list is no longer whole unless it was
    /// null.
    [[gnu::noinline]] static void RefuseElement(Frame& list, bool isNull)
    {
        FillDefaults(list.slot.type->element(), list.slot.type->at(list.slot.value, list.count - 1));
        list.isWhole = list.isWhole && isNull;
    }

    const rapidjson::InsituStringStream& stream;
    Slot root;
    std::vector<Frame> frames;
    /// The records read so far, with their hooks. One that is replaced before the end has its record made null.
    std::vector<std::pair<void (*)(void*), void*>> hooks;
    /// Of each record that is open, the fields whose values queued hooks, and which of those hooks.
    struct FieldRead {
        const Field* field;
        size_t firstHook;
        size_t endHook;
    };
    std::vector<FieldRead> reads;
    int depth = 0;
    int skipDepth = 0;
    bool isNumberRefused = false;
    bool isRootRead = false;
};

/// The shortest digits that read back as the same number. JSON has no NaN and no infinity, and a zero is written
/// without its sign: "-0" reads back as the whole number 0, so a record written again would differ.
template <class T>
bool WriteReal(JsonTextWriter& writer, T number)
{
    const std::string digits = fmt::format("{}", std::isfinite(number) && number != 0 ? number : T{0});
    return writer.RawValue(digits.data(), digits.size(), rapidjson::kNumberType);
}

bool Write(JsonTextWriter& writer, const ValueType& type, void* value);

bool WriteRecord(JsonTextWriter& writer, const ValueType& type, void* record)
{
    if (type.beforeWrite)
        type.beforeWrite(record);
    writer.StartObject();
    for (const Field& field : type.fields(record)) {
        writer.Key(field.name);
        Write(writer, *field.type, field.In(record));
    }
    return writer.EndObject();
}

bool WriteReference(JsonTextWriter& writer, const ValueType& type, void* reference)
{
    const bool isEmpty = type.size(reference) == 0;
    if (isEmpty)
        type.resize(reference, 1);
    const bool isWritten = Write(writer, type.element(), type.at(reference, 0));
    if (isEmpty)
        type.resize(reference, 0);
    return isWritten;
}

bool Write(JsonTextWriter& writer, const ValueType& type, void* value)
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
    case Kind::String: return writer.String(As<std::string>(value));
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
    // The parse rewrites the text where it stands, and strings are read from there. A text that turns out not to be
    // well formed may leave the record partly read, though with none of its hooks run.
    //
    // The parser scans sixteen bytes at a time, in aligned blocks that may reach past the end of the text, though never
    // past its page; the copy leaves room for them. Those scans take the control characters 0x1A to 0x1F in a string
    // for plain text, so the copy looks for every bare control character on its way.
    const auto buffer = std::make_unique_for_overwrite<char[]>(text.size() + 1 + ParserReadsPast);
    if (const size_t bare = CopyFindingBareControlCharacter(text, buffer.get()); bare != std::string_view::npos)
        throw JsonError(fmt::format("Bad JSON at byte {}: A control character stands bare.", bare));
    buffer[text.size()] = '\0';
    rapidjson::InsituStringStream stream(buffer.get());
    RecordReader reader(stream, type, value);
    constexpr unsigned flags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;
    rapidjson::ParseResult result = rapidjson::Reader().Parse<flags>(stream, reader);

    if (result.IsError())
        reader.CutOpenLists();
    if (reader.IsTooDeep())
        throw JsonError("The JSON is nested too deep");
    if (!result.IsError() && stream.Tell() != text.size())
        result.Set(rapidjson::kParseErrorDocumentRootNotSingular, stream.Tell());
    if (result.IsError()) {
        const char* what =
            reader.IsNumberRefused() ? "A number is past the largest double." : GetParseError_En(result.Code());
        throw JsonError(fmt::format("Bad JSON at byte {}: {}", result.Offset(), what));
    }
    if (!reader.IsRootRead())
        throw JsonError(fmt::format("The JSON does not hold a {}", TypeName(*type.id)));
    reader.RunHooks();
}

std::string WriteJson(const ValueType& type, const void* value)
{
    rapidjson::StringBuffer buffer;
    JsonTextWriter writer(buffer);
    Write(writer, type, const_cast<void*>(value));
    return {buffer.GetString(), buffer.GetSize()};
}

void SetSkippedJsonKeyHandler(std::function<void(std::string_view)> handler)
{
    skippedKeyHandler = std::move(handler);
}

} // namespace Orvel
