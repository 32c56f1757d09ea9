/*
 * Runs states that are created when first named and puts off each change to the next Update.
 * Record only notes the target; Update then calls Exit on the old state and Enter on the new one,
 * leaving the Update hook to a later call.
 */
#include "engine/state/state_machine.h"

namespace Orvel {

MachineState& StateMachineBase::StateOf(std::type_index type, MachineState* (*create)())
{
    auto& state = states[type];
    if (!state) {
        state.reset(create());
        state->machine = this;
    }
    return *state;
}

void StateMachineBase::DestroyStates()
{
    current = next = nullptr;
    states.clear();
}

void StateMachineBase::AddTransition(MachineState& from, MachineState& to, int32_t eventId)
{
    if (!transitions.try_emplace({&from, eventId}, &to).second)
        throw std::logic_error(
            fmt::format("{} already has a transition for event {}", TypeName(typeid(from)), eventId));
}

void StateMachineBase::SetStartState(MachineState& state)
{
    if (current)
        throw std::logic_error("The state machine has already started");
    next = &state;
}

bool StateMachineBase::Record(int32_t eventId)
{
    const auto transition = transitions.find({current, eventId});
    // Before the first update current is null, which no transition has as its source, so the test
    // ends before GuardEvent is reached.
    if (next || transition == transitions.end() || current->GuardEvent(eventId))
        return false;
    next = transition->second;
    return true;
}

void StateMachineBase::Update()
{
    if (!current && !next)
        throw std::logic_error("The state machine has no start state");
    if (!next) {
        CallCurrent(&MachineState::Update);
        return;
    }
    if (current)
        CallCurrent(&MachineState::Exit);
    // Cleared before Enter, so that Enter may send an event; one sent from Exit is refused.
    current = std::exchange(next, nullptr);
    CallCurrent(&MachineState::Enter);
}

void StateMachineBase::CallCurrent(void (MachineState::*hook)())
{
    try {
        (current->*hook)();
    } catch (...) {
        if (!current->Error(std::current_exception()))
            throw;
    }
}

} // namespace Orvel
