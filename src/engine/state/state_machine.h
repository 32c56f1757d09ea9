#pragma once

#include "base/ref.h"
#include "engine/scene/lifetime.h"

#include <exception>
#include <map>
#include <typeindex>

namespace Orvel {

class StateMachineBase;

/// The hooks of a state. Derive from `StateMachine<Context>::State`. A state lasts as long as its machine.
class MachineState : public Lifetime {
public:
    virtual ~MachineState() = default;

    virtual void Enter() {}
    virtual void Update() {}
    virtual void Exit() {}
    /// Is shown what one of the hooks above threw. Unless it answers true, that goes on to the machine's caller.
    virtual bool Error(std::exception_ptr /*error*/) { return false; }
    /// Answer true to refuse the event.
    virtual bool GuardEvent(int32_t /*eventId*/) { return false; }

protected:
    StateMachineBase& AnyMachine() const { return *machine; }

private:
    friend class StateMachineBase;

    StateMachineBase* machine = nullptr;
};

/// The part of `StateMachine` that does not depend on the context.
class StateMachineBase {
public:
    StateMachineBase() = default;
    StateMachineBase(const StateMachineBase&) = delete;
    StateMachineBase& operator=(const StateMachineBase&) = delete;

    /// Each state is made once, when it is first named. An event is a number or an enumerator.
    template <class From, class To, class EventId>
    void AddTransition(EventId eventId)
    {
        AddTransition(StateOf<From>(), StateOf<To>(), static_cast<int32_t>(eventId));
    }

    template <class S>
    void SetStartState()
    {
        SetStartState(StateOf<S>());
    }

    /// Records the transition, which the next `Update` makes. Answers false before the first update, when the current
    /// state has none for the event or refuses it, and when one is already recorded.
    template <class EventId>
    bool SendEvent(EventId eventId)
    {
        return Record(static_cast<int32_t>(eventId));
    }

    /// Enters the start state, or makes the recorded transition, or else updates the current state.
    void Update();

    bool IsRunning() const { return current != nullptr; }

    template <class S>
    bool IsCurrentState() const
    {
        return dynamic_cast<const S*>(current) != nullptr;
    }

protected:
    ~StateMachineBase() = default;
    void DestroyStates();

private:
    template <class S>
    MachineState& StateOf()
    {
        return StateOf(typeid(S), []() -> MachineState* { return new S(); });
    }

    MachineState& StateOf(std::type_index type, MachineState* (*create)());
    void AddTransition(MachineState& from, MachineState& to, int32_t eventId);
    void SetStartState(MachineState& state);
    bool Record(int32_t eventId);
    void CallCurrent(void (MachineState::*hook)());

    std::map<std::type_index, std::unique_ptr<MachineState>> states;
    std::map<std::pair<const MachineState*, int32_t>, MachineState*> transitions;
    MachineState* current = nullptr;
    MachineState* next = nullptr;
};

/// States that share a context, and pass from one to another on events.
template <class Context>
class StateMachine final : public StateMachineBase {
public:
    class State : public MachineState {
    public:
        StateMachine& Machine() const { return static_cast<StateMachine&>(AnyMachine()); }
        const Ref<Context>& GetContext() const { return Machine().GetContext(); }
    };

    explicit StateMachine(Ref<Context> context) : context(std::move(context)) {}
    /// The current state is not exited.
    ~StateMachine() { DestroyStates(); }

    const Ref<Context>& GetContext() const { return context; }

private:
    Ref<Context> context;
};

} // namespace Orvel
