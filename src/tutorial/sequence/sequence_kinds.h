#pragma once

#include "base/json/json_value.h"
#include "engine/scene/component_registry.h"
#include "tutorial/sequence/tutorial_sequence.h"

namespace Orvel {

enum class ConditionType : int32_t;

/// The kinds of condition and event that a sequence list may name, each with the reader of its parameters.
namespace SequenceKinds {

/// Reads the parameters of one element, whose `kind` has been taken out.
using ConditionReader = Ref<BaseCondition> (*)(const JsonValue& parameters);
using EventReader = Ref<BaseEvent> (*)(const JsonValue& parameters);

bool Add(ConditionType kind, ConditionReader read);
bool Add(TutorialEventType kind, EventReader read);

/// Throw `JsonError` for an element that is not an object, of a kind that there is not, or with a parameter that its
/// kind lacks.
Ref<BaseCondition> ReadCondition(const JsonValue& element);
Ref<BaseEvent> ReadEvent(const JsonValue& element);
void ReadEvents(const JsonValue& events, TutorialEventList& list);

/// Reads the object over the record's fields, and throws for a key that they lack.
void ReadParameters(const JsonValue& parameters, const ValueType& type, void* record);

template <class Kind, class Base>
Ref<Base> Read(const JsonValue& parameters)
{
    const Ref<Kind> record = New<Kind>();
    if constexpr (requires(Kind& kind, JsonValue& rest) { kind.ReadNested(rest); }) {
        JsonValue rest = parameters;
        record->ReadNested(rest);
        ReadParameters(rest, TypeOf<Kind>(), record.Get());
    } else {
        ReadParameters(parameters, TypeOf<Kind>(), record.Get());
    }
    return record;
}

} // namespace SequenceKinds

} // namespace Orvel

/// Lets a sequence list name a kind, in the file that defines it: `REGISTER_TUTORIAL_CONDITION(PlayerRank);`
#define REGISTER_TUTORIAL_CONDITION(Kind)                                                                              \
    [[maybe_unused]] static const bool ORVEL_UNIQUE_NAME(conditionRegistered, __COUNTER__) =                           \
        ::Orvel::SequenceKinds::Add(::Orvel::ConditionType::Kind,                                                      \
                                    &::Orvel::SequenceKinds::Read<Kind, ::Orvel::BaseCondition>)

#define REGISTER_TUTORIAL_EVENT(Kind)                                                                                  \
    [[maybe_unused]] static const bool ORVEL_UNIQUE_NAME(eventRegistered, __COUNTER__) = ::Orvel::SequenceKinds::Add(  \
        ::Orvel::TutorialEventType::Kind, &::Orvel::SequenceKinds::Read<Kind, ::Orvel::BaseEvent>)
