#pragma once

#include <optional>
#include <string>

/// Which world the player plays in. The choice is kept in the stored settings, one for each environment.
namespace Orvel::WorldSettings {

constexpr int NotSavedWorldId = -1;

/// The name of the player's character in the current world. Absent or empty when there is none.
inline std::optional<std::string> CurrentWorldWithPlayerName;

/// Empty, after an error, while there is no environment.
std::string WorldIdKey();

int CurrentWorldId();
/// Every later request names this world.
void SetCurrentWorldId(int worldId);
bool IsSavedWorldId();
void ClearSavedWordlId();

/// Has every later request name the stored world.
void SetCustomHeader();

} // namespace Orvel::WorldSettings
