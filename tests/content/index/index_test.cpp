/*
 * Feeds small handwritten indexes to the client and checks its lookups, its download lists and its
 * refusal of bad entries; the last tests cover readable sizes, the download writer and the buffer
 * pool on their own. The Indexer tests store the index on the device before they start the client,
 * so no content server takes part.
 */
#include "base/containers/collections.h"
#include "base/io/files.h"
#include "base/json/json.h"
#include "content/download/buffer_recycler.h"
#include "content/download/download_writers.h"
#include "content/files/raw_asset.h"
#include "content/index/configuration.h"
#include "content/index/content_index.h"
#include "tests/support/content.h"
#include "tests/support/directories.h"

#include <fstream>

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using IndexTest = EngineTest;

std::vector<std::string> Originals(const DownloadList& list)
{
    return Select(list, [](const Ref<DownloadInformation>& info) { return info->OriginalPath; });
}

TEST_F(IndexTest, AnswersLookupsAndListsWhatTheDeviceLacks)
{
    EXPECT_EQ(Indexer::GetAssetSize("Ui/Z"), -1);
    // The numbers in "b" and "s" are positions in "shelves": Ui/Z has 0 and [2], which gives a_b_c
    // and shared. "Loose" has neither and so depends on nothing. Two raws share the name r1, and
    // "shared" has no entry in "shelf_sizes".
    ReplaceFile(Indexer::IndexDataPath() + "/v1", R"({"version": "v1",
        "shelves": ["a_b_c", "a_b", "shared"], "shelf_sizes": [10, -5],
        "items": {"Ui/Z": {"b": 0, "s": [2], "x": ".png"}, "Ui/A": {"b": 1, "s": [2]}, "Loose": {}},
        "scenes": {"Hall": {"b": 2}},
        "raws": [{"n": "r2", "p": "Sounds/Music", "s": 7}, {"n": "r1", "p": "Sounds", "s": 8}, {"n": "r1", "p": "Twin"}]})");
    Indexer::SetResolver(New<FixedVersionResolver>("v1", ""));
    RunRoutine(this, Indexer::Ready());
    ASSERT_TRUE(Indexer::IsReady());

    EXPECT_THAT(Indexer::GetDependencies("DlcAssets/Ui/Z", false), ElementsAre("a_b_c", "shared"));
    EXPECT_THAT(Indexer::GetDependencies("Scenes/Hall.scene", true), ElementsAre("shared"));
    EXPECT_THAT(Indexer::GetDependencies("Loose", false), IsEmpty());
    EXPECT_THAT(Indexer::GetAssets(".png"), ElementsAre("Ui/Z"));
    EXPECT_EQ(Indexer::GetAssetSize("Ui/A"), -5);
    EXPECT_EQ(Indexer::GetBundleSize("a_b"), 0);
    EXPECT_THAT(Select(RawAsset::GetFileEntries("Sounds/"), &FileEntry::Path), ElementsAre("Sounds/Music", "Sounds"));
    EXPECT_THAT(Originals(Indexer::GetDownloadInfoList("Sounds/*", AssetType::RawAsset)), ElementsAre("Sounds/Music"));
    EXPECT_THROW(Indexer::GetDownloadInfoList("a*", AssetType::Bundle), std::invalid_argument);

    // Follows the index order, Ui/Z before Ui/A, and names "shared" once although both need it.
    // GetBundleDownloadInformation below repeats it, and lists it even when the device has it.
    DownloadList list = Indexer::GetDownloadInfoList("Ui/*", AssetType::AssetInBundle);
    ASSERT_THAT(Originals(list), ElementsAre("a_b_c", "shared", "a_b"));
    EXPECT_EQ(list[0]->LocalPath, "DlcAssets/android-ja/bundles/a/b/a_b_c");
    EXPECT_EQ(list[0]->DownloadPath, "DlcAssets/android-ja/bundles/a_b_c");
    EXPECT_EQ(list[2]->LocalPath, "DlcAssets/android-ja/bundles/a_b");

    // Written in place: the pruning that is under way would take a draft for a stale file.
    std::filesystem::create_directories(std::filesystem::path(list[1]->DeviceDataPath).parent_path());
    // An empty file is enough for "shared" to count as present, so the update drops it from the
    // list.
    std::ofstream(list[1]->DeviceDataPath).close();
    Indexer::UpdateDownloadInfoList(list);
    EXPECT_THAT(Originals(list), ElementsAre("a_b_c", "a_b"));
    EXPECT_THAT(Originals(Indexer::GetBundleDownloadInformation("Ui/*")),
                ElementsAre("a_b_c", "shared", "a_b", "shared"));
    // Sounds and Twin both point to r1, so that file is listed once, under the first path.
    EXPECT_THAT(Originals(Indexer::GetNotExistDownloadInfoList()),
                ElementsAre("a_b_c", "a_b", "Sounds/Music", "Sounds"));
}

