/*
 * Holds the application's factory for the sign-in task and calls it for each run that is queued.
 */
#include "network/apis/player/sign_in_state.h"

#include "core/tasks/task_queue.h"

#include <stdexcept>

namespace Orvel {
namespace {

std::function<Ref<ITask>()>& MakeTask()
{
    // Built at the first call, so a registration during static initialisation also finds it ready.
    static std::function<Ref<ITask>()> make;
    return make;
}

} // namespace

void SignIn::Clear()
{
    IsInitialized = false;
    HasProcess = false;
}

void SignIn::RegisterTask(std::function<Ref<ITask>()> make)
{
    MakeTask() = std::move(make);
}

Ref<ITask> SignIn::Queue()
{
    if (!MakeTask())
        throw std::logic_error("No task to sign in is registered: the application gives it");
    return AddToTaskQueue(MakeTask()());
}

} // namespace Orvel
