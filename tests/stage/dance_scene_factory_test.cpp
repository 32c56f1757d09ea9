/*
 * Runs the loading of a dance scene and of a motion show against small assets written for the
 * test. The flow is to write files, publish them as content, ask for a scene and let frames run
 * until it reports that it stands. Shared loaders are found through a locator, so they are created
 * before a scene is asked for. The abort and clear tests stop in the middle, let the remaining
 * loads finish and then check that nothing of the scene was left behind.
 */
#include "stage/dance/dance_scene_factory.h"

#include "content/bundles/resource_disposable_manager.h"
#include "core/objects/component_locator.h"
#include "core/scenes/scene_transition.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/scene/scene.h"
#include "stage/camera/virtual_camera_messages.h"
#include "stage/dance/motion_show.h"
#include "stage/stages/stage_animation_loader.h"
#include "stage/stages/stage_messages.h"
#include "stage/stages/stage_override_setting.h"
#include "stage/stages/stage_scene_loader.h"
#include "stage/timeline/timeline_loader.h"
#include "stage/units/avatar/avatar_context.h"
#include "stage/units/avatar/avatar_pool.h"
#include "stage/units/face/lip_sync_data.h"
#include "stage/units/loading/unit_loader.h"
#include "tests/content/content_flow.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

/// The stage's loaders, which every scene with views has.
void CreateSceneLoaders()
{
    ComponentLocator::Create<StageSceneLoader>();
    ComponentLocator::Create<StageAnimationLoader>();
    ComponentLocator::Create<TimelineLoader>();
}

// Each test publishes for itself, after writing the files it needs, so a file can be left out on
// purpose. The stage timeline has its own helper for that reason.
class DanceSceneFactoryFlow : public ContentFlow {
public:
    void SetUp() override
    {
        LoadSampleMasterData();
        CreateSceneLoaders();
        WriteAsset("bundles/Stages/PrismHall.scene", "<Object/>");
        WriteAsset("bundles/Stages/Models/PrismHall.xml", R"(<Object script="SubStageReference"/>)");
        WriteAsset("bundles/Stages/PrismHall/Lights/first_light.xml", R"(<timeline duration="20"/>)");
    }

    void WriteTimeline()
    {
        // The 20 here is the length that the started scene reports, unlike the 32 it falls back to
        // without this file.
        WriteAsset(
            "bundles/Stages/PrismHall/Timelines/first_light.xml",
            R"(<Object script="TimelineDirector PlayStageTimeline" timelineDirector="."><timeline duration="20"/></Object>)");
    }

    // The callback adds an entry at each start of the scene, so the list tells both how often it
    // started and with which length. An empty list means that it has not started.
    void Create()
    {
        // The dancers are the idol models' to test, with their content.
        factory->Create(
            New<DanceSceneCreateInfo>(std::vector<DanceSceneCreateInfo::AvatarCostumeInfo>{}, 1, 1, 0, true),
            [this](double duration) { durations.push_back(duration); });
    }

    // Member initialisers run before the set-up, so the factory's object exists before the sample
    // data and the loaders do.
    Handle<DanceSceneFactory> factory = EngineObject::Create("dance")->AddComponent<DanceSceneFactory>();
    std::vector<double> durations;
};

TEST_F(DanceSceneFactoryFlow, TheSceneStartsWithTheLengthOfItsStageTimelineAndStartsAgainWithoutLoading)
{
    WriteTimeline();
    Publish();
    std::vector<int32_t> channels;
    // The subscription comes before the creation, so that the play message sent during the start
    // is caught.
    Broker::Receive<PlayTimelineMessage>().Subscribe(this,
                                                     [&](const auto& play) { channels.push_back(play.BgmChannel); });
    Create();
    RunUntil([&] { return !durations.empty(); });
    EXPECT_EQ(durations, std::vector<double>{20});
    EXPECT_EQ(channels, std::vector<int32_t>{0});

    // No frames run between these calls and the check, so the second start has to use what is
    // already there.
    factory->PrePlayOnScreen();
    factory->Play();
    EXPECT_EQ(durations, (std::vector<double>{20, 20}));
    factory->Clear();
    factory->Play();
    // After a clear there is no timeline left to measure, and a play still calls back, with a
    // length of 0.
    EXPECT_EQ(durations.back(), 0);
}

