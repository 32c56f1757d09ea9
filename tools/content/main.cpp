#include "tools/content/build.h"
#include "tools/content/product_cache.h"

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace Orvel;

    if (argc != 3) {
        std::fputs("usage: build-content ASSETS OUTPUT\n", stderr);
        return 2;
    }
    try {
        BuildContent(argv[1], argv[2], ProductCache::UsualDirectory());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
