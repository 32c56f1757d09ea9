#pragma once

namespace Orvel::Guild {

/// What the guild screens need to know of the rules.
struct Constants {
    /// Coins that founding a guild costs.
    static constexpr int NumberOfCoinRequiredToCreateGuild = 300;
    /// The player's rank from which a guild may be joined.
    static constexpr int RequiredRankForGuildJoin = 12;
};

/// The view names of the guild top's message boxes, by which their closing is recognised.
namespace DialogViews {
inline constexpr std::string_view GuildJoinDialogView = "GuildJoinDialogView";
inline constexpr std::string_view GuildAlreadyJoinedView = "GuildAlreadyJoinedView";
inline constexpr std::string_view GuildPurgedView = "GuildPurgedView";
} // namespace DialogViews

} // namespace Orvel::Guild