TEST_F(DanceSceneFactoryFlow, AMissingStageTimelineIsLoggedAndTheSceneStartsAtTheSongsLength)
{
    Publish();
    // The expectation is set up before the creation so that it is in place when the load fails.
    // The missing file must not keep the callback from coming.
    const ExpectedErrors errors("Stages/PrismHall/Timelines/first_light");
    Create();
    RunUntil([&] { return !durations.empty(); });
    // No stage timeline was written, so this length comes from the song in the sample data.
    EXPECT_EQ(durations, std::vector<double>{32});
    EXPECT_EQ(StageSceneLoader::CurrentStage(), "PrismHall");
}

TEST_F(DanceSceneFactoryFlow, AnAbortWhileTheStageTimelineLoadsStartsNothingAndUnloadsTheStage)
{
    WriteTimeline();
    Publish();
    Create();
    // Waiting for the stage, and not for the callback, places the abort after the stage has
    // arrived but before the scene has started.
    RunUntil([] { return StageSceneLoader::CurrentStage() == "PrismHall"; });
    factory->Abort();
    // The loads under way are run to their end, with some frames more, so that a late result would
    // have had time to start the scene. Checking directly after the abort would prove little.
    FinishLoading(*this);
    Step(30);
    EXPECT_TRUE(durations.empty());
    EXPECT_FALSE(Scenes::Find("PrismHall"));
    EXPECT_FALSE(ComponentLocator::GetOrNull<PlayStageTimeline>());
}

TEST_F(DanceSceneFactoryFlow, TheMouthsOfASungSongFollowItsChannelUntilTheSceneIsDropped)
{
    WriteTimeline();
    // The table has two sections, [0] and [2], and both must arrive, which is the count of 2
    // checked below.
    WriteAsset("bundles/Motions/LipSync/Songs/first_light.lipsync", "[0]\nla,100,0,0,0,1,0,0,0,0,1\n[2]\n"
                                                                    "la,200,0,0,0,0,1,0,0,0,1\n");
    Publish();
    const auto player = factory->GetObject()->AddComponent<LipSyncVocalPlayer>();
    Create();
    RunUntil([&] { return !durations.empty(); });
    EXPECT_EQ(player->LipSyncChannel(), 0);
    // The next check reads through this pointer, so the test has to end here if it is empty.
    ASSERT_TRUE(player->LipSyncData());
    EXPECT_EQ(player->LipSyncData()->LipSyncPositionData.size(), 2u);

    // The factory and its player outlive the stage: the song's table goes with the stage, not with the next song.
    const Ref<LipSyncData> table = player->LipSyncData();
    factory->Abort();
    EXPECT_EQ(player->LipSyncChannel(), LipSyncPlayerBase::InvalidChannel);
    EXPECT_FALSE(player->LipSyncData());
    // A count of 1 means that the test's own reference is the last one, so neither the player nor
    // a loader still holds the table.
    EXPECT_EQ(table.UseCount(), 1);
}

TEST_F(DanceSceneFactoryFlow, ASwapOnlyOfPositionsThatTheSongLacksOrOfAnUnknownSongChangesNothing)
{
    Publish();
    const auto changer = EngineObject::Create("changer")->AddComponent<DanceSceneChangeAvatar>();
    std::vector<bool> cutIns;
    // A cut-in message is taken as the sign that a swap has begun, so an empty list shows that
    // neither call got that far.
    Broker::Receive<CutinVirtualCameraMessage>().Subscribe(
        this, [&](const auto& cutIn) { cutIns.push_back(cutIn.IsActive); });
    // This call names a known song with position 6, the next one position 0 with an unknown song,
    // so each fails for a reason of its own.
    changer->ChangeAvatar({{1011, 2021, 1, 1, 6, true}}, 1);
    EXPECT_FALSE(changer->IsLoading());
    // The expected error covers only the second call, as it is declared after the first.
    const ExpectedErrors unknown("BattleMusicId: 999");
    changer->ChangeAvatar({{1011, 2021, 1, 1, 0, true}}, 999);
    // A few frames give a cut-in that came late the chance to be seen.
    Step(5);
    EXPECT_TRUE(cutIns.empty());
}

