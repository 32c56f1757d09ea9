/*
 * Builds small timelines from markup and checks what they do to nodes, cues and nested directors.
 * Stage makes the layout and returns its director; a test then either plays it and lets time pass
 * with Advance, or places it at a moment with Seek. Cues that are raised collect in the fixture's
 * list, so one comparison checks both their order and that none came twice. Times reached by
 * playing are mostly compared with a tolerance, those reached by seeking exactly.
 */
#include "tests/support/timeline_test.h"

#include "base/numbers/random.h"
#include "engine/layout/markup.h"
#include "engine/timeline/control_track.h"
#include "engine/timeline/curve.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/particles.h"

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr std::string_view TwoCues = R"(<timeline duration="1"><cue at="0" id="a"/><cue at="0.5" id="b"/></timeline>)";

TEST(CurveTest, HoldsAtItsEndsAndEasesTowardsEachKey)
{
    // An ease belongs to the key it leads to. At 2.5 InQuad has covered 0.5 squared of the way
    // from 20 to 120, which gives 45; Step holds 120 until the key at 4 is reached.
    const Curve curve = Curve::Parse("1: 10, 2: 20, 3: 120 InQuad, 4: 0 Step");
    for (const auto [time, value] : {std::pair{-1.0, 10}, {1.5, 15}, {2.5, 45}, {3.9, 120}, {4, 0}, {9, 0}})
        EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << time;
    // Components that the keys leave out are sampled as 1.
    EXPECT_EQ(Curve::Parse("0: 1 2, 1: 3 4").Sample(0.5), Vector4(2, 3, 1, 1));
}

TEST_F(TimelineTest, FaultsNameTheirPlaceWhenTheLayoutLoads)
{
    const std::pair<const char*, const char*> faults[] = {
        {R"(<wobble/>)", "no kind of clip <wobble>"},
        {R"(<show target="nobody"/>)", "no node has the id \"nobody\""},
        {R"(<animate alpha="0: 1"/>)", "needs target"},
        {R"(<animate target="box" sparkle="0: 1"/>)", "has no sparkle"},
        {R"(<animate target="box" alpha="0: faint"/>)", "must be numbers"},
        {R"(<animate target="box" alpha="1: 0, 0: 1"/>)", "comes after a later one"},
        {R"(<animate target="box" alpha="1"/>)", "is not a key"},
        {R"(<cue at="1" ib="x"/>)", "no attribute \"ib\""},
        {R"(<skip from="2" to="1"/>)", "end before it starts"},
        {R"(<loop from="1"/>)", "needs an end"},
        {R"(<call at="0" target="box" method="Explode"/>)", "no registered method"},
    };
    for (const auto& [clip, message] : faults) {
        // The fault must come out of Stage itself: no director is played or sought here.
        EXPECT_THAT([&] { Stage("", fmt::format(R"(<timeline>{}</timeline><Node id="box"/>)", clip)); },
                    ThrowsMessage<LayoutError>(HasSubstr(message)));
    }
}

TEST_F(TimelineTest, EachWrapModeEndsInItsOwnWay)
{
    // Mode, stops, time and cues after 2.25 seconds of a timeline one second long. The loop raises
    // a at 0, 1 and 2 and b at 0.5 and 1.5, hence five cues and a time of 0.25.
    const std::tuple<const char*, int, double, size_t> modes[] = {
        {"none", 1, 0, 2}, {"hold", 0, 1, 2}, {"loop", 0, 0.25, 5}};
    for (const auto& [mode, expectedStops, expectedTime, expectedCues] : modes) {
        SCOPED_TRACE(mode);
        cues.clear();
        const auto director = Stage(fmt::format(R"(wrapMode="{}")", mode), TwoCues);
        int stops = 0;
        director->OnStopped().Subscribe(this, [&] { ++stops; });
        director->Play();
        Advance(2.25);
        EXPECT_NEAR(director->Time(), expectedTime, 0.02);
        EXPECT_EQ(cues.size(), expectedCues);
        // Destroyed before the stops are counted, so that a stop raised by the destruction would
        // show.
        DestroyImmediate(director->GetObject());
        EXPECT_EQ(stops, expectedStops) << "being destroyed is not a stop";
    }
}

