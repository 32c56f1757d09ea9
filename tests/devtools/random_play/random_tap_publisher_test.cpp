#include "base/numbers/random.h"
#include "devtools/random_play/random_tap_publisher.h"
#include "engine/ui/controls/button.h"
#include "tests/support/expected_errors.h"
#include "tests/support/ui_test.h"

#include <deque>

namespace Orvel::Development::Aging {
namespace {

/// Fingers whose draws the test chooses. A gesture takes five: x and y as fractions of the screen, the two uniforms of
/// a normal pair, and the angle as a fraction of a turn. Zeros for the pair give the median distance and duration.
class RandomTapPublisherTest : public UiTest {
public:
    RandomTapPublisherTest()
    {
        Random::SetSource([this] {
            if (draws.empty())
                return 0.999;
            const double next = draws.front();
            draws.pop_front();
            return next;
        });
        Show(R"(<Node>
                  <Shape id="left" script="Button" at="left" size="200"/>
                  <Shape id="right" script="Button" at="right" size="200"/>
                </Node>)");
        for (const char* id : {"left", "right"}) {
            ui.Find<Button>(id)->OnClick().Subscribe(this, [this, id] { clicks += std::string(id) + " "; });
        }
        publisher = canvas->GetObject()->AddComponent<RandomTapPublisher>();
        // Fingers stay where they press. Once the test's draws run out, they press the top right corner, where nothing
        // is.
        publisher->distanceMedian = 0;
    }
    ~RandomTapPublisherTest() override { Random::SetSource({}); }

    /// A gesture starting at that point of the screen, in pixels.
    void Gesture(Vector2 from, double angleTurns = 0)
    {
        draws.insert(draws.end(), {from.x / 1920, from.y / 1080, 0, 0, angleTurns});
    }
    /// A press where nothing is.
    void Miss() { Gesture({1400, 1000}); }

    std::deque<double> draws;
    std::string clicks;
    Handle<RandomTapPublisher> publisher;
};

TEST_F(RandomTapPublisherTest, TwoFingersPressReleaseAndCountClicksEachOnItsOwn)
{
    // Frame 1 presses with both; frames after the median 0.1 s release them.
    Gesture({100, 540});
    Gesture({1820, 540});
    publisher->Play();
    Step();
    const auto& taps = publisher->Taps();
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0].PointerEvent.pointerId, 100);
    EXPECT_EQ(taps[1].PointerEvent.pointerId, 101);
    EXPECT_EQ(taps[0].PointerEvent.rawPressObject, ui.Find("left"));
    EXPECT_EQ(taps[1].PointerEvent.rawPressObject, ui.Find("right"));
    Advance(0.15);
    EXPECT_EQ(clicks, "left right ");

    // The first finger comes back on the same button soon enough to count a second click; the other goes elsewhere.
    Gesture({110, 550});
    Gesture({1820, 100});
    Step();
    EXPECT_EQ(taps[0].PointerEvent.clickCount, 2);
    EXPECT_EQ(taps[1].PointerEvent.clickCount, 1);
    Advance(0.5);
    Gesture({100, 540});
    Miss();
    Step();
    EXPECT_EQ(taps[0].PointerEvent.clickCount, 1) << "too late to count as a double click";
}

TEST_F(RandomTapPublisherTest, AFingerLiftedElsewhereClicksNothingAndAnUnhandledDragEndsTheGesture)
{
    // A long way to the right, beyond the screen: a drag that nothing on the button's path takes.
    publisher->distanceMedian = 1;
    Gesture({100, 540});
    Miss();
    publisher->Play();
    Step(3);
    const RandomTapPublisher::Tap& tap = publisher->Taps()[0];
    EXPECT_EQ(tap.timer, RandomTapPublisher::Idle) << "released as soon as the drag found no handler";
    EXPECT_FALSE(tap.PointerEvent.rawPressObject);
    EXPECT_EQ(clicks, "");
}

// A finger left down would hold its button pressed, and a pressed button blocks every tap of the player's own.
TEST_F(RandomTapPublisherTest, StoppedItLiftsTheFingersThatAreDownAndClicksNothing)
{
    publisher->durationLog10Sigma = 1;
    // Uniforms of 0.9 and 0 make the pair 0 and about 2.1: a press where it starts, of some 14 seconds.
    draws.insert(draws.end(), {100.0 / 1920, 540.0 / 1080, 0.9, 0, 0});
    Miss();
    publisher->Play();
    Step();
    const RandomTapPublisher::Tap& tap = publisher->Taps()[0];
    ASSERT_EQ(tap.PointerEvent.rawPressObject, ui.Find("left"));

    publisher->Stop();
    Step();
    EXPECT_EQ(tap.timer, RandomTapPublisher::Idle);
    EXPECT_FALSE(tap.PointerEvent.rawPressObject);
    EXPECT_EQ(clicks, "");
}

TEST_F(RandomTapPublisherTest, IgnoredObjectsLetTheFingersThrough)
{
    Show(R"(<Shape id="curtain" at="left" size="960 1080"/>)");
    Gesture({100, 540});
    Miss();
    publisher->Play();
    Advance(0.15);
    EXPECT_EQ(clicks, "") << "the curtain takes the tap";

    publisher->igonoreObjectNames = {"curtain"};
    Gesture({100, 540});
    Miss();
    Advance(0.15);
    EXPECT_EQ(clicks, "left ");
}

TEST_F(RandomTapPublisherTest, TheFifthErrorWhilePlayingStopsItAndWarningsNeverDo)
{
    const ExpectedErrors errors("an error");
    LogError("an error before playing");
    publisher->Play();
    for (int i = 0; i < 10; ++i)
        LogWarning("a warning");
    for (int i = 0; i < 4; ++i)
        LogError("an error");
    EXPECT_TRUE(publisher->IsPlaying());
    LogError("an error");
    EXPECT_FALSE(publisher->IsPlaying());

    publisher->Play();
    EXPECT_EQ(publisher->ErrorCount(), 0);
    EXPECT_TRUE(publisher->IsPlaying());
}

TEST_F(RandomTapPublisherTest, NormalSamplesComeInPairsFromOneDrawOfTwoUniforms)
{
    // u1 = 1 - 0.75 and u2 = 0.25: r = sqrt(-2 ln 0.25), all in the sine.
    draws = {0.75, 0.25};
    const float r = std::sqrt(-2 * std::log(0.25f));
    EXPECT_NEAR(publisher->NormalDistributionRandom(), r, 1e-5);
    EXPECT_NEAR(publisher->NormalDistributionRandom(), 0, 1e-5);
    EXPECT_TRUE(draws.empty());
    draws = {0, 0.5};
    EXPECT_NEAR(publisher->NormalDistributionRandom(), 0, 1e-5) << "a first draw of 0 is u1 = 1, never log 0";
}

} // namespace
} // namespace Orvel::Development::Aging