// The content is published once in the set-up, so the tests differ only in the setting they name:
// one that was written or one that was not.
class MotionShowFlow : public ContentFlow {
public:
    void SetUp() override
    {
        LoadSampleMasterData();
        CreateSceneLoaders();
        WriteAsset("bundles/Stages/PrismHall.scene", R"(<Object script="StageReference"/>)");
        WriteAsset("bundles/Stages/PrismHall/Timelines/guild_raid.xml",
                   R"(<Object script="TimelineDirector"><timeline duration="4"/></Object>)");
        WriteAsset("bundles/Stages/PrismHall/Settings/Boss.xml", R"(<Object script="StageOverrideSetting"/>)");
        Publish();
        ComponentLocator::Create<ResourceDisposableManager>();
        ComponentLocator::Create<AvatarContext>();
        ComponentLocator::Create<UnitLoader>();
        ComponentLocator::Create<AvatarPool>();
        const Handle<EngineObject> root = Layouts::Build(
            Markup::Parse(R"(<Object script="MotionShowManager MotionShowFactory MotionShowPlayer"/>)", "test.xml"),
            "MotionShowManager");
        root->MoveToScene(Scenes::Active());
        manager = root->GetComponent<MotionShowManager>();
    }

    // The stage and timeline names match the files written in the set-up, and only the setting's
    // name is left to the test.
    MotionShowSceneCreateInfo Raid(std::string settingName) const
    {
        return {2011, 1, 1, std::move(settingName), "PrismHall", "guild_raid", "guild_raid", ""};
    }

    Handle<MotionShowManager> manager;
    std::vector<std::string> settings;
    // The test's content has no models, so the member never comes; the show stands without her.
    ExpectedErrors noModels{"Models/"};
    // As members, these expectations are in place before the set-up runs and last for the whole
    // test, whereas one declared in a test covers only the rest of that test.
    ExpectedErrors noAvatar{"avatar"};
};

TEST_F(MotionShowFlow, TheShowStandsWithItsStageAndAnnouncesTheSetting)
{
    Broker::Receive<StageCustomSettingMessage>().Subscribe(
        this, [&](const auto& message) { settings.push_back(message.StageCustomSetting->MusicName()); });
    // The listener is already in place, which matters because the setting announces itself as soon
    // as it starts, before the show is loaded.
    manager->Create(Raid("Boss"));
    RunUntil([&] { return manager->IsLoaded(); });
    EXPECT_EQ(StageSceneLoader::CurrentStage(), "PrismHall");
    // Once by itself as it starts, once by the show.
    EXPECT_EQ(settings, (std::vector<std::string>{"Boss", "Boss"}));
}

TEST_F(MotionShowFlow, ASettingThatCannotBeLoadedIsLoggedAndTheShowStandsAllTheSame)
{
    const ExpectedErrors errors("Stages/PrismHall/Settings/Nobody");
    manager->Create(Raid("Nobody"));
    // Being loaded is the whole check: a wait that never ended would mean that the failed setting
    // holds up the show.
    RunUntil([&] { return manager->IsLoaded(); });
}

TEST_F(MotionShowFlow, AClearWhileLoadingStopsEveryLoad)
{
    manager->Create(Raid("Boss"));
    // One frame lets the loads begin, so that the clear meets them under way.
    Step();
    manager->Clear();
    FinishLoading(*this);
    Step(60);
    EXPECT_FALSE(manager->IsLoaded());
    // The setting was written and could be loaded, so its absence shows that its load was stopped
    // or its result dropped.
    EXPECT_FALSE(ComponentLocator::GetOrNull<StageOverrideSetting>());
    EXPECT_FALSE(Scenes::Find("PrismHall"));
}

} // namespace
} // namespace Orvel
