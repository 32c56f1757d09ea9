/*
 * Looks the supervisor up anew on each call and throws `std::logic_error` if there is none, so
 * callers need no null check.
 */
#include "network/api_error_supervisor.h"

#include "core/objects/component_locator.h"

namespace Orvel {

Handle<IApiErrorSupervisor> IApiErrorSupervisor::Instance()
{
    if (const auto supervisor = ComponentLocator::GetOrNull<IApiErrorSupervisor>())
        return supervisor;
    throw std::logic_error("The supervisor of failed requests is not there: the application makes it");
}

} // namespace Orvel
