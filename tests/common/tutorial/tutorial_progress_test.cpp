/*
 * Checks that tutorial progress is kept apart for each world, outlives the manager that made it
 * and starts over when its stored version is out of date. The first two tests set a step through
 * one manager, have NextManager() replace it and ask the new one what it found in StoredSettings.
 * The last test passes a progress object through Save() and Load() itself.
 */
#include "common/tutorial/tutorial_manager.h"
#include "core/settings/stored_settings_keys.h"
#include "core/settings/world_settings.h"
#include "engine/storage/stored_settings.h"
#include "network/apis/player/account.h"
#include "tests/support/api_test.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

using enum TutorialStepType;

class TutorialProgressTest : public ApiTest {
public:
    TutorialProgressTest() { WorldSettings::SetCurrentWorldId(2); }

    static Handle<TutorialManager> NextManager()
    {
        // The old instance has to be gone at once, or Instance() could hand back the manager whose
        // memory the test wants to be rid of.
        DestroyImmediate(TutorialManager::Instance()->GetObject());
        return TutorialManager::Instance();
    }
};

TEST_F(TutorialProgressTest, EachWorldResumesAtItsOwnReturnPoint)
{
    LoadSampleMasterData(R"(
        [TutorialStep]
        Id | StepType             | IsReturnPoint
        1  | SelectCenter         | true
        2  | BeforeMemberJoin1Adv | true
        3  | MemberJoin1          | false
        4  | Produce              | true)");
    auto tutorial = TutorialManager::Instance();
    EXPECT_EQ(tutorial->CurrentStep(), Start);
    EXPECT_EQ(tutorial->CurrentTutorialPlayerName(), std::nullopt);

    tutorial->SetStep(MemberJoin1);
    tutorial->SetCurrentTutorialMainUnitId(103);
    ApplySample<PlayerUnsignedWorldListRequest>();
    StoredSettings::Unload();
    tutorial = NextManager();

    // MemberJoin1 is step 3 and no return point, so resuming falls back to step 2, the nearest
    // return point before it.
    EXPECT_EQ(tutorial->GetReturnPointStep(), BeforeMemberJoin1Adv);
    EXPECT_FALSE(tutorial->IsTutorialEnd());
    // World 1 counts as ended through the applied world list, which brings its step 1000; world 2
    // stays at the 330 of MemberJoin1.
    EXPECT_TRUE(tutorial->IsTutorialEnd(1));
    EXPECT_EQ(tutorial->GetSelectedMainUnitProgressInformations().size(), 1u);
    EXPECT_EQ(StoredSettings::GetString(StoredSettingsKeys::TutorialProgressInformation()),
              R"({"informationList":[{"worldId":2,"mainUnitId":103,"playerName":"","step":330,"lastUpdateAt":""},)"
              R"({"worldId":1,"mainUnitId":101,"playerName":"Producer","step":1000,"lastUpdateAt":""}]})");
}

TEST_F(TutorialProgressTest, ProgressOfAnOlderFormatIsDropped)
{
    TutorialManager::Instance()->SetStep(Produce);
    StoredSettings::SetInt(StoredSettingsKeys::TutorialVersion(), 3);

    EXPECT_EQ(NextManager()->CurrentStep(), Start);
    EXPECT_EQ(StoredSettings::GetInt(StoredSettingsKeys::TutorialVersion()), 4);
}

TEST_F(TutorialProgressTest, TheTimeOfResumingIsStoredWithItsOffset)
{
    TutorialProgressInformation progress;
    progress.UpdateTimestamp(2);
    progress.Save();
    progress.Load();
    EXPECT_EQ(progress.GetCurrentWorldProgressInformation(2)->LastUpdateAt.ToString(), "06/15/2025 12:00:00 +09:00");
}

} // namespace
} // namespace Orvel
