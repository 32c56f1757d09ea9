// Tracks that work on the scene around the members: screen fades, the music's clock and the beat.

#include "base/collections.h"
#include "base/numeric.h"
#include "core/component_locator.h"
#include "engine/timeline/behaviours.h"
#include "engine/ui/graphics/canvas.h"
#include "media/sound/sound_manager.h"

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

/// A beat of the song, for those who edit the timeline.
class BpmMarker final : public Clip {};
/// The beat on which the lead starts singing.
class LeadBpmMarker final : public Clip {};

} // namespace

REGISTER_CLIP("fade", CanvasGroupFaderClip, CanvasGroupFaderTrack);
REGISTER_CLIP("bgmSync", BgmSyncClip, BgmSyncTrack);
REGISTER_CLIP("bpm", BpmMarker, Track);
REGISTER_CLIP("leadBpm", LeadBpmMarker, Track);

} // namespace Orvel
