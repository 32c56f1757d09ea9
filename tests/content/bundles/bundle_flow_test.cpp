/*
 * Publishes a small set of bundles and checks loading from end to end: download, opening,
 * decoding, sharing, closing and failure. Most tests go through Load(), which awaits LoadAsync(),
 * and through CacheOf(), which tells whether a bundle is open. Time moves by Advance(), so the
 * closing delays can be checked exactly, while HeldWorkers stops the worker pool to put an event
 * between two steps of a load. The last test leaves the spawner aside and measures the memory that
 * one mapped bundle takes.
 */
#include "content/bundles/asset_bundle.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "content/bundles/bundle_format.h"
#include "content/index/disk_cache.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/image.h"
#include "tests/content/content_flow.h"
#include "tests/support/directories.h"

#include <atomic>
#include <fstream>
#include <latch>
#include <thread>

namespace Orvel::AssetBundleSpawner {
namespace {

// Read from both JSON and XML through FIELDS. The default of 0 differs from the levels in the
// files, so a file that was not read shows.
struct Tuning {
    int32_t level = 0;
    FIELDS(level)
};

/// Read on a worker, and counted.
struct CountedNote {
    // Atomic because workers raise it while the test thread polls it. It is shared by the whole
    // process, so a test that counts has to reset it first.
    static inline std::atomic<int> decodings = 0;
    static Ref<CountedNote> Decode(std::string_view bytes)
    {
        ++decodings;
        const auto note = New<CountedNote>();
        // Copies the bytes into the note, which may then outlive the buffer that they were viewed
        // in.
        note->text = bytes;
        return note;
    }
    std::string text;
};

/// Keeps every worker busy while it lives, so that work queued meanwhile waits behind it.
class HeldWorkers {
public:
    HeldWorkers()
    {
        // Each task takes one thread and keeps it until the release, so as many tasks as threads
        // fill the pool. The lambda copies the shared pointer, because a worker may still be
        // leaving wait() after this object is destroyed.
        for (int i = 0; i < PoolThreads; ++i)
            RunOnWorker([held = held] {
                ++held->started;
                held->release.wait();
            });
        // Waits until the tasks run and are not merely queued; otherwise a thread could still be
        // free when the test queues its own work.
        while (held->started < PoolThreads)
            std::this_thread::yield();
    }
    // Copies would share one latch, and each destructor would count it down, while a latch of 1
    // may be counted down once.
    HeldWorkers(const HeldWorkers&) = delete;
    HeldWorkers& operator=(const HeldWorkers&) = delete;
    ~HeldWorkers() { held->release.count_down(); }

    /// Whether work queued now waits, as it should: a pool of more threads would run it at once.
    static bool HoldsAll()
    {
        // Shared with the task, which runs after this function has returned, once the workers are
        // let go.
        const auto ran = std::make_shared<std::atomic<bool>>(false);
        RunOnWorker([ran] { *ran = true; });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return !*ran;
    }

private:
    // Has to equal the size of the worker pool. With too few, HoldsAll() finds a free thread and
    // returns false; with too many, the constructor spins forever, as the surplus task waits for a
    // thread that the others hold.
    static constexpr int PoolThreads = 4;
    struct Held {
        std::latch release{1};
        std::atomic<int> started = 0;
    };
    std::shared_ptr<Held> held = std::make_shared<Held>();
};

class BundleFlow : public ContentFlow {
public:
    // The assets lean on each other: Hall holds a Poster, whose image is Art/Wide, so the scene
    // needs bundles of both Props and Art. Plain and Logo lie under builtin and belong to no
    // bundle. Publish() comes last, after the files are written; a test that rewrites one has to
    // publish again.
    void SetUp() override
    {
        WriteAsset("bundles/Art/Wide.png", Png(4, 2));
        WriteAsset("bundles/Art/Note.txt", "hello");
        WriteAsset("bundles/Art/Icons.atlas/star.png", Png(3, 3));
        WriteAsset("bundles/Data/Easy.json", R"({"level": 1})");
        WriteAsset("bundles/Data/Hard.xml", R"(<tuning level="9"/>)");
        WriteAsset("bundles/Props/Poster.xml", R"(<Image sprite="Art/Wide"/>)");
        WriteAsset("bundles/Props/Hall.scene", "<Object><Poster/><Plain/></Object>");
        WriteAsset("builtin/Plain.xml", "<Object/>");
        WriteAsset("builtin/Logo.png", Png(5, 5));
        Publish();
    }

