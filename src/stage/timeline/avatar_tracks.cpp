// Tracks that drive the member at one stage position, through the avatars' own broker.

#include "base/numbers/numeric.h"
#include "engine/timeline/behaviours.h"
#include "engine/timeline/curve.h"
#include "messages/timeline_messages.h"
#include "stage/units/avatar/avatar_context.h"
#include "stage/units/avatar/avatar_messages.h"
#include "stage/units/body/look_at_messages.h"
#include "stage/units/face/facial_messages.h"

namespace Orvel {
namespace {

// The clips hold no reference to a member: each message carries a stage position instead, by which
// a listener can tell whether it is meant.
template <class Message>
void PublishToAvatar(const Message& message)
{
    AvatarContext::Broker().Publish(message);
}

/// One blink, in seconds.
struct BlinkInfo {
    /// Open before the blink.
    float intervalEyeTime = 0;
    // Sent with the Close message, as openEyeTime is with the Open message; the other two times
    // only space the steps out.
    float closeEyeTime = 0;
    float keepClosedEyeTime = 0;
    float openEyeTime = 0;
    FIELDS(intervalEyeTime, closeEyeTime, keepClosedEyeTime, openEyeTime)

    float TotalTime() const { return intervalEyeTime + closeEyeTime + keepClosedEyeTime + openEyeTime; }
};

// Plays the clip's blinks in order as a small state machine. The current state is the step that
// waits for nextStateTime, and CanBlink tells whether a blink is loaded. Only the Close and Open
// steps publish; Interval and KeepClosed just set the next time to wait for. The mixer calls Step,
// since a blink may have to be finished after its clip is left.
class BlinkEyeBehaviour final : public ClipBehaviour {
public:
    /// When each step of a blink starts, from the clip's start.
    struct SeparateBlinkTime {
        double IntervalStartTime = 0;
        double CloseEyeStartTime = 0;
        double KeepClosedEyeStartTime = 0;
        double OpenEyeStartTime = 0;
    };

    /// The blinks follow each other without gaps, from the clip's start.
    void Setup(std::span<const BlinkInfo> blinks, int32_t position)
    {
        positionIndex = position;
        blinkInfo.assign(blinks.begin(), blinks.end());
        separateBlinkInfo.clear();
        double time = 0;
        // Each blink begins where the one before ends. With 2 s of interval, 0.1 s to close, 0.2 s
        // closed and 0.1 s to open, the first starts at 0, closes at 2, is held from 2.1 and opens
        // at 2.3, and the second starts at 2.4.
        for (const BlinkInfo& blink : blinkInfo) {
            SeparateBlinkTime& starts = separateBlinkInfo.emplace_back();
            starts.IntervalStartTime = time;
            starts.CloseEyeStartTime = time + blink.intervalEyeTime;
            starts.KeepClosedEyeStartTime = starts.CloseEyeStartTime + blink.closeEyeTime;
            starts.OpenEyeStartTime = starts.KeepClosedEyeStartTime + blink.keepClosedEyeTime;
            time = starts.OpenEyeStartTime + blink.openEyeTime;
        }
    }

    void OnEnter() override
    {
        // Entering again starts over from the first blink and drops one that was under way; the
        // tables from Setup stay.
        blinkCount = 0;
        nextStateTime = 0;
        CanBlink = false;
    }

    /// Makes at most one step of a blink, and only once the clip's time is past it.
    void Step()
    {
        // Recorded even when no step is made, since the mixer compares it with its own time before
        // it steps a clip that was left.
        CurrentTime = Time();
        // Loads the first blink after OnEnter, and the next one once the last has opened. When the
        // list is empty or used up, CanBlink stays false and the call ends at the return below.
        if (!CanBlink && blinkCount < static_cast<int32_t>(blinkInfo.size())) {
            currentBlinkInfo = blinkInfo[blinkCount];
            currentStarts = separateBlinkInfo[blinkCount];
            currentState = BlinkEyeState::Interval;
            nextStateTime = currentStarts.IntervalStartTime;
            CanBlink = true;
            ++blinkCount;
        }
        // The time has to be strictly past the start, so a blink loaded at time 0 waits for a
        // later frame although its interval starts at 0.
        if (!CanBlink || CurrentTime <= nextStateTime)
            return;
        // One state is handled per call, so a blink takes at least four calls. After a long frame
        // that passes the whole blink, Close and Open still go out in order, from separate calls.
        switch (currentState) {
        case BlinkEyeState::Interval:
            currentState = BlinkEyeState::Close;
            nextStateTime = currentStarts.CloseEyeStartTime;
            break;
        case BlinkEyeState::Close:
            blinkEyeMessage.Setup(BlinkEyeState::Close, positionIndex, currentBlinkInfo.closeEyeTime);
            PublishToAvatar(blinkEyeMessage);
            currentState = BlinkEyeState::KeepClosed;
            nextStateTime = currentStarts.KeepClosedEyeStartTime;
            break;
        case BlinkEyeState::KeepClosed:
            currentState = BlinkEyeState::Open;
            nextStateTime = currentStarts.OpenEyeStartTime;
            break;
        case BlinkEyeState::Open:
            blinkEyeMessage.Setup(BlinkEyeState::Open, positionIndex, currentBlinkInfo.openEyeTime);
            PublishToAvatar(blinkEyeMessage);
            // Lets the next call load another blink. For a clip that was left it ends the stepping
            // instead, so no further blink begins there.
            CanBlink = false;
            break;
        }
    }

