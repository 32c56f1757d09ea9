/*
 * Drives three pieces of the raid battle screen through real layouts and simulated frames: the
 * score counter with its boxes, gauge and record badge, the camera switch, and the skill cut-in.
 * The counter tests follow one order: Initialize with the former best, StartBattleAnimation,
 * UpdateScore, some frames, then StopBattleAnimation and FinishBattleAnimation. The camera test
 * publishes messages and reads which nodes are active and which tracks are muted. The cut-in has
 * its own fixture, because it has to wait for pictures to load.
 */
#include "core/objects/component_locator.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/reactive/broker.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "sound/sound_manager.h"
#include "tests/support/content.h"
#include "tests/support/directories.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "tests/support/ui_test.h"
#include "town/guild/raid/guild_raid_battle_high_score.h"
#include "town/guild/raid/guild_raid_battle_pv_counter.h"
#include "town/guild/raid/guild_raid_change_camera.h"
#include "town/guild/raid/guild_raid_skill_cutin.h"

#include <cmath>

namespace Orvel::Guild {
namespace {

/// The counter of a raid battle against boxes at 1000, 3000, 6000 and more.
class GuildRaidCounterTest : public UiTest {
public:
    GuildRaidCounterTest()
    {
        LoadSampleMasterData(R"([GuildHuntDamage]
Id | TotalDamage
1 | 1000
2 | 3000
3 | 6000
4 | 10000
5 | 15000
)");
        ComponentLocator::Create<SoundManager>();
    }

    // The attributes go into the markup as they stand, so a test can set the duration and curve.
    // The new tree replaces root, and Node then searches that tree alone.
    Handle<GuildRaidBattlePVCounter> ShowCounter(std::string_view attributes = "")
    {
        root = Show(fmt::format(R"(<GuildRaidBattlePVCounter id="counter" at="center" {}/>)", attributes));
        return root->GetComponent<GuildRaidBattlePVCounter>();
    }

    // Inactive children are searched too, since the badge and the cameras are looked up while
    // switched off. An unknown id throws, so a misspelt name ends the test there instead of
    // handing back an empty handle.
    template <class T>
    Handle<T> Node(std::string_view id) const
    {
        for (const auto& component : root->GetComponentsInChildren<T>(Inactive::Include))
            if (component->GetObject()->Name() == id)
                return component;
        throw std::runtime_error(fmt::format("no {}", id));
    }

    std::string Boxes() const { return Node<Text>("getTreasureBoxCountText")->GetText(); }
    // Reads the badge's own switch, whatever the state of its parents.
    bool BadgeShown() const { return Node<GuildRaidBattleHighScore>("highScoreObj")->IsActiveSelf(); }

