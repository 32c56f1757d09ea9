#pragma once

#include "tools/standin/master_rows.h"
#include "tools/standin/player.h"

#include <vector>

namespace Orvel::StandIn {

/// The game-mode groups whose memoria skills act in an event, as its memoria settings give them: the raid modes of
/// each setting group that names the event.
std::vector<int> EventModeGroups(const Player& player, int raidType, int raidId);

/// The game-mode groups whose memoria skills act in a game mode of everyday play ("stage", "boss", ...).
std::vector<int> ModeGroups(const Player& player, std::string_view gameMode);

/// The skills that a memoria that she holds has now in one of those groups: its mappings at its awakening, within
/// their dates. A memoria held only as pieces (level 0) has none.
std::vector<const MasterRow*> HeldMemoriaSkills(const Player& player, const JsonValue& held,
                                                const std::vector<int>& groups, std::string_view now);

/// The effects of a memoria skill, in the order of its tables.
std::vector<const MasterRow*> MemoriaSkillEffects(const Player& player, int skillId);

} // namespace Orvel::StandIn
