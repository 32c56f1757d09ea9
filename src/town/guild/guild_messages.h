#pragma once

#include <string>

namespace Orvel::Guild {

// The messages among the guild's screens, all on the town's broker.

/// The ID search asks for a guild's information.
struct RequestGuildInformationMessage {
    int GuildId = 0;
};

/// A request found the player in a guild already. The texts are resolved.
struct GuildAlreadyJoinedMessage {
    std::string Title;
    std::string Message;
};

/// The information dialog let the player in at once.
struct GuildJoinFromInformationDialogMessage {};

/// The guild reached a new level: play its effect.
struct GuildRankUpMessage {};

} // namespace Orvel::Guild
