#pragma once

#include "base/enum.h"

namespace Orvel {

/// The kind of an item. An item is always a kind and an id; the rules over that pair are in "item_rules.h".
NAMED_ENUM(ItemType, coin = 101, money = 102, paid_coin = 103, common_coin = 104, free_coin = 105, gem = 106,
           consumable_item = 111, memoria = 112, memoria_fragment = 113, equipment = 120, equipment_fragment = 121,
           jewel = 130, remake_point = 140, avatar_fragment = 150, legend_point = 160, profile_icon_frame = 170,
           emblem = 180, medal = 190, music = 200, vip_point = 210, movie = 220, voice = 230, still = 240,
           passport = 250, profile_icon = 260, mission_pass = 270, stage_up_pass = 280, stamp = 290,
           group_links_card_fragment = 300, profile_frame = 310, archive_photo = 320, sub_unit_memoria_fragment = 330);

} // namespace Orvel
