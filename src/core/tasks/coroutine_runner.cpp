/*
 * Runs routines on one shared object that outlives scenes, so that code without a component of its
 * own can start them. The Run overloads all end in StartRoutine on that object.
 */
#include "core/tasks/coroutine_runner.h"

#include "engine/scene/engine_object.h"

namespace Orvel {
namespace {

Routine Await(Ref<Wait> operation)
{
    co_await operation;
}

} // namespace

Handle<CoroutineRunner> CoroutineRunner::Instance()
{
    static Handle<CoroutineRunner> instance;
    // Made on first use, and again should the handle no longer hold.
    if (!instance) {
        const auto object = EngineObject::Create("CoroutineRunner");
        object->KeepAcrossScenes();
        instance = object->AddComponent<CoroutineRunner>();
    }
    return instance;
}

RoutineHandle CoroutineRunner::Run(Routine routine)
{
    return Instance()->StartRoutine(std::move(routine));
}

RoutineHandle CoroutineRunner::Run(Ref<Wait> operation)
{
    return Run(Await(std::move(operation)));
}

RoutineHandle CoroutineRunner::Run(std::vector<Routine> routines, Owner owner, std::function<void()> onFinishAll)
{
    // An empty callback stays empty, so that the check after the waits skips it.
    if (onFinishAll)
        onFinishAll = owner.Guard(std::move(onFinishAll));
    return Run(WaitForParallelCoroutine(std::move(routines), std::move(onFinishAll)));
}

Routine CoroutineRunner::WaitForParallelCoroutine(std::vector<Routine> routines, std::function<void()> onFinishAll)
{
    std::vector<RoutineHandle> parallelCoroutines;
    // All are started before the first wait, so they run side by side, and the callback comes
    // after the slowest.
    for (Routine& routine : routines)
        parallelCoroutines.push_back(Run(std::move(routine)));
    for (RoutineHandle& handle : parallelCoroutines)
        co_await handle;
    if (onFinishAll)
        onFinishAll();
}

} // namespace Orvel
