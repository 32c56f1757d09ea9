#pragma once

#include "base/ref.h"

#include <string_view>

namespace Orvel {

struct PvpExTopPlayer;

namespace PvpExUtility {

/// In the hours between the end of one day's term and the start of the next.
bool IsOutOfTerm();
/// That player's entry in the list of top players, or none.
Ref<PvpExTopPlayer> FindTopPlayer(std::string_view playerId, int worldId);

} // namespace PvpExUtility

} // namespace Orvel
