#include "tools/content/command.h"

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
    return Orvel::RunContentBuild({argv + (argc > 0), argv + argc});
}
