#include "base/io/crypto.h"
#include "base/io/files.h"
#include "content/files/raw_asset.h"
#include "tests/content/content_flow.h"
#include "tests/support/directories.h"

#include <dlfcn.h>
#include <mutex>
#include <sys/stat.h>

namespace Orvel {
namespace {

namespace fs = std::filesystem;

/// What a file held when it was written through to the disk, and which file it was: the same file keeps its inode
/// through a rename, and a draft that was flushed under its own name was flushed before it took the final one.
struct Flushed {
    fs::path path;
    ino_t inode = 0;
    uintmax_t size = 0;

    bool operator==(const Flushed&) const = default;
};

std::mutex flushedGuard;
std::vector<Flushed>* flushedFiles = nullptr;

/// Notes every flush of the process while it lives; the flushes themselves still happen.
class FlushRecord {
public:
    FlushRecord()
    {
        const std::lock_guard lock(flushedGuard);
        flushedFiles = &files;
    }
    ~FlushRecord()
    {
        const std::lock_guard lock(flushedGuard);
        flushedFiles = nullptr;
    }
    FlushRecord(const FlushRecord&) = delete;
    FlushRecord& operator=(const FlushRecord&) = delete;

    /// The flushes of the file that now has this name.
    std::vector<Flushed> Of(const fs::path& path) const
    {
        struct stat now{};
        if (stat(path.c_str(), &now) != 0)
            return {};
        const std::lock_guard lock(flushedGuard);
        std::vector<Flushed> found;
        for (const Flushed& flushed : files) {
            if (flushed.inode == now.st_ino)
                found.push_back(flushed);
        }
        return found;
    }

private:
    std::vector<Flushed> files;
};

} // namespace
} // namespace Orvel

// Every write-through of the client's files goes by the C library's call; the tests' program puts this one before it.
extern "C" int fdatasync(int descriptor)
{
    {
        const std::lock_guard lock(Orvel::flushedGuard);
        struct stat file{};
        if (Orvel::flushedFiles && fstat(descriptor, &file) == 0) {
            std::error_code unnamed;
            const auto path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), unnamed);
            Orvel::flushedFiles->push_back({path, file.st_ino, static_cast<uintmax_t>(file.st_size)});
        }
    }
    static const auto next = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    return next(descriptor);
}

namespace Orvel {
namespace {

TEST(Files, AReplacementIsOnTheDiskWholeBeforeItTakesTheName)
{
    const TemporaryDirectory directory;
    ReplaceFile(directory / "settings.json", "old");
    const FlushRecord record;
    ReplaceFile(directory / "settings.json", "the new settings");
    const auto flushed = record.Of(directory / "settings.json");
    ASSERT_EQ(flushed.size(), 1u);
    EXPECT_EQ(flushed[0].size, 16u);
    EXPECT_TRUE(IsDraft(flushed[0].path)) << flushed[0].path << " was flushed under the name it was to take";
    EXPECT_EQ(flushed[0].path.parent_path(), directory.Path());
}

// Plain and gzip bodies: each file is flushed whole under its download's own name, then renamed to its own.
class FlushedContentFlow : public ContentFlow, public testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(ContentFlow, FlushedContentFlow, testing::Bool());

TEST_P(FlushedContentFlow, ADownloadIsOnTheDiskWholeBeforeItTakesItsName)
{
    const std::string bytes = RandomBytes(300'000);
    WriteAsset("raws/Movies/Flushed/1.mp4", bytes);
    Publish();
    content.SetGzip(GetParam());
    const FlushRecord record;
    const auto download =
        Await(Indexer::Download(*Indexer::GetDownloadInfoList("Movies/Flushed/1.mp4", AssetType::RawAsset).at(0)));
    ASSERT_TRUE(download->IsDone);
    const auto flushed = record.Of(download->DataPath);
    ASSERT_EQ(flushed.size(), 1u);
    EXPECT_EQ(flushed[0].size, bytes.size());
    EXPECT_NE(flushed[0].path, fs::path(download->DataPath)) << "flushed under the name it was to take";
    EXPECT_FALSE(fs::exists(flushed[0].path)) << "the flushed file took its name by a rename";
}

} // namespace
} // namespace Orvel
