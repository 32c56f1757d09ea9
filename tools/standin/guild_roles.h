#pragma once

namespace Orvel::StandIn {

/// A guild member's role, as the guild's pages give it: the guild's admin, or a member without rights.
constexpr int GuildAdminRole = 1;
constexpr int GuildMemberRole = 3;

} // namespace Orvel::StandIn
