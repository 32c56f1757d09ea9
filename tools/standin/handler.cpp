/*
 * Keeps one map from path to handler, which constructing a Routes fills and its static lookups
 * read.
 */
#include "tools/standin/handler.h"

namespace Orvel::StandIn {
namespace {

std::map<std::string_view, Handler>& Handlers()
{
    // Built on first use, so Routes constants in other source files can register during static
    // initialization, whose order across files is unspecified.
    static std::map<std::string_view, Handler> handlers;
    return handlers;
}

} // namespace

Routes::Routes(std::initializer_list<Route> routes)
{
    for (const Route& route : routes) {
        if (!Handlers().insert(route).second)
            throw std::logic_error(fmt::format("{} has two handlers", route.first));
    }
}

Handler Routes::Find(std::string_view path)
{
    const auto found = Handlers().find(path);
    return found == Handlers().end() ? nullptr : found->second;
}

std::vector<std::string_view> Routes::Paths()
{
    std::vector<std::string_view> paths;
    for (const auto& [path, handler] : Handlers())
        paths.push_back(path);
    return paths;
}

} // namespace Orvel::StandIn
