// Tracks that work on the scene around the members: screen fades, fog, the music's clock and the beat.

#include "stage/timeline/scene_tracks.h"
#include "base/containers/collections.h"
#include "base/numbers/numeric.h"
#include "core/objects/component_locator.h"
#include "engine/render/render_settings.h"
#include "engine/timeline/behaviours.h"
#include "engine/timeline/control_track.h"
#include "engine/ui/graphics/canvas.h"
#include "sound/sound_manager.h"
#include "stage/camera/camera_rig.h"

namespace Orvel {
namespace {

/// The alpha that a canvas group takes while the clip plays.
class CanvasGroupFaderClip final : public Clip {
public:
    float alpha = 1;
    FIELDS(alpha)

    Ref<ClipBehaviour> CreateBehaviour(TimelineDirector&) override;
};

class CanvasGroupFaderBehaviour final : public ClipBehaviour {
public:
    explicit CanvasGroupFaderBehaviour(float alpha) : alpha(alpha) {}

    float alpha;
};

Ref<ClipBehaviour> CanvasGroupFaderClip::CreateBehaviour(TimelineDirector&)
{
    return New<CanvasGroupFaderBehaviour>(alpha);
}

/// Blends the clips' alphas by weight, over the alpha that the group had of its own.
class CanvasGroupFaderMixerBehaviour final : public MixerOf<CanvasGroupFaderBehaviour> {
public:
    void OnFrame() override
    {
        trackBinding = Bound<CanvasGroup>();
        if (!trackBinding)
            return;
        // Somebody else has set it since, and that is where it returns to outside the clips.
        if (!Approximately(trackBinding->Alpha(), assignedAlpha))
            defaultAlpha = trackBinding->Alpha();
        float totalWeight = 0;
        float alpha = 0;
        ForEachInput([&](const CanvasGroupFaderBehaviour& input) {
            totalWeight += input.Weight();
            alpha += input.Weight() * input.alpha;
        });
        assignedAlpha = alpha + (1 - totalWeight) * defaultAlpha;
        trackBinding->SetAlpha(assignedAlpha);
    }

private:
    float defaultAlpha = 0;
    float assignedAlpha = 0;
    Handle<CanvasGroup> trackBinding;
};

using CanvasGroupFaderTrack = TrackOf<CanvasGroupFaderMixerBehaviour, BindingType::Other>;

class BgmSyncClip final : public Clip {};

/// Keeps a timeline that plays on the game's clock with the song on the first music channel, while its clips last.
class BgmSyncMixerBehaviour final : public TrackMixer {
public:
    explicit BgmSyncMixerBehaviour(double syncDiffTime) : syncDiffTime(syncDiffTime) {}

    void OnFrame() override
    {
        const auto soundManager = ComponentLocator::GetOrNull<SoundManager>();
        if (!soundManager || !soundManager->IsBGMPlaying() || !Any(Inputs(), &ClipBehaviour::IsActive))
            return;
        directorTime = Director().Time();
        bgmTime = static_cast<double>(soundManager->GetBGMSequencePositionTime()) / 1000;
        if (std::abs(directorTime - bgmTime) > syncDiffTime)
            Director().SetTime(bgmTime);
    }

private:
    double directorTime = 0;
    double bgmTime = 0;
    /// How far the two may drift apart before the timeline is moved.
    double syncDiffTime;
};

class BgmSyncTrack final : public Track {
public:
    double syncDiffTime = 0.05;
    FIELDS(syncDiffTime)

    Ref<TrackMixer> CreateMixer(TimelineDirector&) override { return New<BgmSyncMixerBehaviour>(syncDiffTime); }
};

NAMED_ENUM(FogClipState, Begin, End);

/// The scene's fog while the clip lasts, and what it was before.
class FogClip final : public Clip {
public:
    Color fogColor = Color::Gray();
    float startDistance = 0;
    float endDistance = 300;
    FIELDS(fogColor, startDistance, endDistance)

    Ref<ClipBehaviour> CreateBehaviour(TimelineDirector&) override;

    /// The track's, given when the graph is built.
    Color originalFogColor = Color::Gray();
    float originalStartDistance = 0;
    float originalEndDistance = 300;
};

class FogBehaviour final : public ClipBehaviour {
public:
    explicit FogBehaviour(const FogClip& clip) : clip(clip) {}

    void Change()
    {
        if (fogClipState != FogClipState::End)
            return;
        fogClipState = FogClipState::Begin;
        SetFog(clip.fogColor, clip.startDistance, clip.endDistance);
    }

