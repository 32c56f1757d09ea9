/*
 * Checks the story's side of sound and asset loading. Sounds go through the scenario's sound
 * system into the game's sound manager, where the tests look at single channels. Files are found
 * through a hook that is counted across story screens, and the helper also trims paths and
 * searches chapters for commands. Hooks are static, so a test that adds them has to remove them
 * again.
 */
#include "media/scenario/scenario_assets.h"
#include "tests/sound/sound_test.h"

namespace Orvel {
namespace {

/// The story's sounds, through the game's sound manager.
class ScenarioSoundTest : public SoundTest {
public:
    // Fills in the one shared setting and returns data that points to it, so a second call would
    // also change the sound returned earlier.
    ScenarioSoundData Sound(const std::string& cue, ScenarioSoundType type, bool isLoop)
    {
        setting.Type = type;
        setting.IsLoop = isLoop;
        setting.FileName = cue;
        return {New<CueSheetAssetFile>(files, ScenarioFileInfo{cue, ScenarioFileType::Sound}, &setting), &setting,
                isLoop};
    }

    ScenarioAssetFileManager files;
    ScenarioSoundSettingData setting;
    SoundManagerSystem system;
};

TEST_F(ScenarioSoundTest, StoppingTheAmbienceStopsOnlyItsOwnChannel)
{
    const int effect = manager->PlaySE("tick", 0);
    ASSERT_EQ(effect, 0);
    system.StopGroup("Ambience", 0);
    Step();
    EXPECT_TRUE(manager->IsSEPlaying(effect)) << "with no ambience started, channel 0 is another sound's";

    system.Play("Ambience", "rain", Sound("tick", ScenarioSoundType::Ambience, true), 0, 0);
    // The ambience has a channel of its own only once it has started, so this is read after Play.
    const std::optional<int> ambience = system.ReservedAmbienceChannel();
    ASSERT_TRUE(ambience);
    EXPECT_NE(*ambience, effect);
    system.StopGroup("Ambience", 0);
    Step(2);
    EXPECT_FALSE(manager->IsSEPlaying(*ambience));
    EXPECT_TRUE(manager->IsSEPlaying(effect));
}

TEST_F(ScenarioSoundTest, AFileThatIsNotACueSheetIsLeftAlone)
{
    // The file has the cue's name and the sound type but is a plain asset file, so the system has
    // no cue sheet to play from.
    const auto plain = New<ScenarioAssetFile>(files, ScenarioFileInfo{"tick", ScenarioFileType::Sound}, nullptr);
    system.Play("Se", "x", {plain, nullptr, false}, 0, 0);
    Step();
    EXPECT_FALSE(manager->IsSEPlaying(0));
}

// A story that opens while the last one is still going away keeps the game's pictures: the hook stays until the last
// story screen that registered it has gone.
TEST_F(ScenarioSoundTest, TheGamesFilesStayFoundWhileAnyStoryScreenNeedsThem)
{
    bool isAskedElsewhere = false;
    ScenarioHelper::RegisterFindAsset();
    ScenarioHelper::RegisterFindAsset();
    // Two registrations less one leave the hook in place.
    ScenarioHelper::UnregisterFindAsset();
    // The probe is added last and reports whether the search got past the game's hook. Returning
    // false means it does not claim the file.
    const int probe = ScenarioAssetFileManager::AddFindAssetHook(
        [&](ScenarioAssetFileManager&, const ScenarioFileInfo&, const ScenarioSettingData*, Ref<ScenarioAssetFile>&) {
            isAskedElsewhere = true;
            return false;
        });
    // The manager is passed as an argument because the lambda is a temporary: captures would be
    // gone when the coroutine resumes, while parameters live in its frame.
    RunRoutine(this, [](ScenarioAssetFileManager& manager) -> Routine {
        co_await manager.Load(ScenarioFileInfo{"Texture/BG/Backgrounds/Sea", ScenarioFileType::Texture}, nullptr);
    }(files));
    Step(2);
    EXPECT_FALSE(isAskedElsewhere) << "the game's hook took the picture";
    // Balances the second registration, and the probe goes too, since it refers to a local
    // variable of this test.
    ScenarioHelper::UnregisterFindAsset();
    ScenarioAssetFileManager::RemoveFindAssetHook(probe);
}

TEST(ScenarioHelper, StripsTheEnginesFoldersAndFindsCommandsInOrder)
{
    // Engine folders are cut wherever the last of them ends, not just at the front. A path without
    // them stays as it is.
    EXPECT_EQ(ScenarioHelper::StripDefaultDir("Texture/Character/Texture/BG/Park"), "Park");
    EXPECT_EQ(ScenarioHelper::StripDefaultDir("Backgrounds/Park"), "Backgrounds/Park");

    auto common = New<ScenarioChapter>();
    common->Books = {ParseScenarioBook("[Start]\nLabel | Command | Arg1\n | Selection | A\n", "common")};
    const Ref<ScenarioSet> set = ScenarioHelper::CreateAdvImportScenarios(
        common, ParseScenarioBook("[Start]\nLabel | Command | Arg1\n | PushScreen | X\n | Selection | B\n", "book"));
    // The common chapter's commands come before the book's own, and PushScreen between them is
    // passed over. Cell 2 is Arg1, after the label and the command.
    const auto answers = ScenarioHelper::FindCommands(*set, "Selection");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]->Cells()[2], "A");
    EXPECT_EQ(answers[1]->Cells()[2], "B");
    EXPECT_TRUE(ScenarioHelper::IsAdvChapterContainsSelection(*set->Chapters[0]));
}

} // namespace
} // namespace Orvel
