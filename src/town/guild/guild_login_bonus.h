#pragma once

#include "masterdata/guild/guild_raid.h"
#include "masterdata/item_type.h"

namespace Orvel {

struct GuildGuildDailyBonus;
struct ItemEntity;

namespace Guild {

/// One item of the guild login bonus, as its cell shows it.
class GuildLoginBonusModel {
public:
    GuildLoginBonusModel(const ItemEntity& item, bool isBonus);

    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int64_t ItemQuantity = 0;
    /// Granted through the guild's flower stand.
    bool IsBonus = false;
    bool IsPlayBonusAnimation = false;
};

/// The flower stand's items first, as bonus, then the player's own, each in the server's order.
std::vector<Ref<GuildLoginBonusModel>> GuildLoginBonusModels(const GuildGuildDailyBonus& bonus);

/// Of the first reward of that kind to the guild; 0 when there is none.
int GuildRewardQuantity(const GuildGuildDailyBonus& bonus, GuildRewardType type);

} // namespace Guild
} // namespace Orvel