    /// Gives the fog back, unless something else has changed its colour meanwhile.
    void Reset()
    {
        if (fogClipState == FogClipState::End)
            return;
        fogClipState = FogClipState::End;
        const Vector4 difference = ToVector(RenderSettings::CurrentFog().color) - ToVector(clip.fogColor);
        if (glm::dot(difference, difference) < 9.9999994e-11f)
            SetFog(clip.originalFogColor, clip.originalStartDistance, clip.originalEndDistance);
    }

    static void SetFog(Color color, float start, float end)
    {
        RenderSettings::Fog& fog = RenderSettings::CurrentFog();
        fog.color = color;
        fog.startDistance = start;
        fog.endDistance = end;
    }

private:
    static Vector4 ToVector(Color color) { return {color.r, color.g, color.b, color.a}; }

    const FogClip& clip;
    /// A new clip waits to have been left once before it changes the fog.
    FogClipState fogClipState = FogClipState::Begin;
};

Ref<ClipBehaviour> FogClip::CreateBehaviour(TimelineDirector&)
{
    return New<FogBehaviour>(*this);
}

class FogMixerBehaviour final : public MixerOf<FogBehaviour> {
public:
    void OnFrame() override
    {
        ForEachInput([](FogBehaviour& input) { input.IsActive() ? input.Change() : input.Reset(); });
    }
};

/// Sets the scene's fog to its own values when its graph is built, and its clips' while they last.
class FogTrack final : public Track {
public:
    Color fogColor = Color::Gray();
    float startDistance = 0;
    float endDistance = 300;
    FIELDS(fogColor, startDistance, endDistance)

    Ref<TrackMixer> CreateMixer(TimelineDirector&) override
    {
        for (const Ref<Clip>& clip : clips) {
            auto& fog = dynamic_cast<FogClip&>(*clip);
            fog.originalFogColor = fogColor;
            fog.originalStartDistance = startDistance;
            fog.originalEndDistance = endDistance;
        }
        FogBehaviour::SetFog(fogColor, startDistance, endDistance);
        return New<FogMixerBehaviour>();
    }
};

/// Runs a rig camera's own clock while the clip lasts: its time control follows the clip's time.
class TrackedDollyControlClip final : public Clip {
public:
    ObjectReference virtualCamera;
    FIELDS(virtualCamera)

    Ref<ClipBehaviour> CreateBehaviour(TimelineDirector& director) override;
};

class TrackedDollyControlBehaviour final : public ClipBehaviour {
public:
    explicit TrackedDollyControlBehaviour(Handle<SceneMember> camera)
    {
        const Handle<EngineObject> object = camera ? camera->GetObject() : nullptr;
        clipObject = object;
        iTimeControl = object ? object->GetComponent<ITimeControl>() : nullptr;
        trackedDolly = object ? object->GetComponent<CameraRigTrackedDolly>() : nullptr;
    }

    bool IsNull() const { return !clipObject || !iTimeControl; }

    void OnPlay() override
    {
        if (!IsNull())
            iTimeControl->OnControlTimeStart();
    }

    void OnFrame() override
    {
        if (trackedDolly)
            trackedDolly->pathPosition = Progress();
        if (!IsNull())
            iTimeControl->SetTime(Time());
    }

    void OnPause() override
    {
        if (!IsNull())
            iTimeControl->OnControlTimeStop();
    }

private:
    Handle<CameraRigTrackedDolly> trackedDolly;
    Handle<ITimeControl> iTimeControl;
    Handle<EngineObject> clipObject;
};

Ref<ClipBehaviour> TrackedDollyControlClip::CreateBehaviour(TimelineDirector& director)
{
    return New<TrackedDollyControlBehaviour>(director.Resolve(virtualCamera));
}

/// A beat of the song, for those who edit the timeline.
class BpmMarker final : public Clip {};
/// The beat on which the lead starts singing.
class LeadBpmMarker final : public Clip {};

} // namespace

REGISTER_CLIP("fade", CanvasGroupFaderClip, CanvasGroupFaderTrack);
REGISTER_CLIP("bgmSync", BgmSyncClip, BgmSyncTrack);
REGISTER_CLIP("fog", FogClip, FogTrack);
REGISTER_CLIP("dolly", TrackedDollyControlClip, TrackedDollyControlTrack);
REGISTER_CLIP("bpm", BpmMarker, Track);
REGISTER_CLIP("leadBpm", LeadBpmMarker, Track);

} // namespace Orvel
