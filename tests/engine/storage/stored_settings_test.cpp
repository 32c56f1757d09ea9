#include "base/io/files.h"
#include "engine/storage/stored_settings_json.h"
#include "tests/support/engine_test.h"
#include "tests/support/expected_errors.h"

#include <csignal>
#include <sys/resource.h>

namespace Orvel::StoredSettings {
namespace {

using StoredSettingsTest = EngineTest;

TEST_F(StoredSettingsTest, OutlastARestartOncePaused)
{
    SetInt("volume", -3);
    SetString("name", "あ\"\n");
    SetInt("gone", 1);
    DeleteKey("gone");
    Engine::SetPaused(true);
    SetInt("unsaved", 1);
    Unload();

    EXPECT_EQ(GetInt("volume"), -3);
    EXPECT_EQ(GetString("name"), "あ\"\n");
    EXPECT_EQ(GetInt("name", 7), 7);
    EXPECT_FALSE(HasKey("gone") || HasKey("unsaved"));
}

TEST_F(StoredSettingsTest, AChangeIsOnDiskOnceItsFrameHasEnded)
{
    SetInt("speed", 4);
    Engine::Step(1.0 / 60);
    EXPECT_THAT(ReadFile(FilePath()), testing::HasSubstr("speed"));
}

TEST_F(StoredSettingsTest, ADamagedFileIsSetAside)
{
    const std::string cutShort = R"({"integers":[{"key":"volume","value":3},)";
    ReplaceFile(FilePath(), cutShort);
    const ExpectedErrors errors("set aside");

    EXPECT_EQ(GetInt("volume", 100), 100);
    SetInt("volume", 5);
    Save();
    EXPECT_EQ(ReadFile(FilePath() += ".damaged"), cutShort);
}

// Her choices outlast damage to one of the two writes of the file: her world among them, without which the title
// would open another world's character.
TEST_F(StoredSettingsTest, ADamagedOrDeletedFileIsReadFromItsCopy)
{
    SetInt("world_id", 3);
    Save();
    for (const bool isDeleted : {false, true}) {
        SCOPED_TRACE(isDeleted ? "deleted" : "cut in half");
        Unload();
        if (isDeleted)
            std::filesystem::remove(FilePath());
        else
            std::filesystem::resize_file(FilePath(), std::filesystem::file_size(FilePath()) / 2);
        EXPECT_EQ(GetInt("world_id"), 3);
        EXPECT_FALSE(std::filesystem::exists(FilePath() += ".damaged"));
    }
}

TEST_F(StoredSettingsTest, AFileThatCannotBeReadIsKeptUntouchedAndReadAgainOverTheDefaultsSetMeanwhile)
{
    // A directory where the file should be opens, and cannot be read.
    std::filesystem::create_directories(FilePath());
    std::vector<int> volumesReadAgain;
    const Lifetime listener;
    OnReadAgain().Subscribe(listener, [&] { volumesReadAgain.push_back(GetInt("volume", 100)); });
    EXPECT_EQ(GetInt("volume", 100), 100);
    SetInt("volume", 100);
    SetInt("speed", 4);
    Save();
    Engine::Step(1.0 / 60);
    EXPECT_TRUE(std::filesystem::is_directory(FilePath())) << "neither set aside nor written over";
    EXPECT_FALSE(std::filesystem::exists(FilePath() += ".damaged"));

    EXPECT_THAT(volumesReadAgain, testing::IsEmpty());

    std::filesystem::remove(FilePath());
    ReplaceFile(FilePath(), R"({"integers":[{"key":"volume","value":3}]})");
    // Read at the end of the frame, though nothing asks for a setting in it, and told once.
    Engine::Step(1.0 / 60);
    Engine::Step(1.0 / 60);
    EXPECT_THAT(volumesReadAgain, testing::ElementsAre(3));
    EXPECT_EQ(GetInt("volume"), 3);
    EXPECT_EQ(GetInt("speed"), 4) << "what the file lacks";
    Save();
    Unload();
    EXPECT_EQ(GetInt("volume"), 3);
    EXPECT_EQ(GetInt("speed"), 4);
}

// While the file cannot be read, her choices are what its copy keeps, and what she sets or deletes meanwhile is set
// over them: it wins over the file once that can be read, where what she left alone is the file's. Neither file is
// written meanwhile.
TEST_F(StoredSettingsTest, WhileTheFileCannotBeReadItsCopyGivesHerChoicesAndWhatSheChangesMeanwhileStays)
{
    SetInt("volume", 3);
    SetInt("speed", 2);
    SetString("name", "Aoi");
    Save();
    Unload();
    std::filesystem::remove(FilePath());
    std::filesystem::create_directories(FilePath());
    const std::string copy = ReadFile(KeptCopyOf(FilePath()));

    EXPECT_EQ(GetInt("volume", 100), 3) << "her choice, not the default";
    EXPECT_EQ(GetString("name"), "Aoi");
    SetInt("speed", 4);
    SetInt("vibration", 0);
    DeleteKey("name");
    Save();
    Engine::Step(1.0 / 60);
    EXPECT_TRUE(std::filesystem::is_directory(FilePath())) << "neither set aside nor written over";
    EXPECT_EQ(ReadFile(KeptCopyOf(FilePath())), copy) << "nor its copy";

    // The file comes back with a choice that the copy had not caught up with.
    std::filesystem::remove(FilePath());
    ReplaceFile(FilePath(), R"({"integers":[{"key":"volume","value":7},{"key":"speed","value":2}],)"
                            R"("texts":[{"key":"name","value":"Aoi"}]})");
    Engine::Step(1.0 / 60);
    Engine::Step(1.0 / 60);
    for (const bool isReloaded : {false, true}) {
        SCOPED_TRACE(isReloaded ? "saved and read again" : "read");
        EXPECT_EQ(GetInt("volume"), 7) << "the file's, which she left alone";
        EXPECT_EQ(GetInt("speed"), 4) << "what she set meanwhile";
        EXPECT_EQ(GetInt("vibration", 1), 0);
        EXPECT_FALSE(HasKey("name")) << "what she deleted meanwhile";
        Save();
        Unload();
    }
}

/// Passing the limit on a file's size raises a signal, which kills the process in the middle of its write.
void DieWhileSaving()
{
    const rlimit limit{1000, 1000};
    const rlimit noCoreDump{0, 0};
    setrlimit(RLIMIT_FSIZE, &limit);
    setrlimit(RLIMIT_CORE, &noCoreDump);
    std::signal(SIGXFSZ, SIG_DFL);
    SetString("name", std::string(5000, 'x'));
    Save();
}

TEST_F(StoredSettingsTest, BeingKilledWhileSavingLeavesTheOldFile)
{
    SetString("name", "old");
    Save();
    EXPECT_EXIT(DieWhileSaving(), testing::KilledBySignal(SIGXFSZ), "");
    Unload();
    EXPECT_EQ(GetString("name"), "old");
}

TEST_F(StoredSettingsTest, JsonKeepsItsShapeAndCountsAsAbsentWhenBroken)
{
    using Dictionary = JsonUtilityDictionary<std::string, int>;
    StoredSettingsJson::SetPrefsList<int>("ids", {3, 1, 2});
    EXPECT_EQ(GetString("ids"), R"({"target":[3,1,2]})");
    EXPECT_THAT(StoredSettingsJson::GetPrefsList<int>("ids"), testing::ElementsAre(3, 1, 2));
    EXPECT_FALSE(StoredSettingsJson::GetPrefs<Dictionary>("map"));

    StoredSettingsJson::SetPrefs("map", Dictionary{.target = {{"b", 1}, {"a", 2}}});
    EXPECT_EQ(GetString("map"), R"({"keys":["b","a"],"values":[1,2]})");
    SetString("map", R"({"keys":["a","b","c"],"values":[1,2]})");
    EXPECT_EQ(StoredSettingsJson::GetPrefs<Dictionary>("map")->target.size(), 2u);

    const ExpectedErrors errors("stored setting \"ids\"");
    SetString("ids", R"({"target":[3,)");
    EXPECT_TRUE(StoredSettingsJson::GetPrefsList<int>("ids").empty());
}

} // namespace
} // namespace Orvel::StoredSettings
