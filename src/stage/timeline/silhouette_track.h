#pragma once

#include "engine/timeline/behaviours.h"
#include "stage/effects/silhouette_effect.h"

namespace Orvel {

/// One clip's settings for this play, which whoever hears the `SilhouetteEffectPlayMessage` may change.
class SilhouetteEffectBehaviour final : public ClipBehaviour {
public:
    /// Its amount is not used: that is how far the clip has played.
    SilhouetteEffectMaterialPropertyInfo settings;
};

class SilhouetteEffectMixerBehaviour final : public MixerOf<SilhouetteEffectBehaviour> {
public:
    void OnFrame() override;

private:
    bool isAnnounced = false;
    double lastTime = 0;
};

} // namespace Orvel
