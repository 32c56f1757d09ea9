#pragma once

namespace Orvel::StandIn {

/// A guild member's role, as the guild's pages give it: the guild's admin, who alone may run it, or a member without
/// rights (a sub-leader has none of her own either, and is the first to take the guild over from its leader).
constexpr int GuildAdminRole = 1;
constexpr int GuildSubAdminRole = 2;
constexpr int GuildMemberRole = 3;

} // namespace Orvel::StandIn
