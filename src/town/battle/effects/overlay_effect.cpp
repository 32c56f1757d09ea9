/*
 * Starts and cuts short a timeline, keeping one subscription that hides the component when the end
 * is reached.
 */
#include "town/battle/effects/overlay_effect.h"

#include "stage/timeline/timeline_player.h"

namespace Orvel::Battle {

void OverlayEffect::OnDisable()
{
    ending.Dispose();
    SetActive(false);
}

void OverlayEffect::Stop()
{
    ending.Dispose();
    playableDirector->Stop();
    SetActive(false);
}

void OverlayEffect::PlayTimeline()
{
    // Dropped first, so that an earlier play's ending cannot hide this one.
    ending.Dispose();
    SetActive(true);
    playableDirector->SetTime(0);
    playableDirector->Play();
    ending = ReachedAsObservable(playableDirector).Subscribe(this, [this] { SetActive(false); });
}

} // namespace Orvel::Battle