TEST_F(TimelineTest, AListenerPausesExactlyAtItsCueAndHearsItOnce)
{
    const auto director = Stage(R"(speed="7")", TwoCues);
    OnCue(director, "b").Subscribe(this, [&] { director->Pause(); });
    director->Play();
    Advance(1);
    // Compared exactly: the time must be the cue's own, not where a frame at speed 7 would have
    // carried it.
    EXPECT_EQ(director->Time(), 0.5);

    // Playing on from the cue's own time must not raise b again, or the listener would pause the
    // director once more.
    director->Play();
    Advance(1);
    EXPECT_THAT(cues, ElementsAre("a", "b"));
    EXPECT_FALSE(director->IsPlaying());
}

TEST_F(TimelineTest, AListenerMayRestartSwapOrDestroyTheDirector)
{
    // The second cue shares the time of the first, so it would be heard if the rest of that
    // moment's cues were still raised after the listener restarts the director or swaps its asset.
    const auto director = Stage("", R"(<timeline><cue at="0.1" id="a"/><cue at="0.1" id="never"/></timeline>)");
    const auto other = Stage("", TwoCues);
    OnCue("a").Subscribe(this, [&] {
        // The cue is already in the list when this runs, so a size of 1 means the first a.
        if (cues.size() == 1) {
            director->Stop();
            director->Play();
        } else {
            director->SetAsset(other->Asset());
        }
    });
    OnCue("b").Subscribe(this, [&] { DestroyImmediate(director->GetObject()); });
    director->Play();
    Advance(2);
    EXPECT_THAT(cues, ElementsAre("a", "a", "b"));
}

TEST_F(TimelineTest, EvaluatingWorksUnplayedBeforeZeroAndBackwards)
{
    const auto director = Stage("", R"(
      <timeline>
        <animate target="box" x="0: 0, 1: 100"/>
        <animate target="box" from="2" blendIn="1" x="0: 300, 2: 300"/>
        <show target="box" from="0" to="1"/><show target="box" from="2"/>
      </timeline>
      <Node id="box" at="center" size="10" x="5"/>)");
    const auto box = Node("box")->GetRectTransform();
    // The curves add to the node's own x of 5. At 2.5 the second clip is half blended in over the
    // 100 that the first still holds: 200, and 5 more. At 1.5 neither show clip covers the time,
    // and before zero the box is back at 5 and hidden.
    const std::tuple<double, float, bool> steps[] = {
        {4, 305, true}, {2.5, 205, true}, {1.5, 105, false}, {0.5, 55, true}, {-0.001, 5, false}};
    for (const auto& [time, x, isShown] : steps) {
        director->RebuildGraph();
        Seek(director, time);
        EXPECT_FLOAT_EQ(box->AnchoredPosition().x, x) << time;
        EXPECT_EQ(box->IsActiveSelf(), isShown) << time;
    }
}

// Records what a control clip tells the time controls of its target: starts and stops in order,
// and the latest time given. The time begins at -1 to tell never set from set to 0.
class TimeRecorder final : public Component, public ITimeControl {
public:
    void OnControlTimeStart() override { calls += "start "; }
    void SetTime(double seconds) override { time = seconds; }
    void OnControlTimeStop() override { calls += "stop "; }

    std::string calls;
    double time = -1;
};

TEST_F(TimelineTest, AControlClipRunsItsObjectsDirectorParticlesAndTimeControls)
{
    const auto director = Stage(R"(speed="4")", R"(
      <timeline duration="3"><control target="inner" from="1" to="2"/></timeline>
      <TimelineDirector id="inner" playOnAwake="true" active="false">
        <timeline><animate target="." alpha="0: 0, 1: 1"/><cue at="0" id="in"/><cue at="1" id="out"/></timeline>
        <ParticleEmitter id="sparks" playOnEnable="false"/>
      </TimelineDirector>)");
    const auto inner = Node("inner");
    const auto recorder = inner->AddComponent<TimeRecorder>();

    // One second at speed 4 passes the whole clip. The inner director must raise its first and
    // last cue once each, and its object must end inactive, as it began.
    director->Play();
    Advance(1);
    EXPECT_THAT(cues, ElementsAre("in", "out"));
    EXPECT_EQ(recorder->calls, "start stop ");
    EXPECT_FALSE(inner->IsActiveSelf());

    // Seeking backwards inside the clip: 1.25 is 0.25 after the clip's start, and that is the
    // inner time. The second that follows must not move it, as the outer director has ended and is
    // not playing.
    Seek(director, 1.75);
    Seek(director, 1.25);
    Advance(1);
    EXPECT_FLOAT_EQ(inner->GetComponent<CanvasGroup>()->Alpha(), 0.25f);
    EXPECT_EQ(recorder->time, 0.25);
    // The emitter does not play on enable, so it was the clip that started it.
    EXPECT_TRUE(Node("sparks")->GetComponent<ParticleEmitter>()->IsEmitting());
}

