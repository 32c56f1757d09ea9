/*
 * Runs the client's index, downloader and file readers against a content server inside the test,
 * then checks which requests were made, what lies on the device and how each download ended. A
 * test writes assets, publishes them so that the client loads their index, scripts the server's
 * next replies and steps the engine until its condition holds. Device files and recorded requests
 * carry over between the steps of a test, so their order matters.
 */
#include "base/io/compression.h"
#include "base/io/crypto.h"
#include "content/files/raw_asset.h"
#include "content/files/scrambled_asset.h"
#include "engine/net/http.h"
#include "engine/services/application.h"
#include "masterdata/master_data_manager.h"
#include "tests/content/content_flow.h"
#include "tools/content/tables/table_set.h"

#include <csignal>
#include <sys/resource.h>

namespace Orvel {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* Movie = "Movies/Title/1.mp4";
const std::string MovieBytes = RandomBytes(700'000);

// Joins the downloads of what the index lists and the device lacks. With nothing missing the list
// is empty, and the joined downloader must still end, because a test awaits it.
Ref<Downloader> DownloadEverything()
{
    std::vector<Ref<Downloader>> downloads;
    for (const Ref<DownloadInformation>& info : Indexer::GetNotExistDownloadInfoList())
        downloads.push_back(Indexer::Download(*info));
    return Downloader::Create(downloads);
}

/// The names of all the downloaded raw files, and of anything else among them.
std::vector<std::string> RawFilesOnDevice()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(Indexer::RawsDataPath())) {
        if (entry.is_regular_file())
            names.push_back(entry.path().filename());
    }
    return names;
}

