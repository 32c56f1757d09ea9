#include "base/io/files.h"
#include "base/text/text.h"
#include "tests/support/directories.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Orvel {
namespace {

std::string Quoted(const std::filesystem::path& word)
{
    return "'" + word.string() + "'";
}

/// Runs the line in the folder, and fails the case unless it succeeds.
void RunShellIn(const std::filesystem::path& folder, const std::string& line)
{
    const std::string command = "cd " + Quoted(folder) + " && " + line + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

/// The cache that every tree shares files an object under the headers it found once the compile was done. A header
/// that a checkout or a merge rewrote while the compiler read its old text must not have that object filed under its
/// new one: a tree with the new header would take an object in which its records have another size, and read them
/// through the wrong offsets. Here the compiler itself rewrites the header as it ends, in a cache of the case's own.
TEST(CompilerCache, AnObjectOfAHeaderRewrittenDuringItsCompileIsNotTakenForTheNewHeader)
{
    const std::vector<std::string> words =
        Split(ReadFile(BuildDirectory() / "compiler.txt"), '\n', SplitOptions::RemoveEmptyEntries);
    if (words.size() < 2)
        GTEST_SKIP() << "the build compiles without a cache";

    const TemporaryDirectory folder;
    ReplaceFile(folder / "unit.cpp", "#include \"row.h\"\nextern const int rowSize = sizeof(Row);\n");
    ReplaceFile(folder / "row.h", "struct Row { int id; };\n");
    // Named as the real one is, so that the cache knows the kind of compiler it runs.
    const std::filesystem::path compiler = folder / std::filesystem::path(words[0]).filename();
    ReplaceFile(compiler, "#!/bin/sh\n" + Quoted(words[0]) +
                              " \"$@\" && printf 'struct Row { int id; long long count; };\\n' > row.h\n");
    std::filesystem::permissions(compiler, std::filesystem::perms::owner_all);

    std::string launcher = "env CCACHE_DIR=" + Quoted(folder / "cache");
    for (size_t i = 1; i < words.size(); ++i)
        launcher += " " + Quoted(words[i]);
    const auto compile = [&](const std::string& output) {
        RunShellIn(folder.Path(),
                   launcher + " " + Quoted(compiler) + " -MD -MF " + output + ".d -c unit.cpp -o " + output);
    };
    compile("during.o");
    compile("after.o");
    RunShellIn(folder.Path(), Quoted(words[0]) + " -c unit.cpp -o fresh.o");

    EXPECT_NE(ReadFile(folder / "during.o"), ReadFile(folder / "fresh.o")) << "the header was rewritten too soon";
    EXPECT_EQ(ReadFile(folder / "after.o"), ReadFile(folder / "fresh.o"))
        << "the object of the old header was filed under the new one";
}

} // namespace
} // namespace Orvel
