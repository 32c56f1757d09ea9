/*
 * Tests GoogleDriveHandler against the desktop drive, which keeps its files in folders under the
 * data directory, and against a small drive whose listing contains a loop. The fixture's Upload
 * and Download turn the handler's callbacks into return values by stepping the engine until an
 * answer arrives. Tests compare three things: the handler's own file list, the result of each
 * call, and what is really on disk. Folders must be laid out, or the drive service replaced,
 * before the handler initializes, because that is when it scans.
 */
#include "base/io/files.h"
#include "devtools/drive/drive_handler.h"
#include "engine/services/application.h"
#include "engine/services/config_file.h"
#include "engine/services/workers.h"
#include "tests/support/engine_test.h"
#include "tests/support/expected_errors.h"

namespace Orvel::Drive {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The last part of the path must equal the drive name set in the fixture's constructor, or the
// handler looks for a drive that has no folder.
std::filesystem::path DriveFolder()
{
    return Application::DataDirectory() / "drive" / "Team";
}

class DriveHandlerTest : public EngineTest {
protected:
    // Members are initialized before this body runs, so the handler already exists when the
    // settings are written. They take effect because initialization comes later.
    DriveHandlerTest()
    {
        ConfigFile::Set("devtools.drive_name", "Team");
        ConfigFile::Set("devtools.drive_folder", "Dev");
    }

    /// Waits for the callback and answers whether it reported success.
    bool Upload(const std::string& path, const std::string& content)
    {
        // Empty means no answer yet, which a plain bool could not tell from a failure. If the wait
        // runs out, the expectation fails and the result counts as false.
        std::optional<bool> outcome;
        handler->UploadFile(path, content, [&](bool isSuccess) { outcome = isSuccess; });
        EXPECT_TRUE(StepUntil([&] { return outcome.has_value(); }));
        return outcome.value_or(false);
    }

    std::optional<std::string> Download(const std::string& path)
    {
        // The outer optional tells whether the callback came, the inner one whether it brought
        // content. A failed download stores an empty inner value, which still ends the wait.
        std::optional<std::optional<std::string>> outcome;
        handler->DownloadFile(path, [&](bool isSuccess, const std::optional<std::string>& content) {
            EXPECT_EQ(isSuccess, content.has_value());
            outcome = content;
        });
        EXPECT_TRUE(StepUntil([&] { return outcome.has_value(); }));
        return outcome.value_or(std::nullopt);
    }

