/*
 * Checks which frames PlayStageTimeline evaluates, when it hands the view to the stage, and which
 * director a dancer's motion goes to. The tests call OnUpdate themselves with a flag and a frame
 * count, so they choose the frames exactly. Evaluation is observed through the recorded messages:
 * a play sends its live screen message at its first evaluation and not again, so the size of
 * `liveScreens` counts the plays that got that far.
 */
#include "stage/stages/stage_animation_loader.h"

#include "core/objects/component_locator.h"
#include "engine/timeline/timeline_director.h"
#include "sound/sound_manager.h"
#include "stage/camera/virtual_camera_messages.h"
#include "stage/graphics/graphics_settings.h"
#include "stage/stages/stage_reference.h"
#include "tests/stage/stage_test.h"

namespace Orvel {
namespace {

class StageTimelineTest : public StageTest {
public:
    StageTimelineTest() { ComponentLocator::Create<SoundManager>(); }

    static Handle<TimelineDirector> Director(std::string_view name)
    {
        return EngineObject::Create(std::string(name))->AddComponent<TimelineDirector>();
    }

    static Handle<PlayStageTimeline> Player()
    {
        return Build(R"(<Object script="TimelineDirector PlayStageTimeline" timelineDirector="."/>)")
            ->GetComponent<PlayStageTimeline>();
    }

    // The layout serves only to parse the tracks. Its director stays behind in the scene, and the
    // asset is returned for other directors to play.
    static Ref<TimelineAsset> Motion(std::string_view tracks)
    {
        return Build(fmt::format(R"(<Object script="TimelineDirector"><timeline duration="2">{}</timeline></Object>)",
                                 tracks))
            ->GetComponent<TimelineDirector>()
            ->Asset();
    }

    std::vector<StageScreenRenderTextureMessage>& liveScreens = Record<StageScreenRenderTextureMessage>();
    std::vector<DefaultVirtualCameraMessage>& defaultCameras = Record<DefaultVirtualCameraMessage>();
};

TEST_F(StageTimelineTest, TheFirstUpdateRebuildsAndTheFirstEvaluationHandsTheViewToTheStage)
{
    const auto player = Player();
    player->Play(-1);
    // The first update after Play is spent on rebuilding, so nothing is sent yet. The second
    // evaluates and hands over the view, and the third must not do so again.
    player->OnUpdate(false, 0);
    EXPECT_TRUE(liveScreens.empty());
    player->OnUpdate(false, 1);
    player->OnUpdate(false, 2);
    EXPECT_EQ(liveScreens.size(), 1u);
    ASSERT_EQ(defaultCameras.size(), 1u);
    EXPECT_FALSE(defaultCameras[0].IsActive);
    EXPECT_EQ(player->TimelineDirector()->updateMode, DirectorUpdateMode::Manual);
}

TEST_F(StageTimelineTest, AtHalfIntervalTheEvenFramesAreEvaluatedAcrossTheWrapOfTheCount)
{
    // These settings are static and would carry over into other tests, so the end of this one puts
    // them back.
    GraphicsSettings::SetEvaluateTimelineHalfInterval(true);
    GraphicsSettings::SetRenderingInterval(RenderingInterval::Every);
    const auto player = Player();
    Broker::Publish(PlayTimelineMessage{3});
    EXPECT_EQ(PlayStageTimeline::BgmChannel(), 3);
    // 999998 is even, but as the first update it goes to the rebuild. 999999 is odd and is passed
    // over, so the first evaluation comes at 0, after the count has wrapped.
    player->OnUpdate(false, 999998);
    player->OnUpdate(false, 999999);
    EXPECT_TRUE(liveScreens.empty());
    player->OnUpdate(false, 0);
    EXPECT_EQ(liveScreens.size(), 1u);

    // With drawing at an interval, the frames that are not drawn are evaluated.
    Broker::Publish(PlayTimelineMessage{-1});
    // A channel of -1 leaves the last one, 3, in place.
    EXPECT_EQ(PlayStageTimeline::BgmChannel(), 3);
    GraphicsSettings::SetRenderingInterval(RenderingInterval::PerSecond);
    // `true` marks a frame that is drawn. Frame 0 is the rebuild, frame 2 is even but drawn and so
    // not evaluated, and frame 3 is evaluated although odd: here the drawing decides, not the
    // count.
    player->OnUpdate(true, 0);
    player->OnUpdate(true, 2);
    EXPECT_EQ(liveScreens.size(), 1u);
    player->OnUpdate(false, 3);
    EXPECT_EQ(liveScreens.size(), 2u);
    GraphicsSettings::SetEvaluateTimelineHalfInterval(false);
    GraphicsSettings::SetRenderingInterval(RenderingInterval::Every);
}

TEST_F(StageTimelineTest, EachDancerMotionGoesToTheDirectorOfItsPositionAndUnbindsTheLast)
{
    const auto stage = Build(R"(
        <Object script="StageTimelineDirectorReference">
          <Object id="avatarTimelineDirectors" script="TimelineDirector"/>
          <Object id="avatarTimelineDirectors" script="TimelineDirector"/>
        </Object>)");
    const auto first = EngineObject::Create("first");
    const auto second = EngineObject::Create("second");
    const Ref<TimelineAsset> motion =
        Motion(R"(<track name="DanceMotionTrack" target="."><show from="0" to="1"/></track>)");
    const auto bindTo = [](Handle<EngineObject> dancer) {
        return std::vector{BindInfo("DanceMotionTrack", dancer->GetTransform())};
    };

    Broker::Publish(StageAvatarTimelineDirectorSetMessage{1, motion, bindTo(first)});
    // Positions count from 0 in the order of the directors, so position 1 is the second child, and
    // the first must stay without an asset.
    const Handle<TimelineDirector> bound = stage->GetTransform()->Child(1)->GetComponent<TimelineDirector>();
    EXPECT_EQ(bound->Asset(), motion);
    const Ref<Track> track = motion->OutputTracks().front();
    EXPECT_EQ(bound->BindingsOf(*track).front(), Handle<SceneMember>(first));
    EXPECT_FALSE(stage->GetTransform()->Child(0)->GetComponent<TimelineDirector>()->Asset());

    // The same motion sent without bindings has to release `first`, or the director would keep
    // moving a dancer who has left the position.
    Broker::Publish(StageAvatarTimelineDirectorSetMessage{1, motion, {}});
    EXPECT_NE(bound->BindingsOf(*track).front(), Handle<SceneMember>(first));

    // A position that the stage has no director for is ignored.
    Broker::Publish(StageAvatarTimelineDirectorSetMessage{2, motion, bindTo(second)});
    // This stage names no costume directors, so even position 0 has nowhere to go. Coming through
    // both messages is the whole check.
    Broker::Publish(StageCostumeTimelineDirectorSetMessage{0, motion, bindTo(second)});
}

} // namespace
} // namespace Orvel
