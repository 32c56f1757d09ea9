/*
 * Each hook hands its callback to a shared reboot event and to a shutdown hook, so either occasion
 * runs it.
 */
#include "core/objects/reboot_hook.h"

#include "engine/reactive/event.h"

namespace Orvel {
namespace {

Event<>& Reboots()
{
    [[clang::no_destroy]] static Event<> reboots;
    return reboots;
}

} // namespace

RebootHook::RebootHook(std::function<void()> callback) : shutdown(callback)
{
    Reboots().Subscribe(lifetime, std::move(callback));
}

void RebootHook::ForgetAll()
{
    Reboots().Invoke();
}

} // namespace Orvel
