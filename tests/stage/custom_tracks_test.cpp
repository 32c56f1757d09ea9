/*
 * Plays small timelines written as markup and checks what the fade, skip and dolly clips do to the
 * objects they name. Most checks seek the director to chosen times and read the target straight
 * afterwards; the skip test lets it play, since a skip acts on the running section. The seeks of a
 * test build on each other, because a clip's entry and exit depend on where the director stood
 * before.
 */
#include "engine/timeline/control_track.h"
#include "engine/ui/graphics/canvas.h"
#include "stage/camera/camera_rig.h"
#include "tests/support/timeline_test.h"

namespace Orvel {
namespace {

using testing::ElementsAre;

using CustomTracksTest = TimelineTest;

// Gathers the calls in one string, so that a single comparison checks their order, their number
// and their times.
class TimeRecorder final : public Component, public ITimeControl {
public:
    void OnControlTimeStart() override { calls += "start "; }
    void SetTime(double seconds) override { calls += fmt::format("{:.2f} ", seconds); }
    void OnControlTimeStop() override { calls += "stop "; }

    std::string calls;
};

TEST_F(CustomTracksTest, AFadeBlendsItsClipsAndGivesTheGroupBackOutsideThem)
{
    const auto director = Stage("", R"(
      <timeline duration="4">
        <fade target="panel" from="0" to="2" blendOut="1" alpha="0"/>
        <fade target="panel" from="1" to="3" blendIn="1" alpha="1"/>
      </timeline>
      <Node id="panel" script="CanvasGroup" alpha="0.6"/>)");
    const Handle<CanvasGroup> group = Node("panel")->GetComponent<CanvasGroup>();
    // At 1.5 the clips overlap half way, so the alpha is 0.5 * 0 + 0.5 * 1 = 0.5. At 3.5 no clip
    // holds the group and its own 0.6 returns.
    const std::tuple<double, float> cases[] = {{0.5, 0}, {1.5, 0.5f}, {2.5, 1}, {3.5, 0.6f}};
    for (const auto& [time, alpha] : cases) {
        Seek(director, time);
        EXPECT_NEAR(group->Alpha(), alpha, 1e-4) << time;
    }

    // The director stands at 3.5, outside the clips, so this value counts as the group's own and
    // is what the next exit must restore.
    group->SetAlpha(0.2f);
    Seek(director, 1.5);
    EXPECT_NEAR(group->Alpha(), 0.5f * 0 + 0.5f * 1, 1e-4);
    Seek(director, 3.5);
    EXPECT_NEAR(group->Alpha(), 0.2f, 1e-4) << "what somebody else set is the group's own now";
}

TEST_F(CustomTracksTest, ASkipJumpsToTheEndOfTheSectionThatItCameIn)
{
    const auto director = Stage("", R"(
      <timeline duration="4">
        <skip from="0" to="1"/><skip from="1" to="2"/><skip from="2" to="3"/>
        <cue at="1.9" id="late in the second"/><cue at="2.1" id="early in the third"/>
      </timeline>)");
    Broker::Publish(SkipTimelineMessage()); // Nobody listens before the first section has played.
    director->Play();
    // At 1.2 the second section is running, so the skip lands on 2. Had the second message counted
    // as well, the director would be at 3.
    Advance(1.2);
    Broker::Publish(SkipTimelineMessage());
    Broker::Publish(SkipTimelineMessage());
    Step();
    EXPECT_NEAR(director->Time(), 2, 0.02) << "two skips in one frame are one jump";
    Advance(0.2);
    // The jump passes over the cue at 1.9 without firing it, while the one at 2.1 is reached by
    // normal play.
    EXPECT_THAT(cues, ElementsAre("early in the third"));
}

TEST_F(CustomTracksTest, ADollyClipRunsItsCamerasClock)
{
    const auto director = Stage("", R"(
      <timeline duration="2"><dolly from="0.5" to="1.5" virtualCamera="crane"/><dolly from="1.5" to="2"/></timeline>
      <Object id="crane"/>)");
    const auto recorder = Node("crane")->GetObject()->AddComponent<TimeRecorder>();
    const auto dolly = Node("crane")->GetObject()->AddComponent<CameraRigTrackedDolly>();
    // Starting before the clip makes the next seek an entry. The clip begins at 0.5, so 0.75 is
    // 0.25 on the camera's clock, and also 0.25 of the path since the clip lasts one second.
    Seek(director, 0.25);
    Seek(director, 0.75);
    EXPECT_FLOAT_EQ(dolly->pathPosition, 0.25f);
    Seek(director, 1.25);
    Seek(director, 1.75);
    EXPECT_EQ(recorder->calls, "start 0.25 0.75 stop ") << "a clip without a camera does nothing";
}

} // namespace
} // namespace Orvel
