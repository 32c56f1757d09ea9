#include "base/io/crypto.h"
#include "base/io/files.h"
#include "content/download/download_writers.h"
#include "content/files/raw_asset.h"
#include "tests/content/content_flow.h"
#include "tests/support/directories.h"
#include "tests/support/engine_test.h"

#include <dlfcn.h>
#include <mutex>
#include <thread>

namespace Orvel {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

struct DiskCall {
    std::string what;
    std::string path;
    bool isMainThread = false;
};

std::mutex callsGuard;
std::vector<DiskCall>* diskCalls = nullptr;
std::thread::id mainThread;

/// Notes, while it lives, which thread made or deleted a file; the calls themselves still happen.
class DiskCallRecord {
public:
    DiskCallRecord()
    {
        const std::lock_guard lock(callsGuard);
        mainThread = std::this_thread::get_id();
        diskCalls = &calls;
    }
    ~DiskCallRecord()
    {
        const std::lock_guard lock(callsGuard);
        diskCalls = nullptr;
    }
    DiskCallRecord(const DiskCallRecord&) = delete;
    DiskCallRecord& operator=(const DiskCallRecord&) = delete;

    /// "unlink path" or "fopen path", of the calls on paths that hold `part`, on the main thread or off it.
    std::vector<std::string> Of(std::string_view part, bool onMainThread) const
    {
        const std::lock_guard lock(callsGuard);
        std::vector<std::string> found;
        for (const DiskCall& call : calls) {
            if (call.isMainThread == onMainThread && call.path.find(part) != std::string::npos)
                found.push_back(call.what + " " + call.path);
        }
        return found;
    }

private:
    std::vector<DiskCall> calls;
};

void Note(const char* what, const char* path)
{
    const std::lock_guard lock(callsGuard);
    if (diskCalls && path)
        diskCalls->push_back({what, path, std::this_thread::get_id() == mainThread});
}

} // namespace
} // namespace Orvel

// The client makes its files with the C library's fopen and deletes them with its unlink; the tests' program puts these
// before them.
extern "C" int unlink(const char* path)
{
    Orvel::Note("unlink", path);
    static const auto next = reinterpret_cast<int (*)(const char*)>(dlsym(RTLD_NEXT, "unlink"));
    return next(path);
}

extern "C" FILE* fopen(const char* path, const char* mode)
{
    Orvel::Note("fopen", path);
    static const auto next = reinterpret_cast<FILE* (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "fopen"));
    return next(path, mode);
}

extern "C" FILE* fopen64(const char* path, const char* mode)
{
    Orvel::Note("fopen", path);
    static const auto next = reinterpret_cast<FILE* (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "fopen64"));
    return next(path, mode);
}

namespace Orvel {
namespace {

// Plain and gzip bodies: on a busy disk, deleting a file or making one can take the main thread milliseconds, so a
// download has workers make its files and delete what its last attempt left. The main thread only writes the body.
class OffMainContentFlow : public ContentFlow, public testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(ContentFlow, OffMainContentFlow, testing::Bool());

TEST_P(OffMainContentFlow, ADownloadMakesAndDeletesNoFileOnTheMainThread)
{
    const std::string bytes = RandomBytes(200'000);
    WriteAsset("raws/Movies/Off/1.mp4", bytes);
    Publish();
    content.SetGzip(GetParam());
    const DiskCallRecord record;
    const auto download =
        Await(Indexer::Download(*Indexer::GetDownloadInfoList("Movies/Off/1.mp4", AssetType::RawAsset).at(0)));
    ASSERT_TRUE(download->IsDone);
    EXPECT_EQ(ReadFile(download->DataPath), bytes);
    const std::string name = fs::path(download->DataPath).filename();
    EXPECT_THAT(record.Of(name, true), IsEmpty());
    EXPECT_THAT(record.Of(name, false), Contains(HasSubstr("unlink " + download->DataPath + ".tmp")));
    EXPECT_THAT(record.Of(name, false), Contains(HasSubstr("fopen " + download->DataPath + ".tmp")));
}

class FastWriterTest : public EngineTest {
public:
    TemporaryDirectory folder;
};

// What comes before the worker has made the file waits, and is written in order once it has; a file that cannot be made
// fails the writing, and the writer is not done until the worker is.
TEST_F(FastWriterTest, KeepsWhatComesBeforeItsFileIsOpen)
{
    ReplaceFile(folder / "new", "what an earlier attempt left");
    const auto writer = New<FastWriter>((folder / "new").string());
    writer->Open();
    for (const char* chunk : {"ab", "cdef"})
        EXPECT_TRUE(writer->ReceiveData(chunk));
    writer->CompleteContent();
    EXPECT_FALSE(writer->IsDone());
    ASSERT_TRUE(StepUntil([&] { return writer->IsDone(); }));
    EXPECT_FALSE(writer->HasFailed());
    EXPECT_EQ(writer->Header(), "abcd");
    EXPECT_EQ(ReadFile(folder / "new"), "abcdef");

    ReplaceFile(folder / "file", "a file where a folder must be");
    const auto blocked = New<FastWriter>((folder / "file/new").string());
    blocked->Open();
    blocked->ReceiveData("early");
    blocked->CompleteContent();
    ASSERT_TRUE(StepUntil([&] { return blocked->IsDone(); }));
    EXPECT_TRUE(blocked->HasFailed());
}

} // namespace
} // namespace Orvel
