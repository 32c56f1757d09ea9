#include "engine/scene/engine.h"
#include "tools/content/build.h"
#include "tools/content/product_cache.h"

#include <cstdio>

/// The font library keeps its caches in a way that the leak checker takes for leaks.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

int main(int argc, char** argv)
{
    using namespace Orvel;

    if (argc != 3) {
        std::fputs("usage: build-content ASSETS OUTPUT\n", stderr);
        return 2;
    }
    int status = 0;
    try {
        BuildContent(argv[1], argv[2], ProductCache::UsualDirectory());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        status = 1;
    }
    Engine::Shutdown();
    return status;
}
