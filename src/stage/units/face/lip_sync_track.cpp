/*
 * Plays vowel clips on a timeline as timed mouth messages. A clip copies its fields into a
 * LipSyncParameter for its behaviour, a small state machine that publishes a first close, the
 * vowel's expression and a last close. OnPlay rewinds that machine and takes the first step; the
 * mixer takes the later ones on each frame. ManualLipSync works a level above: it starts and stops
 * a whole director, and remembers the latest expression message of its position so that Stop can
 * publish it again.
 */
#include "stage/units/face/lip_sync_track.h"

#include "base/numbers/numeric.h"
#include "stage/units/avatar/avatar_context.h"

namespace Orvel {

REGISTER_CLIP("lipSync", LipSyncClip, LipSyncTrack);
REGISTER_COMPONENT(ManualLipSync);

std::string_view VowelTypeExtensions::ToFacialId(VowelType vowelType)
{
    switch (vowelType) {
    case VowelType::A: return "LipSync_A";
    case VowelType::I: return "LipSync_I";
    case VowelType::U: return "LipSync_U";
    case VowelType::E: return "LipSync_E";
    case VowelType::O: return "LipSync_O";
    case VowelType::N: return "LipSync_N";
    case VowelType::ShoutA: return "LipSync_shoutA";
    case VowelType::ShoutO: return "LipSync_shoutO";
    case VowelType::ShoutI: return "LipSync_shoutI";
    }
    return "";
}

LipSyncParameter::LipSyncParameter(VowelType vowelType, int32_t position, float vowelDuration,
                                   float firstCloseMouthRate, float firstCloseMouthRateDuration)
    : vowelType(vowelType),
      position(position),
      vowelDuration(vowelDuration),
      firstCloseMouthRate(firstCloseMouthRate),
      firstCloseMouthRateDuration(firstCloseMouthRateDuration)
{
    // The last rate is not a constructor argument and is still 0 here; whoever sets it afterwards
    // has to normalise again, as LipSyncClip::Parameter does. Durations are not clamped.
    NormalizeRate();
}

void LipSyncParameter::NormalizeRate()
{
    firstCloseMouthRate = Clamp01(firstCloseMouthRate);
    lastCloseMouthRate = Clamp01(lastCloseMouthRate);
}

void LipSyncClip::Setup(const LipSyncParameter& value)
{
    vowelType = value.vowelType;
    position = value.position;
    vowelDuration = value.vowelDuration;
    firstCloseMouthRate = value.firstCloseMouthRate;
    firstCloseMouthRateDuration = value.firstCloseMouthRateDuration;
    lastCloseMouthRate = value.lastCloseMouthRate;
}

LipSyncParameter LipSyncClip::Parameter() const
{
    LipSyncParameter parameter(vowelType, position, vowelDuration, firstCloseMouthRate, firstCloseMouthRateDuration);
    parameter.lastCloseMouthRate = lastCloseMouthRate;
    parameter.NormalizeRate();
    return parameter;
}

std::vector<Ref<Clip>> LipSyncClip::Expand()
{
    // The clip's own fields are clamped in place, and the clip then stands for itself as the
    // single result.
    firstCloseMouthRate = Clamp01(firstCloseMouthRate);
    lastCloseMouthRate = Clamp01(lastCloseMouthRate);
    return {RefTo(this)};
}

Ref<ClipBehaviour> LipSyncClip::CreateBehaviour(TimelineDirector&)
{
    // The behaviour gets its own copy of the values, so later edits to the clip do not reach one
    // already created.
    return New<LipSyncBehaviour>(Parameter());
}

void LipSyncBehaviour::OnPlay()
{
    // Resetting both fields lets the same behaviour play again from the start; a timer of 0 makes
    // the first close due at once.
    state = State::FirstCloseMouth;
    nextStateTimer = 0;
    Step();
}

void LipSyncBehaviour::Step()
{
    // Due times count from the start of the clip, not from the previous state. With a first close
    // of 0.1 and a vowel of 0.3, the vowel is due at 0.1 and the last close at 0.4; in a clip of
    // 1.0 that close lasts the remaining 0.6. If time jumps past several due points, the states
    // still run in order, one on each call.
    if (Time() < nextStateTimer)
        return;
    MessageBroker& broker = AvatarContext::Broker();
    switch (state) {
    case State::FirstCloseMouth:
        broker.Publish(MouthCloseMessage{parameter.firstCloseMouthRate, parameter.position,
                                         parameter.firstCloseMouthRateDuration});
        state = State::FacialAction;
        nextStateTimer = parameter.firstCloseMouthRateDuration;
        break;
    case State::FacialAction:
        broker.Publish(
            LipSyncTrackMessage{std::string(parameter.FacialId()), parameter.position, parameter.vowelDuration});
        state = State::LastCloseMouth;
        nextStateTimer = parameter.firstCloseMouthRateDuration + parameter.vowelDuration;
        break;
    case State::LastCloseMouth:
        broker.Publish(MouthCloseMessage{parameter.lastCloseMouthRate, parameter.position,
                                         static_cast<float>(Duration()) - parameter.firstCloseMouthRateDuration -
                                             parameter.vowelDuration});
        state = State::End;
        break;
    case State::End: break;
    }
}

void LipSyncMixerBehaviour::OnFrame()
{
    ForEachInput([](LipSyncBehaviour& behaviour) {
        // An input without weight is not stepped and keeps its state, so a due message waits until
        // the weight returns.
        if (behaviour.Weight() != 0)
            behaviour.Step();
    });
}

void ManualLipSync::Setup(int32_t position, Handle<TimelineDirector> director)
{
    // The overload without a director leaves this handle as it is, so a director set earlier or
    // through the serialised field stays in use.
    lipSyncMotionDirector = director;
    Setup(position);
}

void ManualLipSync::Setup(int32_t position)
{
    positionIndex = position;
    // Dropping the old subscription first keeps a repeated Setup from listening twice. The filter
    // reads positionIndex when a message arrives, not when it subscribes.
    facialActions.Dispose();
    facialActions =
        AvatarContext::Broker()
            .Receive<FacialActionMessage>()
            .Where([this](const FacialActionMessage& message) { return message.Position == positionIndex; })
            .Subscribe(this, [this](const FacialActionMessage& message) { currentFacialActionMessage = message; });
}

void ManualLipSync::Play()
{
    if (!lipSyncMotionDirector)
        return;
    // Rewinding first makes each Play start from the beginning, even after a stop halfway.
    lipSyncMotionDirector->SetTime(0);
    lipSyncMotionDirector->Play();
}

void ManualLipSync::Stop()
{
    MessageBroker& broker = AvatarContext::Broker();
    // The mouth snaps to the current expression, and any mouth motion stops.
    broker.Publish(MouthCloseMessage{1.0f, positionIndex, 0.0f});
    if (lipSyncMotionDirector)
        lipSyncMotionDirector->Stop();
    // The remembered expression goes out last, after the mouth is closed and the director stopped.
    // It carries this position, so it also matches the component's own subscription.
    broker.Publish(FacialActionMessage{currentFacialActionMessage.FacialId, positionIndex, 0.1f,
                                       currentFacialActionMessage.IsLimitHighlight});
}

} // namespace Orvel