    template <class T>
    AssetOf<T> Load(std::string path)
    {
        // A failed load gives an empty result here; tests that need to see the error await
        // LoadAsync() themselves.
        return Await(LoadAsync<T>(std::move(path)))->Result;
    }

    static Ref<const AssetBundleCache> CacheOf(std::string_view asset)
    {
        // The asset must be in the index, for its name is dereferenced unchecked. Null means that
        // its bundle is not open.
        return FindCache(*Indexer::GetAssetName(asset));
    }
};

TEST_F(BundleFlow, LoadsEachKindOfAssetFromBundlesOrTheBuiltInResources)
{
    // A full path with root folder and extension leads to the same file as the short form on the
    // next line.
    EXPECT_EQ(Load<Texture>("DlcAssets/Art/Wide.png")->Width(), 4);
    EXPECT_EQ(Load<Sprite>("Art/Wide")->Size(), Vector2(4, 2));
    EXPECT_EQ(Load<TextAsset>("Art/Note")->text, "hello");
    EXPECT_EQ(Load<Tuning>("Data/Easy")->level, 1);
    EXPECT_EQ(Load<Tuning>("Data/Hard")->level, 9);
    EXPECT_EQ(Load<EngineObject>("Props/Poster")->GetComponent<Image>()->GetSprite()->Size(), Vector2(4, 2));
    EXPECT_FALSE(Load<Texture>("Art/Note"));

    EXPECT_EQ(Load<Texture>("Logo")->Width(), 5);
    // Built-in resources are found by their last name alone, so the folders before Plain, which do
    // not exist, do not matter.
    EXPECT_TRUE(Load<EngineObject>("Any/Folder/Plain")->IsTemplate());
    const ExpectedErrors errors("load failed: Nowhere");
    EXPECT_TRUE(Await(LoadAsync<Texture>("Nowhere"))->IsError);
    // An empty path throws from the call itself, whereas an unknown one gives a handle that ends
    // in an error.
    EXPECT_THROW(LoadAsync<Texture>(""), std::invalid_argument);
}

TEST_F(BundleFlow, SharesABundleAndClosesItTenSecondsAfterItsLastUse)
{
    const auto first = LoadAsync<Texture>("Art/Wide");
    const Ref<Texture> texture = Load<Texture>("Art/Wide");
    EXPECT_EQ(Await(first)->Result, texture);
    // The texture is still held, yet the bundle counts no use: a use lasts as long as the load,
    // and the countdown runs from its end.
    EXPECT_EQ(CacheOf("Art/Wide")->UsingCount, 0);

    Advance(8);
    // Note lies in the same bundle as Wide, so this load starts the ten seconds anew. After 16
    // seconds in all, 8 have passed since the last use and the bundle is open; 3 more make 11, and
    // it is closed.
    Load<TextAsset>("Art/Note");
    Advance(8);
    EXPECT_TRUE(CacheOf("Art/Wide"));
    Advance(3);
    EXPECT_FALSE(CacheOf("Art/Wide"));
    EXPECT_EQ(texture->ReadPixels().At(0, 0).r, 255);
}

TEST_F(BundleFlow, APictureServesEveryRectangleThatItIsDecodedAlikeFor)
{
    WriteAsset("bundles/Art/Wide.png", Png(64, 32));
    Publish();
    const auto at = [this](PictureSize drawnAt) { return Await(LoadTextureAsync("Art/Wide", drawnAt))->Result; };
    const Ref<Texture> whole = at({});
    ASSERT_TRUE(whole);
    // What no eighth of it covers takes the whole picture; two rectangles that a quarter covers share that quarter.
    for (const PictureSize drawnAt : {PictureSize{64, 32}, PictureSize{57, 1}, PictureSize{100, 8}})
        EXPECT_EQ(at(drawnAt), whole) << drawnAt.width << "x" << drawnAt.height;
    // In a picture 64 wide, 57 is past seven eighths, 56, so it took the whole above. Here 16 is
    // exactly a quarter; 9 is more than an eighth, 8, and shares the quarter, while 8 by 4 fits
    // the eighth.
    const Ref<Texture> quarter = at({16, 8});
    ASSERT_TRUE(quarter);
    EXPECT_EQ(quarter->Width(), 16);
    EXPECT_EQ(at({9, 4}), quarter);
    EXPECT_EQ(at({8, 4})->Width(), 8);
}

TEST_F(BundleFlow, LoadsOfOneAssetAtOnceDecodeItOnceAndNoneWaitsForALoadThatStops)
{
    CountedNote::decodings = 0;
    const auto first = LoadAsync<CountedNote>("Art/Note");
    const auto second = LoadAsync<CountedNote>("Art/Note");
    EXPECT_EQ(Await(second)->Result, Await(first)->Result);
    EXPECT_EQ(CountedNote::decodings, 1);

    // Without closing the bundle first, the loads below could be served from what is already
    // decoded, and the count would never pass 1.
    ClearBundleCache();
    Advance(RemovalSeconds + 1);
    ASSERT_FALSE(CacheOf("Art/Note"));
    const Handle<EngineObject> owner = EngineObject::Create("Owner");
    const auto stopped = LoadAsync<CountedNote>("Art/Note", owner);
    const auto waiting = LoadAsync<CountedNote>("Art/Note");
    // A count of 2 shows that the new round's decoding has begun, so the owner goes while the
    // shared work is under way. The second load has no owner and must still get its note.
    RunUntil([] { return CountedNote::decodings > 1; });
    Destroy(owner);
    ASSERT_TRUE(Await(waiting)->Result);
    EXPECT_EQ(Await(waiting)->Result->text, "hello");
}

TEST_F(BundleFlow, UnloadingUnusedAssetsClosesAtOnceTheBundlesThatNothingUses)
{
    // Preparing the scene holds its bundles until Dispose(), which keeps them out of the count
    // that UnloadUnusedAssets() returns.
    const Ref<SceneDependentBundle> bundles = Await(PrepareSceneAsync("Hall"))->Result;
    Load<Tuning>("Data/Easy");
    ASSERT_TRUE(CacheOf("Data/Easy"));
    EXPECT_EQ(UnloadUnusedAssets(), 1) << "the data's bundle, and none of those that the scene holds";
    EXPECT_FALSE(CacheOf("Data/Easy"));
    EXPECT_TRUE(CacheOf("Props/Poster"));
    EXPECT_EQ(UnloadUnusedAssets(), 0);
    bundles->Dispose();
}

TEST_F(BundleFlow, ASceneHoldsItsBundlesEvenWhenAnAtlasClosesOne)
{
    const Ref<SceneDependentBundle> bundles = Await(PrepareSceneAsync("Hall"))->Result;
    EXPECT_TRUE(Load<SpriteAtlas>("Art/Icons")->GetSprite("star"));
    // Loading the atlas closes the Art bundle although the scene still needs it. The Poster in
    // Hall shows Art/Wide, so finding its sprite below proves that the scene gets its picture all
    // the same.
    EXPECT_FALSE(CacheOf("Art/Wide"));
    ClearBundleCache();
    Advance(11);

    const Handle<Scene> hall = Await(Scenes::LoadAsync("Hall", SceneLoadMode::Additive))->LoadedScene;
    EXPECT_TRUE(hall->RootObjects().at(0)->GetComponentInChildren<Image>()->GetSprite());
    EXPECT_TRUE(CacheOf("Props/Poster"));
    bundles->Dispose();
    ClearBundleCache();
    Step(2);
    EXPECT_FALSE(CacheOf("Props/Poster"));
    EXPECT_TRUE(Await(PrepareSceneAsync("Plain"))->Result->Caches().empty());
}

TEST_F(BundleFlow, ALoadThatFailsLeavesTheWayClearForTheNext)
{
    const ExpectedErrors notFound("download failed: 404");
    const ExpectedErrors failed("download error");
    content.ReplyNext("*", 404, "", 3);
    EXPECT_FALSE(Load<Texture>("Art/Wide"));

    // Of the size listed, which a body of another is not taken for.
    const ExpectedErrors damaged("The bundle is cut short.");
    std::string claimsTooMuch = "ORVB\xff\xff\xff\xff";
    claimsTooMuch.resize(Indexer::GetBundleSize(*Indexer::GetAssetName("Art/Wide")));
    content.ReplyNext("*", 200, claimsTooMuch);
    EXPECT_FALSE(Load<Texture>("Art/Wide"));
    // A cache kept from the failed opening would be handed to the next load too; with none left,
    // that load succeeds.
    EXPECT_FALSE(CacheOf("Art/Wide"));
    EXPECT_TRUE(Load<Texture>("Art/Wide"));
}

TEST_F(BundleFlow, ABundleFoundOnTheDeviceIsOpenedWholeOrTheLoadFailsQuietlyAndTheNextFetchesIt)
{
    // The list of a download that began while the bundle was missing.
    const Ref<DownloadInformation> listed = Indexer::GetBundleDownloadInformation("Art/Wide").at(0);
    ASSERT_TRUE(Load<Texture>("Art/Wide"));
    const std::string file = listed->DeviceDataPath;
    // The load finds the file and queues its opening; this happens before the opening runs.
    const auto loadWhile = [&](const std::function<void()>& meanwhile) {
        ClearBundleCache();
        Advance(RemovalSeconds + 1);
        // The order stages the race: the old cache is closed, the workers are held, and the load
        // then runs up to its queued opening. The optional lets the workers go before the await,
        // which would otherwise wait on a pool that stands still. It is built in place, as
        // HeldWorkers cannot be copied.
        std::optional<HeldWorkers> held(std::in_place);
        EXPECT_TRUE(HeldWorkers::HoldsAll());
        const auto load = LoadAsync<Texture>("Art/Wide");
        RunUntil([] { return CacheOf("Art/Wide") != nullptr; });
        meanwhile();
        held.reset();
        return Await(load)->Result;
    };

    // Forgets the first fetch, so that the requests counted from here on belong to the two staged
    // loads and what follows them.
    content.ClearRequests();
    Ref<Downloader> again;
    EXPECT_TRUE(loadWhile([&] { again = Indexer::Download(*listed); }));
    EXPECT_TRUE(Await(again)->IsDone);
    EXPECT_THAT(content.RequestedPaths(), testing::IsEmpty()) << "a whole file is not fetched again";

    // No ExpectedErrors stands here, in contrast to the failures of the test before: this one is
    // to pass without a logged error.
    EXPECT_FALSE(loadWhile([&] { DiskCache::DeleteFile(file); })) << "gone, as when the player clears the cache";
    EXPECT_FALSE(CacheOf("Art/Wide"));
    EXPECT_TRUE(Load<Texture>("Art/Wide"));
    // One request over both stages: none while the file was whole, one after it was deleted.
    EXPECT_EQ(content.RequestedPaths().size(), 1u);
}

TEST_F(BundleFlow, ATemplateBuiltAgainSharesThePicturesThatCopiesOfTheLastOneStillShow)
{
    const auto pictureOf = [](const Handle<EngineObject>& object) {
        return object->GetComponent<Image>()->GetSprite()->texture;
    };
    Handle<EngineObject> prefab = Load<EngineObject>("Props/Poster");
    const Handle<EngineObject> copy = Instantiate(prefab);
    prefab = nullptr;
    Advance(TemplateRemovalSeconds + 1);
    // Makes sure that the first template is gone, so the next load really builds another and does
    // not return the old one.
    ASSERT_EQ(Held().templates, 0);

    prefab = Load<EngineObject>("Props/Poster");
    EXPECT_EQ(pictureOf(prefab), pictureOf(copy)) << "one picture in memory, not one for each build";
    EXPECT_EQ(pictureOf(prefab)->Width(), 4);
}

TEST_F(BundleFlow, SpawnsUnderItsParentUnlessThatHasGone)
{
    const Handle<Transform> parent = EngineObject::Create("Parent")->GetTransform();
    parent->SetPosition({10, 0, 0});
    // The local position is taken relative to the parent: (10, 0, 0) and (1, 2, 3) give (11, 2,
    // 3).
    const auto instance = Await(SpawnAsync("Plain", {.parent = parent, .localPosition = Vector3(1, 2, 3)}))->Result;
    EXPECT_EQ(instance->GetTransform()->Position(), Vector3(11, 2, 3));
    EXPECT_TRUE(instance->IsActiveInHierarchy());
    EXPECT_FALSE(Await(SpawnAsync("Plain", {.can = [] { return false; }}))->Result);

    // The parent is destroyed before this load is awaited, so the spawn must end in an error and
    // its callback must not run.
    const auto late = SpawnAsync("Props/Poster", {.parent = parent}, this, [](auto) { ADD_FAILURE(); });
    Destroy(parent->GetObject());
    EXPECT_TRUE(Await(late)->IsError);

    const Handle<EngineObject> prefab = Load<EngineObject>("Props/Poster");
    ForceClearBundleCacheImmediate(true);
    Step();
    EXPECT_FALSE(prefab);
}

/// What this process holds in memory of the mapping that `address` lies in, in kilobytes.
size_t ResidentKilobytesOfMapping(const void* address)
{
    const auto at = reinterpret_cast<uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    bool isInside = false;
    for (std::string line; std::getline(maps, line);) {
        unsigned long from = 0;
        unsigned long to = 0;
        // In smaps a line with an address range opens each mapping and its fields follow, so the
        // flag holds until the next range. Both numbers are required, because a field such as
        // AnonHugePages begins with a hexadecimal digit and would pass for one.
        if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2)
            isInside = from <= at && at < to;
        else if (size_t kilobytes = 0; isInside && std::sscanf(line.c_str(), "Rss: %zu kB", &kilobytes) == 1)
            return kilobytes;
    }
    // Returning 0 instead would let the checks for an untouched mapping succeed on a wrong
    // address.
    throw std::logic_error("No mapping holds the address");
}

// A bundle open for a screen keeps in memory only what the screen reads of it, not what finding its files touched.
TEST(AssetBundles, AnOpenBundleHoldsInMemoryOnlyTheFilesReadFromIt)
{
    const TemporaryDirectory directory;
    std::vector<std::string> names;
    std::vector<std::string> contents;
    std::vector<BundleFormat::File> files;
    for (int i = 0; i < 64; ++i) {
        names.push_back(fmt::format("art/{:02}.png", i));
        contents.emplace_back(8192, static_cast<char>('a' + i % 26));
    }
    for (size_t i = 0; i < names.size(); ++i)
        files.push_back({names[i], contents[i]});
    ReplaceFile(directory / "bundle", BundleFormat::Write(files));

    const AssetBundle bundle(directory / "bundle");
    // Takes the address of the first file without reading its bytes, which would bring its page
    // into memory and spoil the zero below.
    const void* const mapping = bundle.Find(names.front())->data();
    EXPECT_EQ(ResidentKilobytesOfMapping(mapping), 0) << "the index's walk over a name before each file";
    for (const std::string& name : names)
        ASSERT_TRUE(bundle.Find(name));
    EXPECT_EQ(ResidentKilobytesOfMapping(mapping), 0) << "looking files up by name";

    // Reading a file brings in its pages, and the few around them that the system reads along (64 KB at most).
    EXPECT_EQ(*bundle.Find(names[7]), contents[7]);
    // The file is 8 KB, so at least that much is resident after the comparison. The upper bound of
    // 76 KB adds the read-ahead and one page of 4 KB, far below the 512 KB of all the files.
    EXPECT_GE(ResidentKilobytesOfMapping(mapping), 8);
    EXPECT_LE(ResidentKilobytesOfMapping(mapping), 8 + 64 + 4) << "of " << 64 * 8 << " KB";
}

} // namespace
} // namespace Orvel::AssetBundleSpawner
