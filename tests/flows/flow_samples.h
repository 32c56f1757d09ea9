#pragma once

// What several flows know of the sample server: the paths whose requests they count, fail or answer otherwise, and the
// ids of the sample rows they look for. A name that two flows share is defined here once.

namespace Orvel {

inline constexpr const char* RegisterPath = "/ruz/register";
inline constexpr const char* TokenPath = "/ruz/access_token";
inline constexpr const char* WorldsPath = "/api/player/unsigned/world_list";
inline constexpr const char* SignInPath = "/api/player/signin";
inline constexpr const char* SignUpPath = "/api/player/signup";
inline constexpr const char* DeckEditPath = "/api/deck/edit";
inline constexpr const char* GachaListPath = "/api/gacha/list";
inline constexpr const char* BattleListPath = "/api/battle_list/";
inline constexpr const char* ProfileUpdatePath = "/api/player/profile/update";

/// A world of the sample server in which the sample player has no character.
inline constexpr int NewWorldId = 3;
/// The gold of a new account as she signs up, played or skipped her tutorial alike: the beginner's 10,300, which her
/// tutorial's live and rival paid, less the 150 of its strengthen. Her produce adds a live's gold from then on.
inline constexpr int64_t NewAccountGold = 10'150;
/// Akane, member 8, who has three archive photos in the sample.
inline constexpr int AkaneId = 8;

} // namespace Orvel
