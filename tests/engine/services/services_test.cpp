/*
 * Checks configuration files, worker threads and the desktop back ends of platform features. The
 * configuration tests write a file into a temporary directory, load it and read typed keys. The
 * others depend on Step, which delivers the results of workers and back ends to their owners on
 * the main thread, and on the record file, where the desktop back ends note calls for the tests to
 * read back.
 */
#include "base/io/files.h"
#include "base/text/format.h"
#include "base/time/date_time.h"
#include "engine/services/application.h"
#include "engine/services/config_file.h"
#include "engine/services/device.h"
#include "engine/services/platform.h"
#include "engine/services/workers.h"
#include "tests/support/directories.h"
#include "tests/support/engine_test.h"
#include "tests/support/expected_errors.h"

#include <sys/resource.h>

#include <csignal>

namespace Orvel {
namespace {

using testing::HasSubstr;
using testing::Not;
using ServicesTest = EngineTest;

// The second argument is what Get returns while no loaded file has set the key.
const ConfigKey<int> Port("test.port", 80);
const ConfigKey<std::filesystem::path> Folder("test.folder", "none");

TEST(ConfigFile, GivesTypedValuesAndPathsRelativeToItself)
{
    const TemporaryDirectory directory;
    // The sample mixes a comment, a blank line, both kinds of line ending and missing spaces. A
    // value starts after the first equals sign, so G = 7 keeps its own.
    ReplaceFile(directory / "a.conf", "# Sample\n\ntest.port = 8080\r\ntest.folder=data\ndevice.graphics_name = G = 7");
    ConfigFile::Load(directory / "a.conf");
    EXPECT_EQ(Port.Get(), 8080);
    EXPECT_EQ(Folder.Get(), directory / "data");
    EXPECT_EQ(Device::GraphicsName(), "G = 7");
}

TEST(ConfigFile, ABadFileSaysWhatIsWrongAndChangesNothing)
{
    const TemporaryDirectory directory;
    const auto load = [&] { ConfigFile::Load(directory / "a.conf"); };
    EXPECT_THAT(load, testing::ThrowsMessage<ConfigError>(HasSubstr("a.conf: No such file")));

    const std::pair<std::string, const char*> cases[] = {
        {"test.port = secret", "a.conf:2: The configuration key \"test.port\" must be a whole number."},
        {"test.prot = 1", "\"test.prot\" is unknown"},
        {"test.folder = b", "\"test.folder\" is given twice"},
        {"test.port", "a.conf:2: Expected"},
    };
    for (const auto& [line, message] : cases) {
        ReplaceFile(directory / "a.conf", "test.folder = a\n" + line);
        EXPECT_THAT(load, testing::ThrowsMessage<ConfigError>(HasSubstr(message)));
        EXPECT_EQ(Folder.Get(), "none");
    }
}

TEST_F(ServicesTest, WorkReportsOnTheMainThreadToOwnersThatRemain)
{
    const ExpectedErrors errors("disk full");
    std::vector<std::thread::id> threads;
    const auto work = [] { return std::this_thread::get_id(); };
    const auto note = [&](std::thread::id worker) {
        threads.insert(threads.end(), {worker, std::this_thread::get_id()});
    };
    RunOnWorker(this, work, note);
    // The owner is a temporary that is gone by the end of this statement, so note is not called
    // for it and threads ends up with one pair.
    RunOnWorker(Lifetime(), work, note);
    const auto failing = RunOnWorker([] { throw std::runtime_error("disk full"); });

    Workers::WaitUntilIdle();
    // The workers are idle, but three outcomes still wait for the main thread to take them in
    // Step.
    EXPECT_EQ(Workers::PendingCount(), 3);
    Step();
    // Called here, work returns the main thread's id: the job ran on another thread and note ran
    // on this one.
    EXPECT_THAT(threads, testing::ElementsAre(Not(work()), work()));
    EXPECT_TRUE(failing->IsDone());
    EXPECT_EQ(Workers::PendingCount(), 0);
}

TEST_F(ServicesTest, DesktopBackEndsRecordCallsButNoKeys)
{
    const ExpectedErrors errors("not http or https");
    bool isAvailable = false;
    Platform::Current().push->CheckDependencies(this, [&](const auto& error) { isAvailable = !error; });
    Platform::Current().crashUpload->Log("two\nlines");
    // The record leaves out the query, and it writes line breaks as \n so that a call stays on one
    // line.
    Application::OpenUrl("https://example.com/prize?uk=secret");
    Application::OpenUrl("file:///secret");
    EXPECT_FALSE(isAvailable);
    Step();
    EXPECT_TRUE(isAvailable);

    EXPECT_THAT(ReadFile(Platform::RecordFile()),
                testing::AllOf(HasSubstr("crash.Log two\\nlines\n"),
                               HasSubstr("browser.Open https://example.com/prize\n"), Not(HasSubstr("secret"))));
}

/// A crash ends the client before its own logging can say so, which left players' reports without a cause.
TEST_F(ServicesTest, AFatalSignalLeavesItsLineInTheRecordAndOnTheErrorStream)
{
    // EXPECT_EXIT runs this in a child process, so neither the abort nor the core limit touches
    // the test itself. The record is a file, so the parent can read it afterwards.
    const auto crash = [this] {
        const rlimit noCoreDump{0, 0};
        setrlimit(RLIMIT_CORE, &noCoreDump);
        Platform::Current().crashUpload->CheckDependencies(this, [](const auto&) {});
        std::abort();
    };
    EXPECT_EXIT(crash(), testing::KilledBySignal(SIGABRT), "crash\\.Fatal SIGABRT 6");
    // Dated as the record's other lines are, though the handler cannot use their formatting.
    const std::string today = Format("{0:s}", DateTime::UtcNow()).substr(0, 10);
    EXPECT_THAT(ReadFile(Platform::RecordFile()),
                testing::ContainsRegex(today + "T[0-9:]{8}Z crash\\.Fatal SIGABRT 6\n"));
}

} // namespace
} // namespace Orvel
