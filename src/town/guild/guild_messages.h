#pragma once

#include <string>

namespace Orvel::Guild {

// The messages among the guild's screens, all on the town's broker.

/// The ID search asks for a guild's information.
struct RequestGuildInformationMessage {
    int GuildId = 0;
};

/// A gift cell asks to send the day's gift to that member.
struct RequestGiftSendMessage {
    std::string PlayerId;
    int WorldId = 0;
};

/// A gift cell asks to receive what a member sent.
struct RequestGiftReceiveMessage {
    int ReceiveGiftId = 0;
};

/// A request found the player in a guild already. The texts are resolved.
struct GuildAlreadyJoinedMessage {
    std::string Title;
    std::string Message;
};

/// The player has left the guild.
struct GuildLeaveResponseMessage {};

/// The player has founded a guild.
struct GuildCreateResponseMessage {};

/// The information dialog let the player in at once.
struct GuildJoinFromInformationDialogMessage {};

/// The guild reached a new level: play its effect.
struct GuildRankUpMessage {};

/// The rank-up effect has been closed.
struct HideGuildRankUpMessage {};

/// A join request was accepted or rejected.
struct UpdateJoinRequestListMessage {};

/// A member was removed, or a role changed.
struct UpdateGuildMembersMessage {};

} // namespace Orvel::Guild