    /// The clip's time at the last step.
    double CurrentTime = 0;
    /// A blink is under way, and goes on being stepped after the clip has been left.
    bool CanBlink = false;

private:
    int32_t positionIndex = 0;
    BlinkEyeMessage blinkEyeMessage;
    BlinkEyeState currentState = BlinkEyeState::Interval;
    BlinkInfo currentBlinkInfo;
    SeparateBlinkTime currentStarts;
    double nextStateTime = 0;
    std::vector<BlinkInfo> blinkInfo;
    // Same length and order as blinkInfo, so one index serves both.
    std::vector<SeparateBlinkTime> separateBlinkInfo;
    // Index of the blink to load next, so already one past the blink under way.
    int32_t blinkCount = 0;
};

/// Blinks of the member at a stage position.
class BlinkEyeClip final : public Clip {
public:
    int32_t positionIndex = 0;
    std::vector<BlinkInfo> blinkInfo;
    FIELDS(positionIndex, blinkInfo)

    Ref<ClipBehaviour> CreateBehaviour(TimelineDirector&) override
    {
        const auto behaviour = New<BlinkEyeBehaviour>();
        behaviour->Setup(blinkInfo, positionIndex);
        return behaviour;
    }
};

class BlinkEyeMixerBehaviour final : public MixerOf<BlinkEyeBehaviour> {
public:
    void OnFrame() override
    {
        ForEachInput([this](BlinkEyeBehaviour& input) {
            // An input that is no longer active is stepped on until its Open step clears CanBlink;
            // otherwise a clip that ends between closing and opening would send a Close without
            // its Open. The time test holds such an input back while the mixer's time is before
            // the input's last step.
            if (input.IsActive() || (Time() >= input.CurrentTime && input.CanBlink))
                input.Step();
        });
    }
};

using BlinkEyeTrack = TrackOf<BlinkEyeMixerBehaviour>;

/// Moves the member at a stage position from one offset to another over the clip.
class AnimationOffsetClip final : public Clip {
public:
    Vector3 startPosition{0};
    Vector3 endPosition{0};
    int32_t positionIndex = 0;
    bool isDisableAnimationOffset = false;
    FIELDS(startPosition, endPosition, positionIndex, isDisableAnimationOffset)

    Ref<ClipBehaviour> CreateBehaviour(TimelineDirector&) override;
};

class AnimationOffsetBehaviour final : public ClipBehaviour {
public:
    explicit AnimationOffsetBehaviour(const AnimationOffsetClip& settings) : settings(settings) {}

    void OnPause() override { PublishToAvatar(EndAnimationOffsetMessage{settings.positionIndex}); }

    // A reference, not a copy, so the clip has to outlive the behaviour. The other behaviours here
    // that keep their settings rely on the same.
    const AnimationOffsetClip& settings;
};

// Defined below the behaviour, whose full type is needed here, while the behaviour in turn uses
// the clip's fields.
Ref<ClipBehaviour> AnimationOffsetClip::CreateBehaviour(TimelineDirector&)
{
    return New<AnimationOffsetBehaviour>(*this);
}

class AnimationOffsetMixerBehaviour final : public MixerOf<AnimationOffsetBehaviour> {
public:
    void OnFrame() override
    {
        ForEachInput([](const AnimationOffsetBehaviour& input) {
            if (!input.IsActive())
                return;
            const AnimationOffsetClip& clip = input.settings;
            // A straight line between the two: from (0, 0, 0) to (0, 0, 2), a progress of 0.25
            // gives (0, 0, 0.5). Clips for one position that are active together each publish
            // their own offset; nothing is blended here.
            const Vector3 offset = clip.startPosition + (clip.endPosition - clip.startPosition) * input.Progress();
            PublishToAvatar(StartAnimationOffsetMessage{clip.positionIndex, offset, clip.isDisableAnimationOffset});
        });
    }
};

using AnimationOffsetTrack = TrackOf<AnimationOffsetMixerBehaviour>;

/// Tints the face of the member at a stage position, from one colour to another along a curve.
class BlendColorClip final : public Clip {
public:
    int32_t position = 0;
    Curve curve;
    Color fromColor = Color::White();
    Color toColor = Color::White();
    Orvel::MaskChannel maskChannel = Orvel::MaskChannel::Red;
    FIELDS(position, curve, fromColor, toColor, maskChannel)