// A client started again reads the stored index again only when its text has changed, and then sees what it says.
TEST_F(IndexTest, ReadsTheStoredIndexAgainWhenItsTextChanges)
{
    // The version stays v1 in every round, so a change can be told only from the stored text.
    const auto ready = [&](std::string_view text) {
        ReplaceFile(
            fmt::format("{}/{}", Indexer::DataPrefixPath(), AssetBundleWarehouse::Configuration::CurrentIndexFile),
            text);
        Indexer::SetResolver(New<FixedVersionResolver>("v1", ""));
        RunRoutine(this, Indexer::Ready());
        ASSERT_TRUE(Indexer::IsReady());
    };
    const auto index = [](int size) {
        return fmt::format(R"({{"version": "v1", "shelves": ["a"], "items": {{"Ui/A": {{"b": 0}}}}, "scenes": {{}},
            "shelf_sizes": [{}]}})",
                           size);
    };
    ready(index(10));
    EXPECT_EQ(Indexer::GetAssetSize("Ui/A"), 10);
    ready(index(10));
    EXPECT_EQ(Indexer::GetAssetSize("Ui/A"), 10);
    ready(index(20));
    EXPECT_EQ(Indexer::GetAssetSize("Ui/A"), 20);
}

TEST(ContentIndex, RefusesWhatLeadsOutsideOrPointsNowhere)
{
    const auto read = [](std::string_view members) {
        JsonValue index = JsonValue::Parse(R"({"shelves": ["one"], "items": {}, "scenes": {}})");
        // Replaces members of a valid index, so that a refusal comes from the members given. The
        // loop's init statement keeps the parsed changes alive while they are walked.
        for (const JsonValue changes = JsonValue::Parse(fmt::format("{{{}}}", members));
             const auto& [key, value] : changes.Members())
            index[key] = value;
        ContentIndex::FromObject(index);
    };
    EXPECT_NO_THROW(read(R"("shelves": ["a..b_c_d"])"));
    // Underscores can become folders, so ".._.._x" would climb out just as "../up" does. With one
    // shelf, position 1 is past the end and -1 before the start.
    for (const char* members :
         {R"("shelves": ["../up"])", R"("shelves": [".._.._x"])", R"("shelves": [""])",
          R"("raws": [{"n": "..", "p": "p"}])", R"("scrambles": [{"n": "/etc/x", "p": "p"}])",
          R"("items": {"a": {"b": 1}})", R"("scenes": {"a": {"b": 0, "s": [-1]}})", R"("items": null)"})
        EXPECT_THROW(read(members), JsonError) << members;
}

TEST(FileEntry, WritesSizesWithHalvesToEven)
{
    EXPECT_EQ(FileEntry::ReadableFormatSize(1536, 1), "1.5KB");
    EXPECT_EQ(FileEntry::ReadableFormatSize(-1024, 2), "-1KB");
    // 1536 bytes are 1.5KB and 2560 are 2.5KB; both round to the even 2.
    for (const auto& [size, text] : std::map<int64_t, std::string>{
             {0, "0B"}, {1023, "1023B"}, {1536, "2KB"}, {2560, "2KB"}, {1 << 20, "1MB"}, {INT64_MAX, "8EB"}})
        EXPECT_EQ(WithUnitString(size), text);
}

TEST(DownloadWriter, GathersItsHeaderAcrossChunks)
{
    const TemporaryDirectory folder;
    // The header is the first four bytes, here "a", "bc" and the "d" of the third chunk, and those
    // bytes still go to the file. Its folder does not exist beforehand.
    FastWriter writer(folder / "new/file");
    for (const char* chunk : {"a", "bc", "defghijklm"})
        writer.ReceiveData(chunk);
    writer.CompleteContent();
    EXPECT_EQ(writer.Header(), "abcd");
    EXPECT_EQ(ReadFile(folder / "new/file"), "abcdefghijklm");
}

TEST(BufferRecycler, ReusesByLengthAndDropsTheOldest)
{
    BufferRecycler::Clear();
    BufferRecycler::Free({'a'});
    BufferRecycler::Free({'b'});
    // With 'a' and 'b' this frees LimitCount + 1 buffers, one too many, so the oldest, 'a', is
    // dropped. Alloc(1) then returns 'b' with its old content, and the next call, finding no
    // buffer of that length, gets a zeroed one.
    for (size_t i = 1; i < BufferRecycler::LimitCount; ++i)
        BufferRecycler::Free({'c', 'c'});
    EXPECT_THAT(BufferRecycler::Alloc(1), ElementsAre('b'));
    EXPECT_THAT(BufferRecycler::Alloc(1), ElementsAre(0));
}

} // namespace
} // namespace Orvel
