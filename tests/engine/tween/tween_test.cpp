/*
 * Checks tweens by letting engine time pass and comparing the value they drive and the notes their
 * callbacks leave. Most tests move one number, which starts at 10, along a straight line, so
 * expected values are plain fractions of the way. Further tests cover sequences, which play tweens
 * and callbacks in order, and what ends a tween early: Kill, the loss of its target or an error.
 */
#include "engine/tween/tween.h"
#include "tests/support/engine_test.h"
#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

using testing::ElementsAre;

constexpr float Close = 1e-3f;

class TweenTest : public EngineTest {
protected:
    // The start is read when the tween begins to play, not when it is made: in a sequence,
    // MoveTo(0) after MoveTo(20) runs from 20, though value is 10 when both are made.
    Tween MoveTo(float end, float seconds = 1)
    {
        return Tweens::To(
                   this, [this] { return value; }, [this](float next) { value = next; }, end, seconds)
            .SetEase(Ease::Linear);
    }

    std::function<void()> Note(std::string text)
    {
        // The text is captured by value, as the callback outlives this call.
        return [this, text] { notes.push_back(text); };
    }

    Routine AwaitMove()
    {
        // Resumes once the tween has ended, after a second of delay and a second of movement.
        co_await MoveTo(20).SetDelay(1);
        notes.push_back("arrived");
    }

    float value = 10;
    std::vector<std::string> notes;
};