    Handle<EngineObject> root;
};

TEST_F(GuildRaidCounterTest, AJumpPassesOneThresholdAFrameAndTheFinishAwardsNoMore)
{
    // No count-up time: the whole jump is shown at once, which also must not divide by zero.
    const auto counter = ShowCounter(R"(duration="0")");
    counter->Initialize(1500);
    EXPECT_EQ(Boxes(), "Boxes × 0");
    EXPECT_FALSE(BadgeShown());
    counter->StartBattleAnimation();
    // The jump to 3500 passes both 1000 and 3000, but each frame awards one box at most, so the
    // count needs two frames to catch up with the score.
    counter->UpdateScore(3500, false);
    Step();
    EXPECT_EQ(counter->NowPVScore(), 3500);
    EXPECT_EQ(Boxes(), "Boxes × 1") << "one threshold a frame";
    Step();
    EXPECT_EQ(Boxes(), "Boxes × 2");
    // The id is that of the row still ahead, 6000, and not of the last one passed.
    EXPECT_EQ(counter->MaxScoreId(), 3);
    Step(3);
    EXPECT_EQ(Boxes(), "Boxes × 2");

    counter->StopBattleAnimation();
    counter->FinishBattleAnimation();
    EXPECT_EQ(Boxes(), "Boxes × 2") << "the final step passes nothing more";
    // The gauge measures from zero and not from the threshold last passed: 3500 / 6000 is about
    // 0.58, where counting from 3000 would give about 0.17.
    const float gauge = Node<Slider>("precendingLineSlider")->Value();
    EXPECT_FALSE(std::isnan(gauge));
    EXPECT_FLOAT_EQ(gauge, 3500.0f / 6000.0f) << "against the next box";
    EXPECT_TRUE(BadgeShown()) << "3500 beats 1500";
    EXPECT_TRUE(ui.Shows("3,500"));
    EXPECT_TRUE(ui.Shows("/ 6,000"));
    Advance(0.5);
    SavePicture("GuildRaidBattlePVCounter");
}

TEST_F(GuildRaidCounterTest, TheCountUpRunsOverItsDurationFromWhereTheGaugeStands)
{
    const auto counter = ShowCounter(R"(duration="0.5" curve="Linear")");
    counter->Initialize(0);
    counter->StartBattleAnimation();
    // The second argument marks a critical hit, which colours the gauge for this count-up. The
    // next ordinary update turns it white again.
    counter->UpdateScore(800, true);
    Advance(0.25);
    EXPECT_GT(counter->NowPVScore(), 0);
    EXPECT_LT(counter->NowPVScore(), 800) << "still counting";
    EXPECT_EQ(counter->GaugeColor(), Color::FromBytes(0xff, 0x9a, 0x2e)) << "a critical hit's count-up";
    // Together 0.75 seconds have passed, more than the duration of 0.5, and the value rests at 800
    // without running past it.
    Advance(0.5);
    EXPECT_EQ(counter->NowPVScore(), 800);

    counter->UpdateScore(900, false);
    // The first frame after an update still shows the starting value exactly: progress is visible
    // only from later frames.
    Step();
    EXPECT_EQ(counter->NowPVScore(), 800) << "the next count-up starts from 800";
    EXPECT_EQ(counter->GaugeColor(), Color::White());
    Advance(1);
    EXPECT_EQ(counter->NowPVScore(), 900);
    EXPECT_EQ(Boxes(), "Boxes × 0");
}

TEST_F(GuildRaidCounterTest, PastTheLastThresholdTheGaugeStaysFullAndEarnsNothing)
{
    // The table's last row is its ceiling: four boxes can be earned.
    const auto counter = ShowCounter(R"(duration="0.5" curve="Linear")");
    counter->Initialize(0);
    counter->StartBattleAnimation();
    counter->UpdateScore(50000, false);
    // One second covers the count-up of 0.5 seconds and leaves frames enough for the thresholds to
    // be passed one by one.
    Advance(1);
    EXPECT_EQ(Boxes(), "Boxes × 4");
    // The score is far beyond 15000, so the share is capped at 1. The score itself is not capped
    // and still reads 50000 at the end.
    EXPECT_FLOAT_EQ(Node<Slider>("precendingLineSlider")->Value(), 1.0f);
    counter->StopBattleAnimation();
    counter->FinishBattleAnimation();
    EXPECT_EQ(Boxes(), "Boxes × 4");
    EXPECT_EQ(counter->NowPVScore(), 50000);
}

TEST_F(GuildRaidCounterTest, TheRecordBadgeOnlyAboveTheFormerBest)
{
    // Equalling the former best of 1500 is no record; one point more is.
    for (const auto& [total, shown] : {std::pair{int64_t{1500}, false}, std::pair{int64_t{1501}, true}}) {
        SCOPED_TRACE(total);
        const auto counter = ShowCounter(R"(duration="0")");
        counter->Initialize(1500);
        counter->StartBattleAnimation();
        counter->UpdateScore(total, false);
        Step(3);
        counter->StopBattleAnimation();
        counter->FinishBattleAnimation();
        EXPECT_EQ(BadgeShown(), shown);
        // ShowCounter only overwrites root, so the old counter is destroyed here, and a frame is
        // run before the next pass shows its own.
        Destroy(root);
        Step();
    }
}

TEST(GuildRaidCountUp, IsSinglePrecisionTruncatedAndDefinedForNoDuration)
{
    // The arguments after the curve are the time passed, the duration, the start and the end. Half
    // of the way from 0 to 3 is 1.5, cut down to 1.
    EXPECT_EQ(GuildRaidBattlePVCounter::CountUpValue(Ease::Linear, 0.5f, 1, 0, 3), 1) << "1.5 truncated";
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so even a finished
    // count-up comes out one lower.
    EXPECT_EQ(GuildRaidBattlePVCounter::CountUpValue(Ease::Linear, 1, 1, 0, 16777217), 16777216)
        << "the sum is a float";
    // At time 0 a duration of 0 gives the end value, while a real duration, as in the line below,
    // gives the start.
    EXPECT_EQ(GuildRaidBattlePVCounter::CountUpValue(Ease::Linear, 0, 0, 100, 400), 400) << "no duration: at once";
    EXPECT_EQ(GuildRaidBattlePVCounter::CountUpValue(Ease::OutQuad, 0, 1, 100, 400), 100);
}

TEST_F(GuildRaidCounterTest, EachDisplayModeHasItsCameraAndItsTracks)
{
    // The start track moves a lens that is a child of StartCamera, not the camera itself, so a
    // track has to be matched to its camera through the node's ancestors as well.
    root = Show(R"(<Node size="200" at="center" script="GuildRaidChangeCamera" topPatternCamera="TopCamera"
                     startPatternCamera="StartCamera" battlePatternCamera="BattleCamera">
              <Node id="rootDirector" script="TimelineDirector" playOnAwake="false">
                <timeline duration="2">
                  <track name="top" target="TopCamera"><animate x="0: 0, 2: 10"/></track>
                  <track name="startLens" target="StartCameraLens"><animate x="0: 0, 2: 10"/></track>
                  <track name="battle" target="BattleCamera"><animate x="0: 0, 2: 10"/></track>
                </timeline>
                <Node id="TopCamera"/>
                <Node id="StartCamera"><Node id="StartCameraLens"/></Node>
                <Node id="BattleCamera"/>
              </Node>
            </Node>)");
    const auto director = Node<TimelineDirector>("rootDirector");
    const auto cameraOn = [&](std::string_view id) { return Node<Transform>(id)->IsActiveSelf(); };
    // A track counts as playing when it is not muted in the director's timeline asset; no time is
    // advanced in this test.
    const auto playing = [&](std::string_view track) { return !director->Asset()->FindTrack(track)->muted; };

    struct Case {
        GuildRaidDisplayMode mode;
        std::string_view camera, track;
    };
    // Top comes last so that its camera is the one left on when the unknown mode is published
    // below.
    for (const auto& [mode, camera, track] : {Case{GuildRaidDisplayMode::Start, "StartCamera", "startLens"},
                                              Case{GuildRaidDisplayMode::Battle, "BattleCamera", "battle"},
                                              Case{GuildRaidDisplayMode::Top, "TopCamera", "top"}}) {
        SCOPED_TRACE(camera);
        // The results are read straight after publishing with no frame between, so the switch has
        // to happen within the call.
        Broker::Publish(GuildRaidChangeCameraMessage(mode));
        for (const auto id : {"TopCamera", "StartCamera", "BattleCamera"})
            EXPECT_EQ(cameraOn(id), id == camera) << id;
        for (const auto name : {"top", "startLens", "battle"})
            EXPECT_EQ(playing(name), name == track) << name;
    }

    Broker::Publish(GuildRaidChangeCameraMessage(static_cast<GuildRaidDisplayMode>(7)));
    EXPECT_TRUE(cameraOn("TopCamera")) << "an unknown mode changes nothing";
}

/// A cut-in panel with the sample content's pictures.
class GuildRaidCutinTest : public SampleContentFlow {
public:
    // The panel is hung under the canvas and one frame is run before it is looked up by its id.
    GuildRaidCutinTest()
    {
        ComponentLocator::Create<SoundManager>();
        Layouts::Build(
            Markup::Parse(R"(<Node size="800 400" at="center"><GuildRaidSkillCutin id="cutin" at="center"/></Node>)",
                          "test.xml"),
            "test")
            ->GetTransform()
            ->SetParent(canvas);
        ui.Step();
        cutin = ui.Find("cutin")->GetComponent<GuildRaidSkillCutin>();
    }

