/*
 * Names the tunable constants of the game and gives access to them: callers pass a
 * CommonSettingType to ToValue and get the Value of the matching row.
 */
#pragma once

#include "masterdata/table.h"

namespace Orvel {

// The numbers are set by hand and have gaps, such as 6 to 9 and 34 to 51, so an entry's place in
// the list says nothing about its value.
NAMED_ENUM(CommonSettingType, change_player_name_price = 1, create_guild_price = 2, pvp_point_id = 3,
           flower_stand_max_enhance_count = 4, monthly_passport_shop_menu_id = 5, gauge_point_increase_by_extension = 6,
           pvp_background_3d_id = 9, pvp_music_id = 10, max_receive_present = 20, max_receive_gift = 21,
           gvg_participation_threshold_guild_point = 30, gvg_compensation_tour_point = 31, gvg_declare_war_limit = 32,
           gvg_unit_entry_limit = 33, present_party_bonus_up_rate = 34, max_challenge_and_lesson_skip_count = 51,
           stage_opening_seconds = 52, stage_ending_seconds = 53, stage_cooldown_seconds = 54,
           bulk_battle_ticket_pass_group_id = 60, vip_shop_menu_id = 61, exchange_bgm_medal_id = 70,
           exchange_bgm_medal_quantity = 71, remake_log_ace_fragment_item_id = 80, pvp_ex_term_end_hour = 90,
           pvp_ex_term_start_hour = 91, max_deck_avatar_bonus = 100, max_all_deck_avatar_bonus = 101);

/// A constant that the designers tune without a release of the client.
struct CommonSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///common.xlsx#共通定数";
    int Id = 0;
    CommonSettingType SettingType{};
    // A bare number whose unit depends on SettingType: seconds for stage_opening_seconds, an id
    // for pvp_music_id.
    int Value = 0;
    FIELDS(Id, SettingType, Value)
};

/// Throws when the pack has no row for the setting.
int ToValue(CommonSettingType type);

} // namespace Orvel
