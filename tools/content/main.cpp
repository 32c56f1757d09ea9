#include "tools/content/tables/table_set.h"

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace Orvel;

    if (argc != 3) {
        std::fputs("usage: build-content ASSETS OUTPUT\n", stderr);
        return 2;
    }
    try {
        const TableSet tables = TableSet::FromFolder(argv[1]);
        tables.CheckReferences();
        tables.WritePack();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
