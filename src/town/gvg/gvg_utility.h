#pragma once

#include "view/properties.h"

#include <string>
#include <vector>

namespace Orvel::GvgUtility {

/// What a screen of one site gives back to the map when it closed because the site changed hands.
struct PopAutoCloseProperties : Properties {
    BAG_ENTRY(int, UpdateOwnerSiteId, "UpdateOwnerSiteIdKey")
};

/// The map sets them from its layout when it first opens; empty before.
inline std::string DefaultBgmName;
inline std::string DeclareWarBgmName;

/// The music of the war's phase, from `startTime` seconds. Between two phases the music that plays goes on.
void PlayBgm(float startTime);

/// The characters who may speak for the player: the roster's on the own battle group's map, else the player's sub
/// units' and the center's, once each.
std::vector<int> GetVoiceAllCharacterIds();

/// Asks the server about the guild, then shows it in the guild war's guild detail dialog.
void OnGuildDetail(int guildId);

} // namespace Orvel::GvgUtility
