#include "base/io/files.h"
#include "base/log.h"
#include "engine/services/config_file.h"
#include "engine/storage/stored_settings.h"
#include "tests/support/directories.h"
#include "tests/support/expected_errors.h"
#include "tests/support/shared_process.h"

// The thread sanitiser's build of the tests holds only the realtime link, without the content builder.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ORVEL_TESTS_WITHOUT_BUILDER
#endif
#endif
#ifndef ORVEL_TESTS_WITHOUT_BUILDER
#include "tests/support/test_components.h"
#include "tools/content/command.h"
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gmock/gmock.h>
#include <iostream>
#include <openssl/conf.h>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace Orvel {
namespace {

/// Starts every test with an empty data directory of its own, and nothing else configured.
class FreshDataDirectory final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        StoredSettings::Unload();
        ConfigFile::Clear();
        ConfigFile::Set("data_directory", directory.emplace().Path().string());
    }

    std::optional<TemporaryDirectory> directory;
};

/// What `--cases` exits with when the pattern names a process, or no case: ctest's to run, or to say that none is
/// named.
constexpr int ForCtest = 3;

/// The content that a few cases need, built by a child of this process, a copy of it as it starts: it then costs no
/// start of the sanitised program of its own, and this one sets itself up meanwhile. Nothing has started a thread yet.
class ContentInChild {
public:
#ifndef ORVEL_TESTS_WITHOUT_BUILDER
    explicit ContentInChild(std::span<char* const> arguments)
    {
        std::fflush(nullptr);
        child = fork();
        if (child < 0)
            std::perror("fork");
        // Without the leak check and the destructors of a program's exit, which cost the wait some 0.1 s: the
        // builder's own start, as a whole build runs it, has them.
        else if (child == 0)
            std::_Exit(RunContentBuildAndFlush(arguments));
    }
#endif
    ~ContentInChild() { Wait(); }
    ContentInChild(const ContentInChild&) = delete;
    ContentInChild& operator=(const ContentInChild&) = delete;

    /// The child's exit status, once it has ended; 0 without one.
    int Wait()
    {
        if (child < 0)
            return 1;
        if (child == 0)
            return 0;
        int status = 0;
        const pid_t ended = waitpid(std::exchange(child, 0), &status, 0);
        if (ended < 0) {
            std::perror("waitpid");
            return 1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
#ifndef ORVEL_TESTS_WITHOUT_BUILDER
    static int RunContentBuildAndFlush(std::span<char* const> arguments)
    {
        const int status = RunContentBuild(arguments, TestComponents::All());
        std::fflush(nullptr);
        return status;
    }
#endif

    pid_t child = 0;
};

} // namespace
} // namespace Orvel

int main(int argc, char** argv)
{
    using namespace Orvel;

    // The program holds the content builder, and ./test builds with it the content for a few cases: an edit to the game
    // is then linked once, here, and not into build-content as well. After "--then" comes what the program is to do
    // next, as if that were its command line. The thread sanitiser's cases need no content.
    std::optional<ContentInChild> content;
    if (argc > 1 && std::string_view(argv[1]) == "--build-content") {
        char** const then = std::find_if(argv + 2, argv + argc,
                                         [](const char* argument) { return argument == std::string_view("--then"); });
#ifdef ORVEL_TESTS_WITHOUT_BUILDER
        if (then == argv + argc) {
            std::fputs("This build of the tests holds no content builder.\n", stderr);
            return 2;
        }
#else
        if (then == argv + argc)
            return RunContentBuild({argv + 2, argv + argc}, TestComponents::All());
        content.emplace(std::span<char* const>(argv + 2, then));
#endif
        *then = argv[0];
        argc -= static_cast<int>(then - argv);
        argv = then;
    }
    // The software renderer draws on a thread for each processor by default. A test draws little, a screenshot now and
    // then, and ctest runs as many programs as there are processors: the threads' hand-overs would cost more than they
    // share. With none, it draws on the caller's thread, to the same pixels.
    setenv("LP_NUM_THREADS", "0", false);
    // The TLS library has read the machine's configuration already, from a shared library's constructor; what this one
    // sets holds for every context made after it.
    if (!getenv("OPENSSL_CONF") &&
        CONF_modules_load_file((SourceDirectory() / "tests/support/openssl.cnf").c_str(), nullptr, 0) <= 0) {
        std::fprintf(stderr, "The tests' TLS settings cannot be read.\n");
        return 1;
    }
    testing::InitGoogleMock(&argc, argv);
    // What the content's child says comes first, and its failure ends the run: the cases would meet no content.
    const auto contentStatus = [&] { return content ? content->Wait() : 0; };
    if (argc == 2 && std::string_view(argv[1]) == "--list-processes") {
        if (const int status = contentStatus(); status != 0)
            return status;
        ListProcesses();
        return 0;
    }
    // ./test PATTERN: the cases that it names run here, in one process, unless it names a process. Then ctest would
    // start the program once more to list the processes, after every link: the list that this start made is its.
    if ((argc == 3 || (argc == 5 && std::string_view(argv[3]) == "--processes-to")) &&
        std::string_view(argv[1]) == "--cases") {
        if (argc == 5) {
            std::ostringstream listing;
            std::streambuf* const standardOutput = std::cout.rdbuf(listing.rdbuf());
            ListProcesses();
            std::cout.rdbuf(standardOutput);
            ReplaceFile(argv[4], listing.view());
        }
        std::optional<std::string> cases;
        std::string fault;
        try {
            cases = CasesNamedOnlyBy(argv[2]);
        } catch (const std::invalid_argument& error) {
            fault = error.what();
        }
        if (const int status = contentStatus(); status != 0)
            return status;
        if (!fault.empty()) {
            std::fprintf(stderr, "%s is no pattern: %s\n", argv[2], fault.c_str());
            return 2;
        }
        if (!cases)
            return ForCtest;
        GTEST_FLAG_SET(filter, *cases);
    }
    if (const int status = contentStatus(); status != 0)
        return status;
    testing::UnitTest::GetInstance()->listeners().Append(new FreshDataDirectory);
    const LogListener failOnErrors([](LogSeverity severity, std::string_view message) {
        if (severity == LogSeverity::Error && !ExpectedErrors::Claim(message))
            ADD_FAILURE() << "Unexpected error in the log: " << message;
    });
    return RUN_ALL_TESTS();
}

/// The stand-in starts a thread for each connection, and by default the sanitiser would map 11 MB of spare frames for
/// each.
///
/// For each block, the sanitiser keeps the stack that allocated it and the one that freed it, to show in a report of a
/// use after free, an overflow or a leak. Ten frames reach past the allocator's and the standard library's own into the
/// code that asked. That shortens those two stacks in a report and nothing else: every check is made as before, the
/// stack of the faulty access itself is whole, and a leak that the tests let pass is known by the library that called
/// the allocator, a frame or two down. Collecting and storing the default 30 cost the cases some 2 to 3.5 % more
/// processor time.
extern "C" const char* __asan_default_options()
{
    return "max_uar_stack_size_log=17:malloc_context_size=10";
}
