/*
 * Moves a timeline director to the start of one dolly clip after another. OnWake finds the first
 * dolly track, queues its clips' start times in a random order and subscribes to
 * VCamChangeMessage; OnStart then shows the first of them, and each later message calls NextClip.
 * A failed check in OnWake logs an error and returns before the subscription, leaving isValid
 * false, so OnStart does nothing.
 */
#include "devtools/test_views/vcam_changer.h"

#include "base/guid.h"
#include "base/log.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "stage/timeline/scene_tracks.h"

#include <map>

namespace Orvel::Test::Demo {

void VCamChanger::OnWake()
{
    const std::string& name = GetObject()->Name();
    if (!playableDirector) {
        LogError("{}: no timeline director is attached", name);
        return;
    }
    const Ref<TimelineAsset>& asset = playableDirector->Asset();
    if (!asset) {
        LogError("{}: no timeline is attached", name);
        return;
    }
    Ref<Track> dollyTrack;
    for (const Ref<Track>& track : asset->OutputTracks()) {
        const Track& candidate = *track;
        // The exact dynamic type is compared, so a track of a derived type is passed over.
        if (typeid(candidate) == typeid(TrackedDollyControlTrack)) {
            dollyTrack = track;
            break;
        }
    }
    if (!dollyTrack) {
        LogError("{}: the timeline has no dolly track", name);
        return;
    }
    if (dollyTrack->clips.empty()) {
        LogError("{}: the dolly track has no clip", name);
        return;
    }
    // Keyed by fresh random identifiers, the clips come out of the map in an order drawn once.
    std::map<std::string, double> shuffled;
    for (const Ref<Clip>& clip : dollyTrack->clips)
        shuffled.emplace(NewGuid(), clip->start);
    for (const auto& [key, start] : shuffled)
        startTimes.push_back(start);
    Broker::Receive<VCamChangeMessage>().Subscribe(this, [this] { NextClip(); });
    isValid = true;
}

void VCamChanger::OnStart()
{
    if (isValid)
        NextClip();
}

void VCamChanger::NextClip()
{
    if (startTimes.empty())
        return;
    // The front time moves to the back: 0, 4, 9 plays 0 and leaves 4, 9, 0, so the queue never
    // runs dry.
    const double start = startTimes.front();
    startTimes.pop_front();
    startTimes.push_back(start);
    playableDirector->SetTime(start);
    if (!playableDirector->IsPlaying())
        playableDirector->Play();
}

REGISTER_COMPONENT(VCamChanger);

} // namespace Orvel::Test::Demo
