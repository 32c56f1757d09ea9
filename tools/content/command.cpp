/*
 * Runs one content build from the command line and turns its outcome into an exit status: 2 for a
 * wrong number of arguments, 1 for an exception, 0 otherwise.
 */
#include "tools/content/command.h"

#include "engine/scene/engine.h"
#include "tools/content/build.h"
#include "tools/content/product_cache.h"

#include <cstdio>

namespace Orvel {

int RunContentBuild(std::span<char* const> arguments, const std::set<std::string>& foreignComponents)
{
    if (arguments.size() != 2) {
        std::fputs("usage: build-content ASSETS OUTPUT\n", stderr);
        return 2;
    }
    int status = 0;
    try {
        BuildContent(arguments[0], arguments[1], ProductCache::UsualDirectory(), foreignComponents);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        status = 1;
    }
    // Reached after a failed build too.
    Engine::Shutdown();
    return status;
}

} // namespace Orvel
