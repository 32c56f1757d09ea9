/*
 * Keeps the chosen world's id in the stored settings and tells the rest of the game about it with
 * WorldSetMessage.
 */
#include "core/settings/world_settings.h"

#include "base/log.h"
#include "core/settings/environment.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "engine/storage/stored_settings.h"
#include "messages/world_messages.h"

namespace Orvel {

std::string WorldSettings::WorldIdKey()
{
    if (Environment::Current.Initialized)
        return StoredSettingsKeys::WorldId();
    LogError("Read WorldId only once Orvel.AppConfigurations.Environment.Current.Initialized is true");
    return {};
}

int WorldSettings::CurrentWorldId()
{
    return StoredSettings::GetInt(WorldIdKey(), NotSavedWorldId);
}

void WorldSettings::SetCurrentWorldId(int worldId)
{
    // Stored before the message goes out, so that a receiver that reads CurrentWorldId gets the
    // new world.
    StoredSettings::SetInt(WorldIdKey(), worldId);
    Broker::Publish(WorldSetMessage{worldId, true});
}

bool WorldSettings::IsSavedWorldId()
{
    return CurrentWorldId() != NotSavedWorldId;
}

void WorldSettings::ClearSavedWordlId()
{
    StoredSettings::DeleteKey(WorldIdKey());
}

void WorldSettings::SetCustomHeader()
{
    // The message's flag is false here, as the stored world is only announced again, and true when
    // SetCurrentWorldId stores one.
    if (IsSavedWorldId())
        Broker::Publish(WorldSetMessage{CurrentWorldId(), false});
    else
        LogError("No world is set");
}

} // namespace Orvel