    Handle<GoogleDriveHandler> handler = Spawn<GoogleDriveHandler>();
};

TEST_F(DriveHandlerTest, ListsTheTreeOverSeveralPagesAndUploadsThatDownloadAgain)
{
    // More files than one page holds, and a folder under the top one, so both scans page.
    for (int n = 1; n <= 6; ++n)
        ReplaceFile(DriveFolder() / "Dev" / "Aging" / ("record" + std::to_string(n) + ".json"), "{}");
    // Lies beside "Dev", the configured top folder, and so must stay out of the list.
    ReplaceFile(DriveFolder() / "Elsewhere" / "other.txt", "not listed");

    {
        const ExpectedErrors errors("Need Initialize");
        EXPECT_TRUE(handler->GetFilesInFolder("Dev/Aging").empty());
    }
    handler->Initialize();
    // Initialize only starts the scan. The state is still During when it returns, and the listing
    // is complete only after further steps.
    EXPECT_EQ(handler->CurrentInitializeState(), GoogleDriveHandler::InitializeState::During);
    ASSERT_TRUE(StepUntil([&] { return handler->IsInitialized(); }));
    EXPECT_EQ(handler->GetFilesInFolder("Dev/Aging").size(), 6u);
    EXPECT_FALSE(handler->GetFile("Elsewhere/other.txt"));
    EXPECT_EQ(handler->ToDirectory("record6.json"), "Dev/Aging/record6.json");
    EXPECT_EQ(handler->GetFile("Dev/Aging/record1.json")->lastModifyingUser, "desktop");

    // The last folder is missing: it is made under its parent, then the file in it, and both are listed.
    EXPECT_TRUE(Upload("Dev/Profiler/pc_ProfilerData.txt.raw", "first"));
    EXPECT_EQ(ReadFile(DriveFolder() / "Dev" / "Profiler" / "pc_ProfilerData.txt.raw"), "first");
    EXPECT_TRUE(handler->GetFile("Dev/Profiler")->IsFolder());
    EXPECT_EQ(handler->GetFilesInFolder("Dev/Profiler").size(), 1u);

    // A second upload replaces the content of the same file.
    EXPECT_TRUE(Upload("Dev/Profiler/pc_ProfilerData.txt.raw", "second"));
    // Still one entry: the upload found the listed file and did not add a second of the same name.
    EXPECT_EQ(handler->GetFilesInFolder("Dev/Profiler").size(), 1u);
    EXPECT_EQ(Download("Dev/Profiler/pc_ProfilerData.txt.raw"), "second");

    const ExpectedErrors errors("Does not exist in GoogleDrive FileList\nDev/none.json");
    EXPECT_EQ(Download("Dev/none.json"), std::nullopt);
}

TEST_F(DriveHandlerTest, AMissingDriveFailsTheWaitingCallsAndALaterCallTriesAgain)
{
    {
        const ExpectedErrors errors("Not Found Team TeamDrive");
        std::vector<bool> outcomes;
        // Neither call is preceded by Initialize. Each has to wait for the initialization it
        // needs, and both are answered with a failure when the drive is not found.
        handler->UploadFile("Dev/a.json", "a", [&](bool isSuccess) { outcomes.push_back(isSuccess); });
        handler->DownloadFile("Dev/b.json", [&](bool isSuccess, const auto&) { outcomes.push_back(isSuccess); });
        ASSERT_TRUE(StepUntil([&] { return outcomes.size() == 2; }));
        EXPECT_THAT(outcomes, ElementsAre(false, false));
        // Back at None and not stuck in During, which lets the upload below start a new attempt
        // once the folder exists.
        EXPECT_EQ(handler->CurrentInitializeState(), GoogleDriveHandler::InitializeState::None);
    }
    create_directories(DriveFolder() / "Dev");
    EXPECT_TRUE(Upload("Dev/a.json", "a"));
    EXPECT_EQ(Download("Dev/a.json"), "a");
}

TEST_F(DriveHandlerTest, AFolderThatCannotBeMadeFailsTheUploadAndMakesNothingMore)
{
    // The top folder is there, so initialization succeeds and the failures below come from the
    // paths alone.
    create_directories(DriveFolder() / "Dev");
    // The desktop drive refuses a name that would climb out of its folder.
    EXPECT_FALSE(Upload("Dev/../x.json", "x"));
    EXPECT_FALSE(Upload("Dev/../../x/y.json", "x"));
    // Resolved on disk, "Dev/../x.json" would be x.json in the drive's folder, and
    // "Dev/../../x/y.json" would be in a folder x beside it. These two places are checked.
    EXPECT_FALSE(exists(DriveFolder() / "x.json"));
    EXPECT_FALSE(exists(Application::DataDirectory() / "drive" / "x"));
    EXPECT_EQ(handler->GetFilesInFolder("Dev").size(), 0u);
}

/// A drive that lists the folder "Loop" inside itself, as a damaged or hostile listing may, with a record beside it.
class LoopedDrive final : public DriveService {
    void ListDrives(
        const std::string&, Owner owner,
        std::function<void(const Error&, const std::vector<Orvel::SharedDrive>&, const std::string&)> done) override
    {
        // Answers on a later step through the owner's guard, not inside the call. The callback is
        // captured by value because the reference is gone by then.
        PostToMainThread(owner.Guard([done] { done({}, {{"team", "Team"}}, ""); }));
    }
    void ListFiles(const DriveQuery& query, Owner owner,
                   std::function<void(const Error&, const std::vector<DriveFile>&, const std::string&)> done) override
    {
        const DriveFile dev{.id = "dev", .name = "Dev", .mimeType = std::string(DriveFile::FolderType)};
        const DriveFile loop{.id = "loop", .name = "Loop", .mimeType = dev.mimeType, .parents = {"dev", "loop"}};
        const DriveFile record{.id = "walk", .name = "walk.json", .parents = {"loop"}};
        std::vector<DriveFile> files;
        // The start of the query decides the answer: a search by name finds the top folder, and a
        // search by parent lists its children. Asking for the children of "loop" returns "loop"
        // again, so a scan that followed each folder it was given would not end.
        if (query.query.starts_with("name"))
            files = {dev};
        else if (query.query.starts_with("'dev'"))
            files = {loop};
        else if (query.query.starts_with("'loop'"))
            files = {loop, record};
        PostToMainThread(owner.Guard([done, files] { done({}, files, ""); }));
    }
    // These three never call back, so a test that uses this drive can only list.
    void Create(const DriveFile&, Owner, std::function<void(const Error&, const DriveFile&)>) override {}
    void Update(const std::string&, const std::string&, Owner, ServiceCallback) override {}
    void Download(const std::string&, Owner, std::function<void(const Error&, const DriveFile&)>) override {}
};

TEST_F(DriveHandlerTest, AFolderListedInsideItselfIsScannedOnceAndEndsItsPaths)
{
    Platform::Current().drive = New<LoopedDrive>();
    handler->Initialize();
    // Waits for the state to leave During and not for success, so a failed scan also ends the wait
    // and is reported by the next check.
    ASSERT_TRUE(
        StepUntil([&] { return handler->CurrentInitializeState() != GoogleDriveHandler::InitializeState::During; }, 5));
    EXPECT_TRUE(handler->IsInitialized());
    // Climbing from the record goes through "loop" to "dev" and stops. The folder's entry for
    // itself as a parent adds no second "Loop" to the path.
    EXPECT_EQ(handler->ToDirectory("walk.json"), "Dev/Loop/walk.json");
    EXPECT_EQ(handler->GetFile("Dev/Loop/walk.json")->id, "walk");
    EXPECT_EQ(handler->ToDirectory("Loop"), "Dev/Loop");
}

} // namespace
} // namespace Orvel::Drive
