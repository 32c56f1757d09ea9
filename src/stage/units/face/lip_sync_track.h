#pragma once

#include "engine/timeline/behaviours.h"
#include "stage/units/face/facial_messages.h"

namespace Orvel {

NAMED_ENUM(VowelType, A, I, U, E, O, N, ShoutA, ShoutO, ShoutI);

namespace VowelTypeExtensions {
/// The expression whose mouth says the vowel; empty for a value outside the table.
std::string_view ToFacialId(VowelType vowelType);
} // namespace VowelTypeExtensions

/// How one clip of the lip-sync track shapes a vowel: a partial close, the vowel, and a close to end.
struct LipSyncParameter {
    LipSyncParameter() = default;
    LipSyncParameter(VowelType vowelType, int32_t position, float vowelDuration, float firstCloseMouthRate,
                     float firstCloseMouthRateDuration);

    /// Both rates within 0 to 1.
    void NormalizeRate();

    int32_t Position() const { return position; }
    float VowelDuration() const { return vowelDuration; }
    float FirstCloseMouthRate() const { return firstCloseMouthRate; }
    float FirstCloseMouthRateDuration() const { return firstCloseMouthRateDuration; }
    float LastCloseMouthRate() const { return lastCloseMouthRate; }
    std::string_view FacialId() const { return VowelTypeExtensions::ToFacialId(vowelType); }

    VowelType vowelType = VowelType::A;
    int32_t position = 0;
    float vowelDuration = 0;
    float firstCloseMouthRate = 0;
    float firstCloseMouthRateDuration = 0;
    float lastCloseMouthRate = 0;
};

/// One vowel of a mouth track: `<lipSync from to vowelType position vowelDuration firstCloseMouthRate
/// firstCloseMouthRateDuration lastCloseMouthRate/>`.
class LipSyncClip final : public Clip {
public:
    void Setup(const LipSyncParameter& value);
    LipSyncParameter Parameter() const;

    std::vector<Ref<Clip>> Expand() override;
    Ref<ClipBehaviour> CreateBehaviour(TimelineDirector& director) override;

    VowelType vowelType = VowelType::A;
    int32_t position = 0;
    float vowelDuration = 0;
    float firstCloseMouthRate = 0;
    float firstCloseMouthRateDuration = 0;
    float lastCloseMouthRate = 0;
    FIELDS(vowelType, position, vowelDuration, firstCloseMouthRate, firstCloseMouthRateDuration, lastCloseMouthRate)
};

class LipSyncBehaviour final : public ClipBehaviour {
public:
    NESTED_ENUM(State, FirstCloseMouth, FacialAction, LastCloseMouth, End);

    explicit LipSyncBehaviour(LipSyncParameter parameter) : parameter(std::move(parameter)) {}

    /// Acts on the state whose time has come, at most one a step.
    void Step();
    State CurrentState() const { return state; }

    void OnPlay() override;

private:
    LipSyncParameter parameter;
    State state = State::FirstCloseMouth;
    /// Clip seconds.
    float nextStateTimer = 0;
};

class LipSyncMixerBehaviour final : public MixerOf<LipSyncBehaviour> {
public:
    void OnFrame() override;
};

class LipSyncTrack final : public TrackOf<LipSyncMixerBehaviour> {};

/// Plays a lip-sync timeline for one stage position, and when stopped closes the mouth and gives back the position's
/// last expression.
class ManualLipSync final : public Component {
public:
    void Setup(int32_t position, Handle<TimelineDirector> director);
    void Setup(int32_t position);
    void Play();
    void Stop();

    const FacialActionMessage& CurrentFacialActionMessage() const { return currentFacialActionMessage; }

private:
    OptionalHandle<TimelineDirector> lipSyncMotionDirector;
    int32_t positionIndex = 0;
    FIELDS(lipSyncMotionDirector, positionIndex)

    FacialActionMessage currentFacialActionMessage;
    Subscription facialActions;
};

} // namespace Orvel
