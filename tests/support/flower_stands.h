#pragma once

#include "tools/standin/api_server.h"

#include <fmt/format.h>

namespace Orvel {

/// Changes a guild's flower stands as all its members share them, taking them from the sample where no request has
/// yet.
inline void EditFlowerStands(StandIn::ApiServer& server, int guildId, const std::function<void(JsonValue&)>& edit)
{
    JsonValue sample;
    try {
        sample = server.Document(fmt::format("shared/guild/flower_stands/{}", guildId));
    } catch (const std::runtime_error&) {
        sample = JsonValue::Array{};
    }
    server.EditShared([&](JsonValue& shared) {
        JsonValue* part = &shared;
        for (const char* key : {"guilds", "stands"}) {
            part = &(*part)[key];
            if (!part->IsObject())
                *part = JsonValue::Object{};
        }
        JsonValue& stands = (*part)[std::to_string(guildId)];
        if (!stands.IsArray())
            stands = sample;
        edit(stands);
    });
}

} // namespace Orvel