    // Set by its initializer, so the canvas already exists when the constructor's body makes it
    // the panel's parent.
    const Handle<RectTransform> canvas = UiTest::SetUpCanvas();
    UiDriver ui;
    Handle<GuildRaidSkillCutin> cutin;
};

TEST_F(GuildRaidCutinTest, APanelPlaysOnceItsPictureIsInAndStaysStillWithout)
{
    cutin->Play(2011, true, 12345, false);
    EXPECT_FALSE(cutin->IsDone());
    // The picture has to arrive before time is advanced, since the panel starts playing only then.
    // The 0.4 and 1.2 seconds that follow are enough to see it through.
    FinishLoading(*this);
    ui.Advance(0.4);
    EXPECT_TRUE(ui.Shows("Critical!"));
    EXPECT_TRUE(ui.Shows("12,345 PV"));
    EXPECT_FALSE(cutin->IsDone());
    ui.Screenshot(ScreensDirectory() / "GuildRaidSkillCutin.png");
    ui.Advance(1.2);
    EXPECT_TRUE(cutin->IsDone());

    // The same panel is used again: Play clears the finished state at once, and the critical label
    // of the former run must not linger.
    cutin->Play(2021, false, 200, false);
    EXPECT_FALSE(cutin->IsDone()) << "restarted";
    FinishLoading(*this);
    ui.Advance(0.4);
    EXPECT_FALSE(ui.Shows("Critical!"));
    ui.Advance(1.2);
    EXPECT_TRUE(cutin->IsDone());

    {
        // Both expectations stand before Play so that they catch the errors of the failing load,
        // and the block ends them with it.
        const ExpectedErrors missing("load failed: Avatars/Large/999999");
        const ExpectedErrors failed("texture load failed.");
        cutin->Play(999999, false, 300, false);
        FinishLoading(*this);
        // Two seconds are more than the 1.6 in which the earlier runs finished, so the panel is
        // not merely still playing.
        ui.Advance(2);
    }
    EXPECT_FALSE(cutin->IsDone()) << "a panel without its picture never plays";
}

} // namespace
} // namespace Orvel::Guild
