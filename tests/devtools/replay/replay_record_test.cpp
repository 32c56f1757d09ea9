/*
 * Checks how replay records are named, written, listed, read back and deleted.
 * ReplayRecordFileUtility brings a loose name down to one path in its save folder, and saving,
 * loading and deleting accept such names alike. Files are compared both as raw text and as parsed
 * records, which pins the format apart from the parser. The listings count on a folder that is
 * empty when a test begins, and calls that should log an error run while an ExpectedErrors is in
 * scope.
 */
#include "base/containers/collections.h"
#include "base/io/files.h"
#include "devtools/replay/replay_record.h"
#include "tests/support/expected_errors.h"

#include <gmock/gmock.h>

namespace Orvel::Development::Aging::Replay {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

TEST(ReplayRecordFiles, ANameKeepsOnlyItsLastPartWithTheRecordExtension)
{
    // All of these must reach the same file. "..\\..\\walk" loses both parents, since a backslash
    // separates folders too, and "walk.JSON" has its extension replaced, not kept.
    for (const char* name :
         {"walk", "walk.txt", "dir/walk", "walk.JSON", "../walk.json", "..\\..\\walk", "a/b/walk.json"})
        EXPECT_EQ(ReplayRecordFileUtility::FullPath(name), ReplayRecordFileUtility::SavePath() / "walk.json") << name;

    const ExpectedErrors refused("Cannot name a replay file");
    // Nothing usable is left of these: "dir/.." comes down to "..", and ".json" has no name before
    // its extension. FullPath then returns no path, so a caller must check before dereferencing.
    for (const char* name : {"", ".", "..", "dir/..", ".json", "../"})
        EXPECT_FALSE(ReplayRecordFileUtility::FullPath(name)) << name;
    ReplayRecordFileUtility::SaveAsJson("..", "{}");
    EXPECT_THAT(ReplayRecordFileUtility::GetRecordFiles(), ElementsAre());
}

TEST(ReplayRecordFiles, ARecordIsCompactJsonInFieldOrderAndReadsBackByItsKindsName)
{
    EXPECT_THAT(ReplayRecordFileUtility::GetRecordFiles(), ElementsAre())
        << "a fresh installation has the folder empty";

    ReplayRecord record;
    record.RecordStart("TownHome");
    record.Memo = "to the shop";
    record.AddLog("TownHome", "TownHomeLayer", "shopButton", {1.5f, 2, 0}, ReplayEventType::ButtonClickDown, 0.25f);
    ReplayRecordFileUtility::Save("walk", record);
    // Comparing the raw text fixes the field order and the lack of spaces. The event type is
    // stored by name, and a whole number has no fraction: 2 is written as 2, not 2.0.
    EXPECT_EQ(ReadFile(ReplayRecordFileUtility::SavePath() / "walk.json"),
              R"({"Memo":"to the shop","StartViewName":"TownHome","Logs":[{"ViewName":"TownHome",)"
              R"("LayerName":"TownHomeLayer","ObjectName":"shopButton","Timer":0.25,"Position":{"x":1.5,"y":2,"z":0},)"
              R"("eventTypeName":"ButtonClickDown"}]})");

    const Ref<ReplayRecord> read = ReplayRecordFileUtility::Load("walk.txt");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Logs.at(0).Type, ReplayEventType::ButtonClickDown);
    EXPECT_EQ(read->Logs.at(0).Position.ToVector(), Vector3(1.5f, 2, 0));

    record.Memo = "replaced";
    // "walk.json" and "walk" are one file, so this overwrites the first save and the listing below
    // has two names, not three.
    ReplayRecordFileUtility::Save("walk.json", record);
    ReplayRecordFileUtility::SaveAsJson("lower", R"({"Logs":[{"eventTypeName":"buttonclickdown"}]})");
    EXPECT_THAT(ReplayRecordFileUtility::GetRecordFiles(), UnorderedElementsAre("walk", "lower"));
    EXPECT_EQ(ReplayRecordFileUtility::Load("walk")->Memo, "replaced");
    {
        // Type names match by exact case. An unknown one logs an error, yet its entry stays in the
        // record as Unknown.
        const ExpectedErrors unknown("No such EventType: buttonclickdown");
        EXPECT_EQ(ReplayRecordFileUtility::Load("lower")->Logs.at(0).Type, ReplayEventType::Unknown);
    }
}

