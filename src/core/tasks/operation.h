#pragma once

#include "engine/routine/routine.h"

namespace Orvel {

template <class T = void>
class Operation;

/// Work that a routine can await, and that ends either done or in error. Make one with `New`.
template <>
class Operation<void> : public Wait, public Shared {
public:
    struct Cancel_t {};
    /// The wrapped routine throws this to end in error, without the callback and without an error log.
    static constexpr Cancel_t Cancel{};

    /// The routine starts when the operation is first awaited.
    Operation(Routine routine, std::function<void()> action);
    Operation(std::function<bool()> keepWaiting, std::function<void()> action);
    /// Waits until somebody calls `Done`.
    explicit Operation(std::function<void()> action);

    bool KeepWaiting() final;
    virtual void Done();
    virtual bool IsWait() const { return true; }

    /// Something else to await, which is done once this has ended either way.
    Ref<Operation<>> GetObserver();

    bool IsDone = false;
    bool IsError = false;

protected:
    bool HasEnded() const { return IsDone || IsError; }

    Routine enumerator;
    std::function<bool()> keepWaiting;

private:
    Routine Drive(Routine routine);

    std::function<void()> action;
    bool isDriving = false;
};

/// An operation with a result. A routine that returns an empty `Ref`, `Handle` or optional, or that throws, puts it in
/// error; the callback then gets the default value.
template <class T>
class Operation : public Operation<> {
public:
    using Callback = std::function<void(const T&)>;

    Operation(RoutineOf<T> routine, Callback action) : Operation(std::move(action))
    {
        enumerator = Collect(std::move(routine));
        lacksResult = true;
    }
    Operation(std::function<bool()> keepWaiting, Callback action)
        : Operation<>(std::move(keepWaiting), nullptr), action(std::move(action))
    {
    }
    explicit Operation(Callback action) : Operation<>(nullptr), action(std::move(action)) {}

    void Done() override
    {
        (lacksResult ? IsError : IsDone) = true;
        if (action)
            action(Result);
    }
    bool IsWait() const override { return IsSet(Result); }

    /// It copies this one's state each time it is asked whether to wait, and at no other time. After an error it shows
    /// both `IsError` and `IsDone`.
    Ref<Operation> GetObserver()
    {
        const auto observer = New<Operation>(Callback());
        observer->keepWaiting = [observed = RefTo(this), copy = observer.Get()] {
            copy->IsDone = observed->IsDone;
            copy->IsError = observed->IsError;
            copy->Result = observed->Result;
            return !observed->HasEnded();
        };
        return observer;
    }

    T Result{};

private:
    static bool IsSet([[maybe_unused]] const T& value)
    {
        if constexpr (std::is_class_v<T> && std::is_constructible_v<bool, T>)
            return static_cast<bool>(value);
        else
            return true;
    }

    Routine Collect(RoutineOf<T> routine)
    {
        Result = co_await routine;
        lacksResult = !IsSet(Result);
    }

    Callback action;
    bool lacksResult = false;
};

} // namespace Orvel
