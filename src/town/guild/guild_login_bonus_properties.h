#pragma once

#include "view/properties.h"

namespace Orvel {

struct GuildGuildDailyBonus;

namespace Guild {

/// The arguments of "TownGuildLoginBonus", and its result: the same object comes back when it closes.
class GuildLoginBonusProperties final : public Properties {
public:
    /// What the guild's information said was received today.
    Ref<GuildGuildDailyBonus> LoginBonus;
    /// The guild levelled up as well, and its effect follows.
    bool IsGuildRankUp = false;
};

} // namespace Guild
} // namespace Orvel