    Ref<ClipBehaviour> CreateBehaviour(TimelineDirector&) override;
};

class BlendColorBehaviour final : public ClipBehaviour {
public:
    explicit BlendColorBehaviour(const BlendColorClip& settings) : settings(settings) {}

    void OnFrame() override
    {
        // The curve bends the progress before the colours are mixed: a value of 0.25 gives a
        // quarter of the way from fromColor to toColor. Clamping holds a curve that overshoots,
        // say to 1.2, at toColor.
        const float t = Clamp01(settings.curve.Evaluate(Progress()));
        PublishToAvatar(
            BlendColorMessage{settings.position, Lerp(settings.fromColor, settings.toColor, t), settings.maskChannel});
    }

    /// The face goes back to where the clip started it.
    void OnPause() override
    {
        PublishToAvatar(BlendColorMessage{settings.position, settings.fromColor, settings.maskChannel});
    }

private:
    const BlendColorClip& settings;
};

Ref<ClipBehaviour> BlendColorClip::CreateBehaviour(TimelineDirector&)
{
    return New<BlendColorBehaviour>(*this);
}

/// Moves what the member at a stage position holds, once as the clip starts.
class ChangeHandAccessoryClip final : public Clip {
public:
    int32_t positionIndex = 0;
    Orvel::AccessoryHandType accessoryHandType = Orvel::AccessoryHandType::Left;
    Vector3 positionOffset{0};
    Vector3 rotationOffset{0};
    FIELDS(positionIndex, accessoryHandType, positionOffset, rotationOffset)

    Ref<ClipBehaviour> CreateBehaviour(TimelineDirector&) override;
};

class ChangeHandAccessoryBehaviour final : public ClipBehaviour {
public:
    explicit ChangeHandAccessoryBehaviour(const ChangeHandAccessoryClip& settings) : settings(settings) {}

    void OnEnter() override { isPublished = false; }

    void OnFrame() override
    {
        // The exchange sets the flag and returns its old value, so only the first frame after
        // OnEnter publishes. Nothing is sent at the clip's end, so the offsets are not taken back
        // here.
        if (std::exchange(isPublished, true))
            return;
        PublishToAvatar(ChangeHandAccessoryMessage{settings.positionIndex, settings.accessoryHandType,
                                                   settings.positionOffset, settings.rotationOffset});
    }

private:
    const ChangeHandAccessoryClip& settings;
    bool isPublished = false;
};

Ref<ClipBehaviour> ChangeHandAccessoryClip::CreateBehaviour(TimelineDirector&)
{
    return New<ChangeHandAccessoryBehaviour>(*this);
}

/// Holds the spring bones of the member at a stage position still while it lasts.
class DisableSpringBoneClip final : public Clip {
public:
    int32_t positionIndex = 0;
    FIELDS(positionIndex)

    Ref<ClipBehaviour> CreateBehaviour(TimelineDirector&) override;
};

class DisableSpringBoneBehaviour final : public ClipBehaviour {
public:
    /// How long the bones take to come back after the clip.
    static constexpr float EnableDelaySeconds = 1;

    explicit DisableSpringBoneBehaviour(int32_t positionIndex) : positionIndex(positionIndex) {}

    void OnPause() override
    {
        // Lets the mixer disable the bones again when the clip is played once more.
        isDisabled = false;
        PublishToAvatar(EnableSpringBoneMessage{true, positionIndex, EnableDelaySeconds});
    }

