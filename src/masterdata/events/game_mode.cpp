/*
 * Ties game modes to the player rank bonuses that unlock them, and to their localized names.
 */
#include "masterdata/events/game_mode.h"

#include "masterdata/localization_text.h"
#include "masterdata/tables/player/player_ranks.h"

namespace Orvel {
namespace {

// The three pvp modes share one unlock, so they open together. A mode that falls to the default
// has no unlock, which IsLocked reads as open at any rank.
std::optional<PlayerRankBonusType> UnlockOf(GameMode mode)
{
    switch (mode) {
    case GameMode::pvp_attack:
    case GameMode::pvp_defense:
    case GameMode::pvp: return PlayerRankBonusType::unlock_pvp;
    case GameMode::lesson: return PlayerRankBonusType::unlock_lesson_stage;
    case GameMode::guild_raid: return PlayerRankBonusType::unlock_guild_raid;
    case GameMode::raid: return PlayerRankBonusType::unlock_raid;
    case GameMode::gvg: return PlayerRankBonusType::unlock_guild;
    default: return std::nullopt;
    }
}

} // namespace

bool IsPvp(GameMode mode)
{
    return mode == GameMode::pvp_attack || mode == GameMode::pvp_defense || mode == GameMode::pvp;
}

bool IsLocked(GameMode mode, int playerRank)
{
    const auto unlock = UnlockOf(mode);
    // The check for a value must come first, as it keeps an empty optional from being
    // dereferenced.
    return unlock && IsLocked(*unlock, playerRank);
}

std::string ToName(GameMode mode)
{
    return LocalizationText::Get(Format("game_mode_{0}", mode));
}

std::string ToLimitedBonusName(GameMode mode)
{
    return LocalizationText::Get(Format("TownLimitedBonusLayer-{0}", mode));
}

} // namespace Orvel
