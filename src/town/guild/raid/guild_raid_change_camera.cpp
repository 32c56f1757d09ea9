/*
 * Follows display mode messages from waking on: each one picks a stage camera, switches the three
 * camera objects to match, sets the mute flag of the timeline's output tracks by the picked
 * camera's name and rebuilds the graph.
 */
#include "town/guild/raid/guild_raid_change_camera.h"

#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/timeline/timeline_director.h"

namespace Orvel::Guild {

void GuildRaidChangeCamera::OnWake()
{
    Broker::Receive<GuildRaidChangeCameraMessage>().Subscribe(
        this, [this](const GuildRaidChangeCameraMessage& message) { Change(message.Mode); });
}

void GuildRaidChangeCamera::Change(GuildRaidDisplayMode mode)
{
    Handle<EngineObject> active;
    switch (mode) {
    case GuildRaidDisplayMode::Top: active = topPatternCamera; break;
    case GuildRaidDisplayMode::Start: active = startPatternCamera; break;
    case GuildRaidDisplayMode::Battle: active = battlePatternCamera; break;
    // Leaves before anything is touched, so an unlisted mode keeps the current camera and mutes,
    // and `active` is assigned wherever it is read below.
    default: return;
    }
    for (const auto& camera : {topPatternCamera, startPatternCamera, battlePatternCamera})
        camera->SetActive(camera == active);

    // A track plays on only when it works on the camera in use, or on a part of it named after it.
    const std::string& cameraName = active->Name();
    for (const auto& track : rootDirector->Asset()->OutputTracks()) {
        bool isOfCamera = false;
        for (const auto& binding : rootDirector->BindingsOf(*track))
            isOfCamera = isOfCamera || (binding && binding->ObjectName().find(cameraName) != std::string::npos);
        // Written both ways, so a track muted for an earlier mode comes back when its camera does.
        // A track with no bindings is muted in all three modes.
        track->muted = !isOfCamera;
    }
    rootDirector->RebuildGraph();
}

REGISTER_COMPONENT(GuildRaidChangeCamera);

} // namespace Orvel::Guild
