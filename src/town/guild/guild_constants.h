#pragma once

namespace Orvel::Guild {

struct Constants {
    static constexpr int NumberOfCoinRequiredToCreateGuild = 300;
    static constexpr int RequiredRankForGuildJoin = 12;
};

} // namespace Orvel::Guild