TEST_F(TimelineTest, AControlClipOfSeveralTargetsDrivesTheDirectorOfEach)
{
    const auto director = Stage("", R"(
      <timeline duration="2"><control target="first second" activate="false"/></timeline>
      <TimelineDirector id="first"><timeline><animate target="." alpha="0: 0, 2: 1"/></timeline></TimelineDirector>
      <TimelineDirector id="second"><timeline><animate target="." alpha="0: 1, 2: 0"/></timeline></TimelineDirector>)");
    director->Play();
    // A quarter of both curves, which run in opposite directions, so that one director driven
    // twice could not pass for two.
    Advance(0.5);
    EXPECT_NEAR(Node("first")->GetComponent<CanvasGroup>()->Alpha(), 0.25f, 0.02f);
    EXPECT_NEAR(Node("second")->GetComponent<CanvasGroup>()->Alpha(), 0.75f, 0.02f);
}

TEST_F(TimelineTest, ACopyOfALayoutAnimatesItsOwnNodes)
{
    const auto original =
        Stage("", R"(<timeline><animate target="box" scale="0: 1, 1: 3"/></timeline><Node id="box"/>)");
    const auto copy = Instantiate(original, canvas);
    // The target id must be found among the copy's own nodes: halfway from 1 to 3 its box is at 2,
    // while the original's stays at 1.
    Seek(copy, 0.5);
    EXPECT_EQ(copy->GetTransform()->Find("box")->LocalScale().x, 2);
    EXPECT_EQ(original->GetTransform()->Find("box")->LocalScale().x, 1);
}

TEST_F(TimelineTest, RandomPlayChoosesOneClipEachTimeRound)
{
    const auto director = Stage("", R"(
      <timeline>
        <random from="1" to="2"/><random from="2" to="3"/><random from="3" to="4"/>
        <cue at="1.5" id="1" isLoopReset="true"/><cue at="2.5" id="2" isLoopReset="true"/>
        <cue at="3.5" id="3" isLoopReset="true"/>
      </timeline>)");
    // With three clips, 0.9 falls in the last third, 0.1 in the first and 0.5 in the second. Four
    // draws in 7.9 seconds fit rounds of two: the second before the clips, then the clip drawn.
    Random::SetSource([draws = std::vector{0.9, 0.1, 0.1, 0.5}, next = 0]() mutable { return draws[next++ % 4]; });
    director->Play();
    Advance(7.9);
    // The source is shared by the whole program, so it is taken away before anything else can draw
    // from it.
    Random::SetSource({});
    EXPECT_THAT(cues, ElementsAre("3", "1", "1", "2"));
}

TEST_F(TimelineTest, AJumpGoesToTheFirstMarkerOfItsLabelAndPassesAnUnknownOne)
{
    const auto director = Stage("", R"(
      <timeline duration="3">
        <marker at="0.5" label="m"/><marker at="1" label="m"/><jump at="1.5" marker="nowhere"/><jump at="2" marker="m"/>
      </timeline>)");
    director->Play();
    Broker::Publish(TimeMachineExitMessage()); // The jump is not listening yet.
    Advance(2.25);
    // The jump at 2 goes back to the marker at 0.5, not the one at 1, and 0.25 seconds remain. Had
    // the early message counted, the time would be 2.25.
    EXPECT_NEAR(director->Time(), 0.75, 0.02);
    EXPECT_TRUE(director->IsRepeating());
    director->Stop();
    EXPECT_FALSE(director->IsRepeating());
}

TEST_F(TimelineTest, OnlyATrackThatTakesItBackMakesItRepeat)
{
    const auto director = Stage("", R"(
      <timeline duration="3"><marker at="2" label="end"/><jump at="0.5" marker="end"/></timeline>)");
    director->Play();
    Advance(1);
    // Half a second to the jump, then half a second on from the marker at 2.
    EXPECT_NEAR(director->Time(), 2.5, 0.02) << "it skipped ahead";
    EXPECT_FALSE(director->IsRepeating());
}

} // namespace
} // namespace Orvel