TEST(EaseTest, CurvesHaveTheirShapesAndMeetTheirEnds)
{
    EXPECT_FLOAT_EQ(Eased(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Eased(Ease::InOutCubic, 0.25f), 0.0625f);
    // OutBack overshoots its end by a tenth here, near its peak; the next value is the low point
    // between the first two bounces.
    EXPECT_NEAR(Eased(Ease::OutBack, 0.58f), 1.1f, Close);
    EXPECT_NEAR(Eased(Ease::OutBounce, 1.5f / 2.75f), 0.75f, Close);
    // Sampled just inside the ends, where a jump would show even if 0 and 1 themselves were exact.
    for (const Ease ease : EnumValues<Ease>()) {
        EXPECT_NEAR(Eased(ease, 1e-5f), 0, 0.01) << ToString(ease);
        EXPECT_NEAR(Eased(ease, 1 - 1e-5f), 1, 0.01) << ToString(ease);
    }
}

TEST_F(TweenTest, SettingsDecideTheCourse)
{
    struct Case {
        // A Tween is a handle: settings made on this copy reach the tween that is playing.
        std::function<void(Tween)> setUp;
        /// At once, and after 0.25, 1.25 and 2.25 seconds.
        std::array<float, 4> values;
    };
    // Each row alters a move from 10 to 30 in one second. Relative makes the end 40, so a quarter
    // of the way is 17.5; From runs from 30 down to 10, or from 40 when relative as well. At 1.25
    // seconds Yoyo is on its way back at 25, while Incremental has started from 30 towards 50 and
    // is at 35.
    const Case cases[] = {
        {[](Tween) {}, {10, 15, 30, 30}},
        {[](Tween tween) { tween.SetDelay(1); }, {10, 10, 15, 30}},
        {[](Tween tween) { tween.SetRelative(); }, {10, 17.5, 40, 40}},
        {[](Tween tween) { tween.From(); }, {30, 25, 10, 10}},
        {[](Tween tween) { tween.From().SetRelative(); }, {40, 32.5, 10, 10}},
        {[](Tween tween) { tween.From(-10.0f); }, {-10, 0, 30, 30}},
        {[](Tween tween) { tween.SetLoops(Tween::Endless); }, {10, 15, 15, 15}},
        {[](Tween tween) { tween.SetLoops(2, LoopType::Yoyo); }, {10, 15, 25, 10}},
        {[](Tween tween) { tween.SetLoops(2, LoopType::Incremental); }, {10, 15, 35, 50}},
        {[](Tween) { Time::SetScale(0); }, {10, 10, 10, 10}},
        {[](Tween tween) {
             // The scale is global and the loop does not put it back, so a row added after these
             // must set its own.
             Time::SetScale(0);
             tween.SetTimeMode(TimeMode::Real);
         },
         {10, 15, 30, 30}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(&test - cases);
        value = 10;
        const Tween tween = MoveTo(30);
        test.setUp(tween);
        const double waits[] = {0, 0.25, 1, 1};
        for (size_t i = 0; i < test.values.size(); ++i) {
            Advance(waits[i]);
            EXPECT_NEAR(value, test.values[i], Close) << "sample " << i;
        }
        // Ends the endless row too, which would otherwise go on writing value during the next.
        tween.Kill();
    }
}

TEST_F(TweenTest, AKeptTweenPlaysBothWaysAndRestartsById)
{
    const Tween tween = MoveTo(20).SetAutoKill(false).SetId("in").OnComplete(Note("done")).OnRewind(Note("back"));
    tween.Complete();
    // Already complete, so "done" is not noted again.
    tween.Complete();
    EXPECT_EQ(value, 20);
    tween.PlayBackwards();
    Advance(0.5);
    tween.Pause();
    Advance(1);
    EXPECT_NEAR(value, 15, Close);
    // Play keeps the direction it was paused in, so value goes on down to 10.
    tween.Play();
    Advance(0.5);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(tween.IsPlaying());

    Tweens::WithId("in").at(0).Restart();
    Advance(1);
    tween.Rewind();
    EXPECT_EQ(value, 10);

    // Opened and closed within one frame, it must still report that it is closed.
    tween.PlayForward();
    tween.PlayBackwards();
    Step(2);
    EXPECT_THAT(notes, ElementsAre("done", "back", "done", "back", "back"));
}

TEST_F(TweenTest, AZeroLengthTweenCompletesAndAnEndlessOneCannot)
{
    // Without length, a tween still sets its end value and reports completion, and so does a
    // sequence with nothing in it.
    const Tween instant = MoveTo(20, 0).OnComplete(Note("instant"));
    Sequence(this).OnComplete(Note("empty"));
    Step();
    EXPECT_EQ(value, 20);
    EXPECT_FALSE(instant.IsActive());

    const Tween endless = MoveTo(30).SetLoops(Tween::Endless).OnComplete(Note("endless"));
    // There is no end to go to, so this leaves the tween playing and notes nothing.
    endless.Complete();
    EXPECT_TRUE(endless.IsPlaying());
    EXPECT_THAT(notes, ElementsAre("instant", "empty"));
}

TEST_F(TweenTest, ASequenceChainsJoinsLoopsAndRewinds)
{
    const auto target = EngineObject::Create("target")->GetTransform();
    const Sequence sequence(this);
    sequence.AppendCallback(Note("begin"))
        .Append(MoveTo(20).OnComplete(Note("first")))
        .AppendInterval(1)
        .Append(MoveTo(0))
        .Join(Tweens::Scale(this, target, Vector3(3), 0.5f))
        .AppendCallback(Note("end"))
        .SetLoops(2)
        .SetAutoKill(false);
    // A round lasts 1 + 1 + 1 seconds, as the joined scale runs inside the last move; two rounds
    // make 6.
    EXPECT_EQ(sequence.Duration(), 6);

    Advance(2.5);
    EXPECT_NEAR(value, 10, Close);
    EXPECT_EQ(target->LocalScale(), Vector3(3));
    // At 3.25 the second round is a quarter of the way from 10 to 20, and the scale is back at its
    // start.
    Advance(0.75);
    EXPECT_NEAR(value, 12.5, Close);
    EXPECT_EQ(target->LocalScale(), Vector3(1));
    // Completing still raises the callbacks of the part it skips; rewinding adds no note.
    sequence.Complete();
    EXPECT_EQ(value, 0);
    sequence.Rewind();
    EXPECT_EQ(value, 10);
    EXPECT_THAT(notes, ElementsAre("begin", "first", "end", "begin", "first", "end"));
}

TEST_F(TweenTest, CallbacksMayKillOrRestartTheirOwnTween)
{
    const Sequence killed(this);
    killed.AppendCallback([&] { killed.Kill(); }).AppendCallback(Note("unreached")).OnComplete(Note("unreached"));
    const Tween again = MoveTo(20);
    // The new callback replaces this one, otherwise the tween would restart without end. The
    // restart must also keep the tween from being killed as completed.
    again.OnComplete([&] {
        again.OnComplete(Note("second time"));
        again.Restart();
    });
    Advance(2);
    EXPECT_THAT(notes, ElementsAre("second time"));
    EXPECT_FALSE(again.IsActive());
}

TEST_F(TweenTest, ATweenDiesWithItsTargetOrItsFirstError)
{
    const ExpectedErrors errors("broken");
    const auto target = EngineObject::Create("target");
    const Tween orphan = Tweens::Move(this, target->GetTransform(), {1, 1, 1}, 1).OnComplete(Note("unreached"));
    Tweens::Value(this, 0, 1, 1, [](float) { throw std::runtime_error("broken"); });
    RunRoutine(this, AwaitMove());
    Destroy(target);
    Advance(2);
    EXPECT_FALSE(orphan.IsActive());
    // The setter would throw in every frame; a single error shows that its tween died at the
    // first.
    EXPECT_EQ(errors.Count(), 1u);
    EXPECT_THAT(notes, ElementsAre("arrived"));
}

TEST_F(TweenTest, WhatPlaysToAnEndSoonIsNamedAsEnding)
{
    const auto panel = EngineObject::Create("panel")->GetTransform();
    const auto box = EngineObject::Create("box")->GetTransform();
    box->SetParent(panel);
    Tweens::Scale(this, box, Vector3(2), 1);
    MoveTo(20).SetLoops(Tween::Endless);
    MoveTo(30, 20);
    MoveTo(40).Pause();
    const Sequence sequence(this);
    sequence.Append(MoveTo(50, 2)).AppendInterval(1).SetId("intro");
    // The endless and the paused tween have no end in sight, and the long one needs 20 seconds. A
    // tween is named by its target's path, a sequence here by its id.
    EXPECT_THAT(Tweens::EndingWithin(10), ElementsAre("panel.box", "intro"));
    EXPECT_THAT(Tweens::EndingWithin(2), ElementsAre("panel.box"));
    Advance(1);
    EXPECT_THAT(Tweens::EndingWithin(10), ElementsAre("intro"));
    Advance(2);
    EXPECT_THAT(Tweens::EndingWithin(10), testing::IsEmpty());
    // It has 17 seconds left, but its name gives the full length.
    EXPECT_THAT(Tweens::EndingWithin(30), ElementsAre("a tween of 20.00 s"));
}

TEST_F(TweenTest, RotationsTakeTheShortWayAndShakesComeToRest)
{
    const auto target = EngineObject::Create("target")->GetTransform();
    target->SetLocalEulerAngles({0, 0, -10});
    target->SetLocalPosition({1, 2, 3});
    Tweens::Rotate(this, target, {0, 0, 30}, 1).SetEase(Ease::Linear);
    Tweens::Shake(this, target, 1, 5, 10);
    Advance(0.5);
    // Halfway from -10 to 30. Going the long way from 350 down to 30 would give 190.
    EXPECT_NEAR(target->LocalEulerAngles().z, 10, Close);
    EXPECT_NE(target->LocalPosition(), Vector3(1, 2, 3));
    Advance(0.5);
    // Compared exactly: the shake must leave no remainder in the position.
    EXPECT_EQ(target->LocalPosition(), Vector3(1, 2, 3));
}

} // namespace
} // namespace Orvel
