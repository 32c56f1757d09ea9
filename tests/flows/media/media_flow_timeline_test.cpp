/*
 * Stages a screen whose timeline animates its nodes and raises cues, then advances time and
 * compares the nodes, the clock and the recorded cues with what the markup promises. Messages
 * steer it from outside: one releases the repeating section and one skips a section. The stretch
 * from 2 to 2.5 seconds repeats until it is released, so a test that means to reach the end
 * publishes the release.
 */
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/canvas.h"
#include "tests/support/timeline_test.h"

namespace Orvel {
namespace {

using testing::ElementsAre;

/// A result screen. Its cues lie closer together than a frame, and are written out of order.
constexpr std::string_view ResultScreen = R"(
  <timeline duration="4">
    <animate target="banner" alpha="0: 0, 0.4: 1" scale="0: 1.6, 0.5: 1 OutBack" y="0: 120, 0.5: 0 OutCubic"/>
    <animate target="star" from="0.5" stagger="0.2" scale="0: 0, 0.3: 1 OutBack" color="0: #fff, 0.3: #f7c438"/>
    <animate target="caption" text="0: Counting, 3: Stage clear!"/>
    <show target="nextButton" from="3"/>
    <skip from="0" to="1.5"/>
    <loop from="2" to="2.5"/>
    <cue at="0.502" id="Second"/>
    <group name="early"><cue at="0.501" id="First"/></group>
    <cue at="1.6" id="Counted"/>
    <cue at="2.2" id="Pulse" isLoopReset="true"/>
    <cue at="2.3" id="Once"/>
    <cue at="4" id="End"/>
  </timeline>
  <Shape color="$pink/0.25"/>
  <Panel id="banner" at="center" w="900">
    <Label id="caption" alignment="middle-center" fontSize="56"/>
    <Row gap="24" align="center"><Icon id="star" repeat="3" icon="star" size="160"/></Row>
  </Panel>
  <Button id="nextButton" at="bottom" y="120" text="Next"/>)";

class MediaFlowTimeline : public TimelineTest {
public:
    MediaFlowTimeline()
    {
        Broker::Receive<TimeMachineCountMessage>().Subscribe(
            this, [this](const TimeMachineCountMessage& message) { repeats = message.Count; });
    }

    int32_t repeats = 0;
};

TEST_F(MediaFlowTimeline, ALayoutsTimelineAnimatesItsScreen)
{
    const auto director = Stage(R"(wrapMode="hold" playOnAwake="true")", ResultScreen);
    // Released in advance, so that the clock does not stay in the loop and can reach 4.
    Broker::Publish(TimeMachineExitMessage());
    const auto banner = Node("banner")->GetRectTransform();
    EXPECT_LT(banner->GetComponent<CanvasGroup>()->Alpha(), 0.1f);
    EXPECT_GT(banner->AnchoredPosition().y, 100);
    EXPECT_TRUE(ui.Shows("Counting"));
    EXPECT_FALSE(ui.Shows("Next"));

    ui.Advance(0.8);
    SavePicture("TimelineMidway");
    const auto stars = Node("star")->Parent()->Children();
    // The stars start 0.2 apart from 0.5, and each grows for 0.3. At 0.8 the first is done, the
    // second is a third of the way in and the third waits until 0.9.
    EXPECT_EQ(stars[0]->LocalScale().x, 1);
    EXPECT_GT(stars[1]->LocalScale().x, 0);
    EXPECT_EQ(stars[2]->LocalScale().x, 0);

    ui.Advance(4);
    EXPECT_EQ(banner->AnchoredPosition().y, 0);
    EXPECT_TRUE(ui.Shows("Stage clear!"));
    ui.Tap("nextButton");
    // More than 4.8 seconds have passed, but hold keeps the clock at the end and the timeline
    // playing.
    EXPECT_EQ(director->Time(), 4);
    EXPECT_TRUE(director->IsPlaying());
}

TEST_F(MediaFlowTimeline, CuesComeOnceAndInOrderAtAnySpeedAndASectionRepeatsUntilReleased)
{
    for (const double speed : {1, 4}) {
        SCOPED_TRACE(speed);
        cues.clear();
        repeats = 0;
        const auto director = Stage(fmt::format(R"(speed="{}")", speed), ResultScreen);
        bool isDone = false;
        TimelinePlayer::PlayEffect(director, [&] { isDone = true; });

        ui.Advance(3.6 / speed);
        // 3.6 seconds of timeline wrap at 2.5, 3 and 3.5, three times, and end 0.1 into the
        // section. At speed 4 a step of a sixtieth covers 0.067, hence the tolerance.
        EXPECT_EQ(repeats, 3);
        EXPECT_NEAR(director->Time(), 2.1, 0.07);

        Broker::Publish(TimeMachineExitMessage());
        ui.Advance(2 / speed);
        EXPECT_TRUE(isDone);
        // Pulse is reset by the loop and comes in all four passes; Once comes in the first alone.
        // First precedes Second by its time, though the markup has them the other way round.
        EXPECT_THAT(cues, ElementsAre("First", "Second", "Counted", "Pulse", "Once", "Pulse", "Pulse", "Pulse", "End"));
    }
}

TEST_F(MediaFlowTimeline, SkippingWorksOnlyInsideItsSection)
{
    const auto director = Stage("", ResultScreen);
    director->Play();
    ui.Advance(0.1);
    Broker::Publish(SkipTimelineMessage());
    ui.Step();
    EXPECT_EQ(director->Time(), 1.5);
    EXPECT_EQ(Node("banner")->LocalScale().x, 1);

    Broker::Publish(SkipTimelineMessage());
    ui.Advance(0.2);
    EXPECT_NEAR(director->Time(), 1.7, 0.02);
    // First and Second lay in the stretch that was skipped and are not raised afterwards.
    EXPECT_THAT(cues, ElementsAre("Counted"));

    // Back inside the section: a remembered message would jump to 1.5 again.
    director->SetTime(0);
    ui.Advance(0.2);
    EXPECT_NEAR(director->Time(), 0.2, 0.02) << "a message from outside the section is forgotten";
}

} // namespace
} // namespace Orvel
