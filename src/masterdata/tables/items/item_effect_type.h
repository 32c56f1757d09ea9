/*
 * Numbers the effects that a consumable item can have; items and inventory filter rows both carry
 * such a number, and the two are matched by it. The values are written out because they have gaps:
 * `select_box` is 16 but `lottery_box` is 18.
 */
#pragma once

#include "base/enum.h"

namespace Orvel {

/// What a consumable item does.
NAMED_ENUM(ConsumableItemEffectType, enhance_equipment = 11, enhance_main_unit = 12, enhance_sub_unit = 13,
           train_sub_unit = 14, box_key = 15, select_box = 16, lottery_box = 18, hybrid_box = 19, fixed_box = 20,
           breakthrough_sub_unit = 21, produce_boss_challenge_ticket = 22, produce_bulk_battle_ticket = 23,
           produce_lesson_stage_challenge_ticket = 24, legend_aura_point = 30, ace_aura_point = 31, make_ace_aura = 32,
           evolution_equipment = 33, skill_level_up = 40, enhance_memoria = 51, awaken_memoria = 52,
           guild_raid_challenge_ticket = 61, event_raid_ticket = 62, open_costume = 71, exclusive_item = 81,
           exchange_shop = 91, gacha_discount_item = 101, gacha_lucky_item = 102, gacha_ticket = 103,
           change_main_unit = 110, box_lunch = 120, ranking_event_lottery_ticket = 130, apply_lottery_ticket = 131,
           enhance_flower_stand_item = 140, avatar_rainbow_fragment = 150, memoria_rainbow_fragment = 151,
           make_legend_aura = 152, enhance_sub_unit_memoria = 160, high_enhance_sub_unit_memoria = 161,
           lottery_box_ex = 170, arcanum_item = 180);

// Builds a text key from the effect and returns the localized text for it, so the result is for
// display and not for comparing.
std::string ToCategoryName(ConsumableItemEffectType type);

} // namespace Orvel
