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

#include <cstdio>
#include <cstdlib>
#include <gmock/gmock.h>
#include <openssl/conf.h>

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

} // namespace
} // namespace Orvel

int main(int argc, char** argv)
{
    using namespace Orvel;

    // The program holds the content builder, and ./test builds with it the content for a few cases: an edit to the game
    // is then linked once, here, and not into build-content as well.
#ifndef ORVEL_TESTS_WITHOUT_BUILDER
    if (argc > 1 && std::string_view(argv[1]) == "--build-content")
        return RunContentBuild({argv + 2, argv + argc}, TestComponents::All());
#endif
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
    if (argc == 2 && std::string_view(argv[1]) == "--list-processes") {
        ListProcesses();
        return 0;
    }
    testing::UnitTest::GetInstance()->listeners().Append(new FreshDataDirectory);
    const LogListener failOnErrors([](LogSeverity severity, std::string_view message) {
        if (severity == LogSeverity::Error && !ExpectedErrors::Claim(message))
            ADD_FAILURE() << "Unexpected error in the log: " << message;
    });
    return RUN_ALL_TESTS();
}

/// The stand-in starts a thread for each connection, and by default the sanitiser would map 11 MB of spare frames for
/// each.
extern "C" const char* __asan_default_options()
{
    return "max_uar_stack_size_log=17";
}
