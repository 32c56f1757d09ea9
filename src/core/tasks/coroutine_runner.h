#pragma once

#include "core/tasks/operation.h"
#include "engine/scene/component.h"

namespace Orvel {

/// The global routine host. What runs here goes on across scene switches and reboots; a member routine still ends with
/// its object.
class CoroutineRunner final : public Component {
public:
    static Handle<CoroutineRunner> Instance();

    static RoutineHandle Run(Routine routine);
    static void Stop(const RoutineHandle& routine) { routine.Stop(); }
    /// A routine that lasts as long as the operation.
    static RoutineHandle Run(Ref<Wait> operation);

    /// Runs the routines side by side: `Run(Together(Caution(), Booting()))`.
    static RoutineHandle Run(std::vector<Routine> routines, Owner owner = Forever,
                             std::function<void()> onFinishAll = {});
    /// Starts each of them here, and ends after the last has ended in whatever way.
    static Routine WaitForParallelCoroutine(std::vector<Routine> routines, std::function<void()> onFinishAll = {});

    /// Answers an observer: await it, then read it. The routine runs to its end even if `owner` goes.
    template <class T>
    static Ref<Operation<T>> Run(RoutineOf<T> routine, Owner owner = Forever, typename Operation<T>::Callback done = {})
    {
        if (done)
            done = owner.Guard(std::move(done));
        const auto operation = New<Operation<T>>(std::move(routine), std::move(done));
        Run(operation);
        return operation->GetObserver();
    }
};

/// Routines cannot be copied, and so cannot be listed in braces.
template <class... Routines>
std::vector<Routine> Together(Routines... routines)
{
    std::vector<Routine> list;
    (list.push_back(std::move(routines)), ...);
    return list;
}

} // namespace Orvel
