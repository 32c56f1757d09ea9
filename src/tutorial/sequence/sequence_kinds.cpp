/*
 * Turns the JSON of a sequence list into conditions and events by looking up a reader for each
 * element's kind. Readers are registered during static initialisation, before anything is decoded.
 * Decode reads a sequence's plain fields first, then its conditions and events, and a JsonError
 * from any of them leaves without returning a partial list.
 */
#include "tutorial/sequence/sequence_kinds.h"

#include "base/json/json.h"
#include "tutorial/sequence/conditions/tutorial_conditions.h"
#include "tutorial/sequence/events/tutorial_events.h"

#include <fmt/format.h>
#include <map>

namespace Orvel::SequenceKinds {
namespace {

constexpr std::string_view KindKey = "kind";

template <class Reader>
std::map<int32_t, Reader>& Readers()
{
    // Being local to the function, the map is built on first use, so registrations in other source
    // files may run in any order. Each reader type has its own map, so a condition and an event
    // with the same number don't collide.
    [[clang::no_destroy]] static std::map<int32_t, Reader> readers;
    return readers;
}

template <class Kind, class Reader>
auto ReadElement(const JsonValue& element)
{
    if (!element.IsObject() || !element.Find(KindKey) || !element[KindKey].IsString())
        throw JsonError(fmt::format("A {} without a kind: {}", TypeName(typeid(Kind)), element.ToJson()));
    const std::string& name = element[KindKey].String();
    const std::optional<Kind> kind = ParseEnum<Kind>(name);
    const auto& readers = Readers<Reader>();
    // A name outside the enum and an enum value that nobody registered both end up here as not
    // found.
    const auto found = kind ? readers.find(static_cast<int32_t>(*kind)) : readers.end();
    if (found == readers.end())
        throw JsonError(fmt::format("There is no {} {}", TypeName(typeid(Kind)), name));

    // Works on a copy, since ReadParameters would refuse the kind key as an unknown parameter.
    JsonValue parameters = element;
    parameters.Remove(KindKey);
    try {
        return found->second(parameters);
    } catch (const JsonError& error) {
        // Puts the kind in front of the message; when a reader reads elements in turn, the names
        // stack from outer to inner.
        throw JsonError(fmt::format("{}: {}", name, error.what()));
    }
}

} // namespace

bool Add(ConditionType kind, ConditionReader read)
{
    // A second registration of a kind leaves the first reader in place and returns false.
    return Readers<ConditionReader>().emplace(static_cast<int32_t>(kind), read).second;
}

bool Add(TutorialEventType kind, EventReader read)
{
    return Readers<EventReader>().emplace(static_cast<int32_t>(kind), read).second;
}

Ref<BaseCondition> ReadCondition(const JsonValue& element)
{
    return ReadElement<ConditionType, ConditionReader>(element);
}

Ref<BaseEvent> ReadEvent(const JsonValue& element)
{
    return ReadElement<TutorialEventType, EventReader>(element);
}

void ReadEvents(const JsonValue& events, TutorialEventList& list)
{
    for (const JsonValue& element : events.Items())
        list.AddEvent(ReadEvent(element));
}

void ReadParameters(const JsonValue& parameters, const ValueType& type, void* record)
{
    const std::span<const Field> fields = type.fields ? type.fields(record) : std::span<const Field>();
    // All keys are checked before anything is written, so a misspelt one throws with the record
    // untouched. Without fields, any key throws.
    for (const auto& [key, value] : parameters.Members()) {
        if (!FindField(fields, key))
            throw JsonError(fmt::format("{} has no parameter {}", TypeName(*type.id), key));
    }
    // A kind without parameters has no field list at all.
    if (type.kind == ValueType::Kind::Record)
        ReadJson(parameters.ToJson(), type, record);
}

} // namespace Orvel::SequenceKinds

namespace Orvel {

Ref<TutorialSequenceList> TutorialSequenceList::Decode(std::string_view bytes)
{
    const JsonValue document = JsonValue::Parse(bytes);
    const auto list = New<TutorialSequenceList>();
    for (const JsonValue& model : document["models"].Items()) {
        JsonValue fields = model;
        fields.Remove("conditions");
        fields.Remove("events");
        const auto sequence = New<TutorialSequence>();
        SequenceKinds::ReadParameters(fields, TypeOf<TutorialSequence>(), sequence.Get());
        for (const JsonValue& condition : model["conditions"].Items())
            sequence->AddCondition(SequenceKinds::ReadCondition(condition));
        SequenceKinds::ReadEvents(model["events"], *sequence);
        list->models.push_back(sequence);
    }
    return list;
}

} // namespace Orvel