    int32_t positionIndex;
    bool isDisabled = false;
};

Ref<ClipBehaviour> DisableSpringBoneClip::CreateBehaviour(TimelineDirector&)
{
    return New<DisableSpringBoneBehaviour>(positionIndex);
}

class DisableSpringBoneMixerBehaviour final : public MixerOf<DisableSpringBoneBehaviour> {
public:
    void OnFrame() override
    {
        ForEachInput([](DisableSpringBoneBehaviour& input) {
            // The flag is set only for an active input, as the first test cuts the second short.
            // The bones are thus disabled by one message until OnPause clears the flag, not by one
            // per frame.
            if (!input.IsActive() || std::exchange(input.isDisabled, true))
                return;
            PublishToAvatar(EnableSpringBoneMessage{false, input.positionIndex, static_cast<float>(input.Duration())});
        });
    }
};

using DisableSpringBoneTrack = TrackOf<DisableSpringBoneMixerBehaviour>;

/// Gives the member at a stage position an expression as the clip starts.
class FacialActionClip final : public Clip {
public:
    std::string facialId;
    int32_t positionIndex = 0;
    float smoothTime = 0;
    bool isLimitHighlight = false;
    FIELDS(facialId, positionIndex, smoothTime, isLimitHighlight)

    Ref<ClipBehaviour> CreateBehaviour(TimelineDirector&) override;
};

// Publishes on entry and sends nothing when the clip ends, so the expression is not put back from
// here.
class FacialActionBehaviour final : public ClipBehaviour {
public:
    explicit FacialActionBehaviour(const FacialActionClip& settings) : settings(settings) {}

    void OnEnter() override
    {
        PublishToAvatar(FacialActionMessage{settings.facialId, settings.positionIndex, settings.smoothTime,
                                            settings.isLimitHighlight});
    }

private:
    const FacialActionClip& settings;
};

Ref<ClipBehaviour> FacialActionClip::CreateBehaviour(TimelineDirector&)
{
    return New<FacialActionBehaviour>(*this);
}

/// Turns the head and eyes of the member at a stage position towards a target, by the weights of its curves.
class LookAtTargetClip final : public Clip {
public:
    /// A clip without a highlight curve keeps the highlight here.
    static constexpr float EyeHighlightMinValue = 0.5f;

    LookAtTargetType targetType = LookAtTargetType::VirtualCamera;
    int32_t position = 0;
    Curve neckCurve;
    Curve eyeCurve;
    Curve eyeHighlightCurve;
    FIELDS(targetType, position, neckCurve, eyeCurve, eyeHighlightCurve)

    Ref<ClipBehaviour> CreateBehaviour(TimelineDirector&) override;
};

class LookAtTargetBehaviour final : public ClipBehaviour {
public:
    explicit LookAtTargetBehaviour(const LookAtTargetClip& settings) : settings(settings)
    {
        // An empty curve is replaced once, at construction, by a flat one that holds 0.5 from 0 to
        // 1, so OnFrame evaluates both kinds alike.
        if (settings.eyeHighlightCurve.Keys().empty()) {
            flatHighlight = Curve::Parse(fmt::format("0: {0}, 1: {0}", LookAtTargetClip::EyeHighlightMinValue));
        }
    }

    void OnFrame() override
    {
        // The curves are read over 0 to 1 whatever the clip's length: 1.5 s into a 6 s clip reads
        // them at 0.25. A clip without length reads them at 1, which avoids a division by zero.
        const double t = Duration() > 0 ? Time() / Duration() : 1;
        const Curve& highlight = flatHighlight ? *flatHighlight : settings.eyeHighlightCurve;
        PublishToAvatar(LookAtTargetMessage(settings.targetType, settings.position, settings.neckCurve.Evaluate(t),
                                            settings.eyeCurve.Evaluate(t), highlight.Evaluate(t)));
    }

    void OnPause() override { PublishToAvatar(LookAtTargetPauseMessage{settings.position}); }

private:
    const LookAtTargetClip& settings;
    std::optional<Curve> flatHighlight;
};

Ref<ClipBehaviour> LookAtTargetClip::CreateBehaviour(TimelineDirector&)
{
    return New<LookAtTargetBehaviour>(*this);
}

} // namespace

// Clips with a track of their own need its mixer to drive their inputs on each frame; the others
// publish from their own behaviours, so the plain Track is enough.
REGISTER_CLIP("blink", BlinkEyeClip, BlinkEyeTrack);
REGISTER_CLIP("animationOffset", AnimationOffsetClip, AnimationOffsetTrack);
REGISTER_CLIP("blendColor", BlendColorClip, Track);
REGISTER_CLIP("handAccessory", ChangeHandAccessoryClip, Track);
REGISTER_CLIP("holdSpringBones", DisableSpringBoneClip, DisableSpringBoneTrack);
REGISTER_CLIP("facial", FacialActionClip, Track);
REGISTER_CLIP("lookAt", LookAtTargetClip, Track);

} // namespace Orvel
