/*
 * Feeds the settings of the active silhouette clips to the bound effect, with the clip's progress
 * as the amount. At the start of a play the mixer publishes itself before it reads any settings,
 * so that listeners can reach them first.
 */
#include "stage/timeline/silhouette_track.h"

#include "messages/timeline_messages.h"

namespace Orvel {
namespace {

class SilhouetteEffectClip final : public Clip {
public:
    float cutoff = 0;
    Color fromColor = Color::White();
    Color toColor = Color::White();
    float eulerAngles = 0;
    SilhouetteState silhouetteState = SilhouetteState::Enable;
    FIELDS(cutoff, fromColor, toColor, eulerAngles, silhouetteState)

    Ref<ClipBehaviour> CreateBehaviour(TimelineDirector&) override
    {
        // The behaviour gets a copy, so what is changed for one play leaves the clip's own values
        // alone.
        const auto behaviour = New<SilhouetteEffectBehaviour>();
        behaviour->settings = {.Cutoff = cutoff,
                               .FromColor = fromColor,
                               .ToColor = toColor,
                               .EulerAngles = eulerAngles,
                               .SilhouetteState = silhouetteState};
        return behaviour;
    }
};

using SilhouetteEffectTrack = TrackOf<SilhouetteEffectMixerBehaviour, BindingType::Other>;

} // namespace

REGISTER_CLIP("silhouette", SilhouetteEffectClip, SilhouetteEffectTrack);

void SilhouetteEffectMixerBehaviour::OnFrame()
{
    // A director that is sent back to its start plays again without a new graph.
    if (!std::exchange(isAnnounced, true) || (Time() == 0 && lastTime > 0))
        Broker::Publish(SilhouetteEffectPlayMessage{RefTo(this)});
    // Kept for the next frame's check: a jump from 5 to 0 publishes again, while resting at 0 does
    // not.
    lastTime = Time();

    const Handle<SilhouetteEffect> effect = Bound<SilhouetteEffect>();
    ForEachInput([&](const SilhouetteEffectBehaviour& input) {
        if (!effect || !input.IsActive())
            return;
        // Copied so that the amount never lands in the stored settings.
        SilhouetteEffectMaterialPropertyInfo info = input.settings;
        info.Amount = input.Progress();
        effect->UpdateMaterialProperty(info);
    });
}

} // namespace Orvel