/// Makes writing beyond the first 100,000 bytes of any file fail.
class FullDisk {
public:
    // SIGXFSZ is already ignored here, since the member initialiser below runs before this body.
    // Otherwise the first write past the limit would kill the process instead of failing. The hard
    // limit stays as it was, so that the destructor may raise the soft one again.
    FullDisk()
    {
        getrlimit(RLIMIT_FSIZE, &usual);
        const rlimit small{100'000, usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk()
    {
        // The limit goes first, so that no write can meet it once the signal has its usual handler
        // back.
        setrlimit(RLIMIT_FSIZE, &usual);
        std::signal(SIGXFSZ, usualHandler);
    }

private:
    rlimit usual{};
    sighandler_t usualHandler = std::signal(SIGXFSZ, SIG_IGN);
};

TEST_F(ContentFlow, FetchesWhatIsAskedForThenNothingThenOnlyWhatChanged)
{
    WriteAsset("raws/Kept/a.txt", "kept");
    WriteAsset("raws/Changed/In/b.txt", "old");
    WriteAsset("bundles/Icons/1.png", Png(1, 1));
    Publish();
    EXPECT_EQ(Await(RawAsset::LoadTextAsync("Changed/In/b.txt"))->Result, "old");
    EXPECT_THAT(content.RequestedPaths(), ElementsAre(HasSubstr("/DlcAssets/android-ja/indexes/sample_"),
                                                      HasSubstr("/DlcAssets/android-ja/raws/changed_in_b-")));
    const std::string oldFile = RawAsset::GetRealPath("Changed/In/b.txt");
    EXPECT_THAT(oldFile, HasSubstr("/raws/changed/in/changed_in_b-"));
    EXPECT_TRUE(Await(DownloadEverything())->IsDone);

    content.ClearRequests();
    Restart();
    Await(DownloadEverything());
    EXPECT_THAT(content.RequestedPaths(), IsEmpty());

    // The new text gives the file another stored name, which the device lacks. The two untouched
    // assets are not fetched again, and the file under the old name goes.
    WriteAsset("raws/Changed/In/b.txt", "new");
    Publish();
    Await(DownloadEverything());
    EXPECT_THAT(content.RequestedPaths(), ElementsAre(HasSubstr("/indexes/"), HasSubstr("/raws/changed_in_b-")));
    EXPECT_EQ(Await(RawAsset::LoadTextAsync("Changed/In/b.txt"))->Result, "new");
    EXPECT_FALSE(fs::exists(oldFile));

    content.ClearRequests();
    Indexer::ClearDownloadCacheAll();
    Restart();
    EXPECT_THAT(content.RequestedPaths(), IsEmpty());
    EXPECT_FALSE(RawAsset::GetFileInfo("Kept/a.txt").Exists);
}

TEST_F(ContentFlow, RunsNoMoreTransfersThanItHasSlotsAndTheMostUrgentFirst)
{
    Lifetime owner;
    for (int i = 0; i < 20; ++i)
        ReplaceFile(folder / "out" / std::to_string(i), "x");
    const auto start = [&](int file, int priority) {
        return Downloader::Create(ContentUrl(content), std::to_string(file), std::to_string(file), 0, priority);
    };

    // InitializePerformance gives 2 slots with false and 16 with true. Twenty downloads overfill
    // both, and holding one request per slot keeps the slots occupied while they are counted.
    for (const int slots : {2, 16}) {
        Downloader::InitializePerformance(slots == 16, 16);
        content.HoldNext("*", slots);
        std::vector<Ref<Downloader>> downloads;
        for (int i = 0; i < 20; ++i)
            downloads.push_back(start(i, i == 19 ? 5 : 0));
        RunUntil([&] { return content.HeldCount() == slots; });
        Advance(1);
        EXPECT_EQ(Http::InFlightCount(), slots);
        EXPECT_EQ(start(3, 0), downloads[3]);
        EXPECT_EQ(RawAsset::Progress(), 0);

        bool hasToldLatecomer = false;
        Downloader::Create("", "3", "3", 0, 0, owner, [&](Downloader& joined) { hasToldLatecomer = joined.IsDone; });
        content.Release();
        // The checks run whenever the condition is tested, not just at the end. With 2 slots,
        // downloads[2] is the first ordinary one beyond the slots: it may not stop waiting while
        // the more urgent downloads[19] still waits.
        RunUntil([&] {
            EXPECT_LE(Http::InFlightCount(), slots);
            EXPECT_TRUE(downloads[slots]->IsWaiting || !downloads[19]->IsWaiting);
            return !Downloader::IsRunning() && hasToldLatecomer;
        });
    }
}

TEST_F(ContentFlow, TellsGzipBodiesByTheirHeaderAndTheirFirstThreeBytes)
{
    const auto fetch = [&](std::string body) {
        content.ScriptNext("*", {StandIn::Reply{.body = std::move(body), .headers = {{"Content-Encoding", "gzip"}}}});
        return Await(Downloader::Create(ContentUrl(content), "files/f", "f"));
    };
    std::string named = GzipCompress("text");
    // Byte 3 of a gzip header holds the flags, and 8 says that a file name follows the ten fixed
    // bytes. The length 5 takes in the zero that ends the name.
    named[3] = 8;
    named.insert(10, "name", 5);
    EXPECT_EQ(ReadFile(fetch(named)->DataPath), "text");
    EXPECT_EQ(ReadFile(fetch("not compressed")->DataPath), "not compressed");
    EXPECT_EQ(ReadFile(fetch("")->DataPath), "");

    const ExpectedErrors errors("path: ");
    // A stream cut after 5,000 bytes starts like gzip but lacks its end, so it is an error rather
    // than a plain body, and leaves no file.
    EXPECT_TRUE(fetch(GzipCompress(MovieBytes).substr(0, 5000))->IsError);
    EXPECT_TRUE(fs::is_empty(Application::DataDirectory() / "files"));
}

/// In the fast mode and the slow, with plain bodies and gzip.
class TroubledContentFlow : public ContentFlow, public testing::WithParamInterface<std::tuple<bool, bool>> {
public:
    // Publishing comes first because Start needs the index. Its requests are then cleared, so that
    // the counts in the test cover the movie alone.
    void SetUp() override
    {
        WriteAsset(std::string("raws/") + Movie, MovieBytes);
        Publish();
        content.ClearRequests();
        if (std::get<0>(GetParam()))
            Downloader::SlowMode();
        content.SetGzip(std::get<1>(GetParam()));
    }

    // The list is empty while the device holds a whole copy, and at(0) would then throw. Each
    // block of the test must therefore leave the device without the movie.
    static Ref<Downloader> Start()
    {
        return Indexer::Download(*Indexer::GetDownloadInfoList(Movie, AssetType::RawAsset).at(0));
    }

    /// Sees a download through, and clears the way for the next.
    void ExpectWholeInTheEnd(const Ref<Downloader>& download)
    {
        // While the download runs, its final name must be absent or hold the whole movie, so a
        // partial body may not appear there. The error code keeps file_size from throwing before
        // the file exists.
        RunUntil([&] {
            std::error_code absent;
            const auto size = fs::file_size(download->DataPath, absent);
            EXPECT_TRUE(absent || size == MovieBytes.size());
            return !download->KeepWaiting();
        });
        EXPECT_TRUE(download->IsDone);
        EXPECT_TRUE(ReadFile(download->DataPath) == MovieBytes);
        EXPECT_EQ(RawFilesOnDevice().size(), 1u);
        RawAsset::ClearRawFiles({download->DataPath});
    }
};

INSTANTIATE_TEST_SUITE_P(ContentFlow, TroubledContentFlow, testing::Combine(testing::Bool(), testing::Bool()));

TEST_P(TroubledContentFlow, RecoversFromEachKindOfTrouble)
{
    {
        SCOPED_TRACE("404");
        const ExpectedErrors errors("download failed: 404");
        content.ReplyNext("*", 404, "Not here", 3);
        EXPECT_TRUE(Await(Start())->IsError);
        EXPECT_EQ(content.Requests().size(), 3u);
        EXPECT_THAT(RawFilesOnDevice(), IsEmpty());
        ExpectWholeInTheEnd(Start());
    }
    {
        SCOPED_TRACE("500, and cuts");
        // Four replies of 500 outnumber the three 404s that end a download, and broken bodies
        // follow, yet this download must keep trying.
        content.ReplyNext("*", 500, "Broken", 4);
        content.TruncateNext("*", 2);
        content.CutNext("*");
        ExpectWholeInTheEnd(Start());
    }
    {
        SCOPED_TRACE("a stall");
        content.HoldNext("*");
        const Ref<Downloader> download = Start();
        RunUntil([&] { return content.HeldCount() == 1; });
        // Moves the engine's time past the stall limit without a real wait. The held request is
        // released only after the check, so a new request must bring the file.
        Engine::Step(Downloader::StallSeconds + 1);
        ExpectWholeInTheEnd(download);
        content.Release();
    }
    {
        SCOPED_TRACE("a full disk");
        // The optional lets the limit be lifted halfway, and in_place avoids a temporary whose
        // destructor would lift it at once.
        std::optional<FullDisk> disk(std::in_place);
        const Ref<Downloader> download = Start();
        RunUntil([&] { return !download->Error.empty(); });
        disk.reset();
        ExpectWholeInTheEnd(download);
    }
    {
        SCOPED_TRACE("a body of another size than the index lists, and then the whole one");
        content.ClearRequests();
        // Status 200 is not enough: 1,000 bytes against the listed 700,000 are refused twice, and
        // the third request gets the whole movie.
        content.ReplyNext("*", 200, MovieBytes.substr(0, 1000), 2);
        const Ref<Downloader> download = Await(Start());
        EXPECT_EQ(content.Requests().size(), 3u);
        ExpectWholeInTheEnd(download);
    }
    {
        SCOPED_TRACE("never the size listed");
        const ExpectedErrors errors("download failed: 200");
        content.ReplyNext("*", 200, "cut", 3);
        EXPECT_TRUE(Await(Start())->IsError);
        EXPECT_THAT(RawFilesOnDevice(), IsEmpty());
    }
    {
        SCOPED_TRACE("a whole file on the device, and then one cut short");
        const std::string file = Await(Start())->DataPath;
        EXPECT_TRUE(RawAsset::GetFileInfo(Movie).Exists);
        EXPECT_THAT(Indexer::GetDownloadInfoList(Movie, AssetType::RawAsset), IsEmpty()) << "not fetched again";
        // Existence depends on the size too: with 100,000 of 700,000 bytes the movie counts as
        // missing and is listed again.
        fs::resize_file(file, 100'000);
        EXPECT_FALSE(RawAsset::GetFileInfo(Movie).Exists);
        ExpectWholeInTheEnd(Start());
    }
    {
        SCOPED_TRACE("what a killed process left");
        const std::string file = RawAsset::GetRealPath(Movie);
        // Of these three drafts, the restart deletes the two with fixed suffixes and keeps the one
        // with the current extension, which must not spoil the next download.
        for (const std::string& suffix :
             {Downloader::TempExtension(), std::string(".tmp70000"), std::string(".ungz.tmp70000")})
            ReplaceFile(file + suffix, MovieBytes.substr(0, 1000));
        Restart();
        EXPECT_THAT(RawFilesOnDevice(), ElementsAre(testing::EndsWith(Downloader::TempExtension())));
        ExpectWholeInTheEnd(Start());
    }
}

TEST_F(ContentFlow, KeepsTryingUntilItHasAnIndexThatItCanTrust)
{
    WriteAsset("raws/a.txt", "a");
    BuildContent(folder / "assets", folder / "out", folder / "cache");
    Indexer::SetResolver(resolver);
    // Two routines wait for the same index, and stopping one midway must not keep the other from
    // finishing.
    const RoutineHandle first = RunRoutine(this, Indexer::Ready());
    const RoutineHandle second = RunRoutine(this, Indexer::Ready());
    Step(3);
    first.Stop();

    const ExpectedErrors refused("is not a plain file name");
    resolver->version = "../../elsewhere";
    RunUntil([&] { return refused.Count() > 0; });
    EXPECT_THAT(content.RequestedPaths(), IsEmpty());

    const ExpectedErrors unreadable("cant decode as json.");
    // Set before the version becomes valid, so that the first index request meets this page. It
    // comes with status 200 but is not JSON, and the client must ask again.
    content.ReplyNext("*", 200, "<html>");
    resolver->version = ReadFile(folder / "out/version");
    RunUntil([&] { return !second.IsRunning(); });
    EXPECT_TRUE(Indexer::GetRawAssetEntry("a.txt"));
}

TEST_F(ContentFlow, ReadsEncipheredFilesOnlyOnceTheyAreListedAndThere)
{
    const auto failsWith = [](const char* text) { return testing::ThrowsMessage<std::runtime_error>(HasSubstr(text)); };
    const auto read = [](const char* path) { return [path] { ScrambledAsset::ReadBytesWithResolvePath(path); }; };
    EXPECT_THAT(read("Terms/1.txt"), failsWith("Indexer is NOT ready."));

    WriteAsset("scrambles/Terms/1.txt", "one");
    WriteAsset("scrambles/Terms/2.txt", "two");
    Publish();
    // The two refusals differ: 3.txt is not in the index, while 1.txt is listed but not yet on the
    // device.
    EXPECT_THAT(read("Terms/3.txt"), failsWith("does NOT exist. path=Terms/3.txt"));
    EXPECT_THAT(read("Terms/1.txt"), failsWith("did NOT download. path=Terms/1.txt"));

    std::string text;
    ScrambledAsset::ReadBytesAsync("Terms/1.txt", this, [&](const std::string& bytes) { text = bytes; });
    RunUntil([&] { return text == "one"; });
    EXPECT_TRUE(Await(ScrambledAsset::DownloadAll("Terms/"))->Result);
    EXPECT_TRUE(ScrambledAsset::ExistsFile("Terms/2.txt"));
    fs::resize_file(Indexer::ScrambledDataPath() + "/" + Indexer::GetScrambledAssetEntry("Terms/2.txt")->Name, 16);
    EXPECT_FALSE(ScrambledAsset::ExistsFile("Terms/2.txt")) << "cut short";
    EXPECT_THAT(read("Terms/2.txt"), failsWith("did NOT download. path=Terms/2.txt"));
    EXPECT_FALSE(ScrambledAsset::ExistsFile(MasterDataHelper::PackedAllDataPath()));
}

TEST_F(SampleContentFlow, TheStandInNamesAndServesTheBuiltContent)
{
    EXPECT_EQ(server.Document("api/environment/index")["dlc_ver"].String(), Indexer::Version());
    const RoutineHandle download = ScrambledAsset::DownloadAsync(MasterDataHelper::PackedAllDataPath());
    RunUntil([&] { return !download.IsRunning(); });
    // Packs the source tables anew, so the downloaded and deciphered pack must match them byte for
    // byte.
    EXPECT_TRUE(MasterDataHelper::ReadBytes("", MasterDataHelper::PackedAllDataPath()) ==
                TableSet::FromFolder(SourceDirectory() / "assets").WritePack());
}

} // namespace
} // namespace Orvel
