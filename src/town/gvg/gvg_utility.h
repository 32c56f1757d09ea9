#pragma once

namespace Orvel::GvgUtility {

/// Asks the server about the guild, then shows it in the guild war's guild detail dialog.
void OnGuildDetail(int guildId);

} // namespace Orvel::GvgUtility
