/*
 * Stages short timelines, listens on the avatars' broker and compares what was told, in order and
 * with the director's time. Each test first names the messages it wants with Hear, since a type
 * not asked for leaves no line, and only then stages and runs its timeline. The blink tests let
 * time run frame by frame, while the last one seeks to chosen moments.
 */
#include "stage/units/avatar/avatar_context.h"
#include "stage/units/avatar/avatar_messages.h"
#include "stage/units/body/look_at_messages.h"
#include "stage/units/face/facial_messages.h"
#include "tests/support/timeline_test.h"

namespace Orvel {
namespace {

using testing::ElementsAre;

/// Plays timelines and writes down what they tell the avatars, with the director's time.
class AvatarTracksTest : public TimelineTest {
public:
    template <class Message>
    void Hear(std::function<std::string(const Message&)> describe)
    {
        // The director is looked up when a message comes, not when the subscription is made, so
        // Hear can be called before there is one; a message that comes before then is stamped
        // 0.00.
        AvatarContext::Broker().Receive<Message>().Subscribe(this, [this, describe](const Message& message) {
            heard.push_back(fmt::format("{:.2f} {}", playing ? playing->Time() : 0.0, describe(message)));
        });
    }

    Handle<TimelineDirector> playing;
    std::vector<std::string> heard;
};

TEST_F(AvatarTracksTest, BlinksFollowEachOtherFromTheClipsStart)
{
    Hear<BlinkEyeMessage>([](const BlinkEyeMessage& message) {
        return fmt::format("{} at {} over {}", message.BlinkEyeState, message.Position, message.SmoothTime);
    });
    // The first blink closes at 1, takes 0.1 and stays shut for 0.05, so it opens at 1.15 and is
    // done at 1.25. The second counts its interval from there: it closes at 2.25 and opens at
    // 2.40.
    playing = Stage("", R"(
      <timeline duration="3">
        <blink from="0" to="3" positionIndex="2">
          <blinkInfo intervalEyeTime="1" closeEyeTime="0.1" keepClosedEyeTime="0.05" openEyeTime="0.1"/>
          <blinkInfo intervalEyeTime="1" closeEyeTime="0.1" keepClosedEyeTime="0.05" openEyeTime="0.2"/>
        </blink>
      </timeline>)");
    playing->Play();
    Advance(2.8);
    // Each change comes in the first frame past its time.
    EXPECT_THAT(heard, ElementsAre("1.00 Close at 2 over 0.1", "1.15 Open at 2 over 0.1", "2.25 Close at 2 over 0.1",
                                   "2.40 Open at 2 over 0.2"));
}

TEST_F(AvatarTracksTest, ABlinkUnderWayEndsAfterItsClip)
{
    Hear<BlinkEyeMessage>([](const BlinkEyeMessage& message) { return fmt::format("{}", message.BlinkEyeState); });
    // The eye closes at 0.4 and needs 0.2, so it opens at 0.6, after the clip's end at 0.5;
    // without that message it would stay shut. The closed time left out counts as none.
    playing = Stage("", R"(
      <timeline duration="2">
        <blink from="0" to="0.5"><blinkInfo intervalEyeTime="0.4" closeEyeTime="0.2" openEyeTime="0.2"/></blink>
      </timeline>)");
    playing->Play();
    Advance(1.5);
    EXPECT_THAT(heard, ElementsAre("0.40 Close", "0.62 Open"));
}

TEST_F(AvatarTracksTest, FaceHeadAndBodyClipsSpeakToTheirPosition)
{
    Hear<FacialActionMessage>([](const FacialActionMessage& message) {
        return fmt::format("face {} at {} over {} {}", message.FacialId, message.Position, message.SmoothTime,
                           message.IsLimitHighlight);
    });
    Hear<LookAtTargetMessage>([](const LookAtTargetMessage& message) {
        return fmt::format("look at {} {:.1f} {:.1f} {:.1f}", message.Position, message.HeadAimEffect,
                           message.EyeOffsetStrength, message.EyeHighlightValue);
    });
    Hear<LookAtTargetPauseMessage>(
        [](const LookAtTargetPauseMessage& message) { return fmt::format("look away {}", message.Position); });
    Hear<StartAnimationOffsetMessage>([](const StartAnimationOffsetMessage& message) {
        return fmt::format("offset {} {:.1f}", message.PositionIndex, message.OffsetPosition.x);
    });
    Hear<EndAnimationOffsetMessage>(
        [](const EndAnimationOffsetMessage& message) { return fmt::format("offset ends {}", message.PositionIndex); });
    Hear<EnableSpringBoneMessage>([](const EnableSpringBoneMessage& message) {
        return fmt::format("springs {} {} after {}", message.IsEnable, message.PositionIndex,
                           message.DelayResetSeconds);
    });
    playing = Stage("", R"(
      <timeline duration="1">
        <facial at="0.1" positionIndex="1" facialId="Smile" smoothTime="0.2" isLimitHighlight="true"/>
        <lookAt from="0.2" to="0.3" position="3" neckCurve="0: 0, 1: 1" eyeCurve="0: 1, 1: 1"/>
        <animationOffset from="0.5" to="0.55" positionIndex="4" startPosition="0 0 0" endPosition="3 0 0"/>
        <holdSpringBones from="0.7" to="0.8" positionIndex="5"/>
      </timeline>)");
    Seek(playing, 0.1);
    // Halfway through the clip, the neck's curve gives 0.5 while the eyes' stays at 1.
    Seek(playing, 0.25);
    // A seek past a clip's end must still tell that it ended, though no frame fell on the end
    // itself.
    Seek(playing, 0.4);
    // 0.03 into a clip of 0.05 is 0.6 of the way, and 0.6 of 3 is 1.8.
    Seek(playing, 0.53);
    Seek(playing, 0.6);
    Seek(playing, 0.75);
    // A second moment inside the same clip adds no line: the springs are switched off once, on
    // entering, and on again once it is left.
    Seek(playing, 0.76);
    Seek(playing, 0.9);
    EXPECT_THAT(heard, ElementsAre("0.10 face Smile at 1 over 0.2 true", "0.25 look at 3 0.5 1.0 0.5",
                                   "0.40 look away 3", "0.53 offset 4 1.8", "0.60 offset ends 4",
                                   "0.75 springs false 5 after 0.1", "0.90 springs true 5 after 1"));
}

} // namespace
} // namespace Orvel
