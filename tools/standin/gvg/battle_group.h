#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Orvel::StandIn {

/// A battle group of the guild war as the API's guilds make it: its id, and its guilds by id with their names.
struct BattleGroup {
    int id = 0;
    std::vector<std::pair<int, std::string>> guilds;
};

} // namespace Orvel::StandIn
