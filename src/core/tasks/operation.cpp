/*
 * Drives an operation by polling: the first KeepWaiting starts the wrapped routine, and later
 * calls only report whether it has ended. An operation without a routine asks its predicate, or
 * else IsWait, and calls Done itself once the answer is false.
 */
#include "core/tasks/operation.h"

#include "base/log.h"
#include "engine/routine/routine_error.h"

namespace Orvel {

Operation<>::Operation(Routine routine, std::function<void()> action)
    : enumerator(std::move(routine)), action(std::move(action))
{
}

Operation<>::Operation(std::function<bool()> keepWaiting, std::function<void()> action)
    : keepWaiting(std::move(keepWaiting)), action(std::move(action))
{
}

Operation<>::Operation(std::function<void()> action) : action(std::move(action)) {}

bool Operation<>::KeepWaiting()
{
    if (enumerator && !HasEnded()) {
        isDriving = true;
        RunRoutine(Forever, Drive(std::move(enumerator)));
    }
    if (HasEnded())
        return false;
    if (isDriving || (keepWaiting ? keepWaiting() : IsWait()))
        return true;
    Done();
    return false;
}

Routine Operation<>::Drive(Routine routine)
{
    bool hasThrown = false;
    try {
        co_await routine;
    } catch (Cancel_t) {
        IsError = true;
    } catch (const RoutineCutShort&) {
        // Its object has gone, which is no fault: there is simply no result.
    } catch (...) {
        LogCurrentException("An operation");
        hasThrown = true;
    }
    // Reached with an end already set after a Cancel, or when Done was called while the routine
    // still ran. Going on would run the callback, in the second case again.
    if (HasEnded())
        co_return;
    IsError = hasThrown;
    Done();
}

void Operation<>::Done()
{
    // After a throw IsError is already true, so IsDone stays false although the callback still
    // runs.
    IsDone = !IsError;
    if (action)
        action();
}

Ref<Operation<>> Operation<>::GetObserver()
{
    return New<Operation<>>([observed = RefTo(this)] { return !observed->HasEnded(); }, nullptr);
}

} // namespace Orvel
