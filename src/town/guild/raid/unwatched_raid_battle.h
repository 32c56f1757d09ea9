#pragma once

#include "base/ref.h"

namespace Orvel {

struct GuildRaidBattleResponse;

namespace Guild {

struct TownGuildRaidScoreProperties;

/// A raid battle that the server has fought and whose score the player has not seen, kept on the device: a client that
/// stops while the battle's cut-ins play would never show her what her members did and the boxes that they won, and
/// the next start shows her the score.
namespace UnwatchedRaidBattle {

/// Kept as the battle's show begins.
void Keep(const GuildRaidBattleResponse& battle);
/// Its score is on the screen.
void Forget();
/// The signed-in player's score, if one is kept. Taken once.
Ref<TownGuildRaidScoreProperties> Take();

} // namespace UnwatchedRaidBattle
} // namespace Guild
} // namespace Orvel
