#pragma once

#include "engine/scene/component.h"
#include "town/guild/raid/guild_raid_messages.h"

namespace Orvel {
class EngineObject;
class TimelineDirector;
} // namespace Orvel

namespace Orvel::Guild {

/// The raid stage's camera for each display mode: the other cameras are off, and so are the stage timeline's tracks
/// that work on them.
class GuildRaidChangeCamera final : public Component {
public:
    void OnWake() override;
    void Change(GuildRaidDisplayMode mode);

private:
    Handle<TimelineDirector> rootDirector;
    Handle<EngineObject> topPatternCamera;
    Handle<EngineObject> startPatternCamera;
    Handle<EngineObject> battlePatternCamera;
    FIELDS(rootDirector, topPatternCamera, startPatternCamera, battlePatternCamera)
};

} // namespace Orvel::Guild