TEST(ReplayRecordFiles, AGrowingRecordKeepsOnlyItsNewEntriesInMemoryAndItsFileWholeAfterEachWrite)
{
    // The reference: it keeps all entries, while growing gets the same ones and is emptied by each
    // write.
    ReplayRecord whole;
    ReplayRecord growing;
    for (ReplayRecord* record : {&whole, &growing}) {
        record->RecordStart("TownHome");
        record->Memo = "an hour's play";
    }
    const auto add = [&](std::string_view object, ReplayEventType type) {
        for (ReplayRecord* record : {&whole, &growing})
            record->AddLog("TownHome", "TownHomeLayer", object, {1, 2, 0}, type, 0.5f);
    };
    ReplayRecordFileUtility::SafeSaveDirectory();
    GrowingRecordFile file(*ReplayRecordFileUtility::FullPath("long"));
    // Two entries, none, then one: the file reads as the whole record after each write.
    for (const size_t count : {2u, 0u, 1u}) {
        // The number comes from whole, because growing's own count falls back to 0 at each write
        // and would repeat names.
        for (size_t index = 0; index < count; ++index)
            add(fmt::format("button{}", whole.Logs.size()), ReplayEventType::ButtonClickUp);
        file.Write(growing);
        EXPECT_TRUE(growing.Logs.empty());
        // Counts over all writes, not the last one: 2, 2, then 3.
        EXPECT_EQ(file.Written(), whole.Logs.size());
        // The text must match to the last bracket, so the file is complete JSON even after the
        // write that adds nothing.
        EXPECT_EQ(ReadFile(*ReplayRecordFileUtility::FullPath("long")), whole.ToJson());
    }
    const Ref<ReplayRecord> read = ReplayRecordFileUtility::Load("long");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->StartViewName, "TownHome");
    EXPECT_THAT(Select(read->Logs, &ReplayEventLog::ObjectName), ElementsAre("button0", "button1", "button2"));

    // A recording begun anew starts the file again.
    growing.RecordStart("TownShopTop");
    growing.AddLog("TownShopTop", "ShopLayer", "back", {}, ReplayEventType::ButtonClick, 0);
    // Needed before the write: the file must then hold the new start view and "back" alone,
    // without the three earlier entries.
    file.Restart();
    file.Write(growing);
    EXPECT_EQ(ReplayRecordFileUtility::Load("long")->StartViewName, "TownShopTop");
    EXPECT_THAT(Select(ReplayRecordFileUtility::Load("long")->Logs, &ReplayEventLog::ObjectName), ElementsAre("back"));
}

TEST(ReplayRecordFiles, MissingEmptyAndBrokenFilesGiveNoRecord)
{
    {
        const ExpectedErrors missing("is not a file.");
        EXPECT_FALSE(ReplayRecordFileUtility::Load("nowhere"));
        ReplayRecordFileUtility::DeleteFile("nowhere");
        // Loading and deleting a missing file log one error each.
        EXPECT_EQ(missing.Count(), 2u);
    }
    ReplayRecordFileUtility::SaveAsJson("empty", "");
    EXPECT_FALSE(ReplayRecordFileUtility::Load("empty"));
    {
        const ExpectedErrors broken("Cannot read as a replay record");
        ReplayRecordFileUtility::SaveAsJson("broken", R"({"Logs":[)");
        EXPECT_FALSE(ReplayRecordFileUtility::Load("broken"));
    }
    // A file that cannot be read stays on disk until it is deleted; the empty one is still listed
    // although it loads as no record.
    ReplayRecordFileUtility::DeleteFile("broken.json");
    EXPECT_THAT(ReplayRecordFileUtility::GetRecordFiles(), ElementsAre("empty"));
}

} // namespace
} // namespace Orvel::Development::Aging::Replay
