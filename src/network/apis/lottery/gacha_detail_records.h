/*
 * Describes the four kinds of lottery as the server sends them, each as a tree with a detail
 * record at its root. The trees differ mainly in where the payment units hang: under each lineup
 * in a switching lottery, and directly under the detail in the others. Prices meet in
 * `IGachaRedeemingItem`, so code that shows or pays a price need not know which list it came from.
 * The ids found in a tree are the ones that the draw and rate requests send back.
 */
#pragma once

#include "network/apis/lottery/gacha_records.h"

namespace Orvel {

/// A price that holds for one lineup.
struct GachaSwitchingGachaLineupRedeemingItem : IGachaRedeemingItem {
    bool is_discount = false;
    int item_id = 0;
    int item_quantity = 0;
    int item_type = 0;
    int lineup_redeeming_item_detail_id = 0;
    // Not part of `IGachaRedeemingItem`, so code that orders prices by it has to do so while it
    // still has the concrete type.
    int priority = 0;
    FIELDS(is_discount, item_id, item_quantity, item_type, lineup_redeeming_item_detail_id, priority)

    bool IsDiscount() const override { return is_discount; }
    int ItemId() const override { return item_id; }
    int ItemQuantity() const override { return item_quantity; }
    // The enum is written as `Orvel::ItemType` because this method hides the plain name inside the
    // class. The cast does no range check, so a number the enum does not list passes through
    // unchanged.
    Orvel::ItemType ItemType() const override { return static_cast<Orvel::ItemType>(item_type); }
    int RedeemingItemDetailId() const override { return lineup_redeeming_item_detail_id; }
    // Tells the draw to send the id as the lineup's price. Returning false would put it in the
    // member meant for lottery-wide prices, where the same number may mean another price.
    bool IsRedeemingItemDetailIdLinkedToLineup() const override { return true; }
};

// One way to play a lineup: a fixed number of draws, with the prices that buy them. A price may
// come from either list, and the list decides which id member of the draw request is filled.
struct GachaSwitchingGachaPaymentUnit {
    Ref<GachaFreeplayInfo> freeplay_info;
    std::vector<Ref<GachaSwitchingGachaLineupRedeemingItem>> lineup_redeeming_items;
    int payment_unit_id = 0;
    /// Draws in one play.
    int play_count = 0;
    std::vector<Ref<GachaRedeemingItem>> redeeming_items;
    FIELDS(freeplay_info, lineup_redeeming_items, payment_unit_id, play_count, redeeming_items)
};

struct GachaSwitchingGachaLineupScenario {
    std::string freetext;
    /// Whether to show the text instead of the item.
    bool is_freetext = false;
    // Not the thing to show when `is_freetext` is set, as `freetext` then takes its place.
    Ref<ItemEntity> item_entity;
    int remaining_count = 0;
    FIELDS(freetext, is_freetext, item_entity, remaining_count)
};

struct GachaSwitchingGachaLineup {
    std::vector<Ref<GachaBackgroundDisplayInfo>> background_display_info;
    /// Given with every draw.
    Ref<ItemEntity> bonus_item_entity;
    bool is_exist_treasure_chest = false;
    int lineup_id = 0;
    // Belongs to the lineup here, so two lineups of one lottery can differ. In a stepup lottery it
    // belongs to the whole detail.
    Ref<GachaLuckyBuffInfo> lucky_buff_info;
    // Each lineup has its own units, so a `payment_unit_id` should be taken from the lineup whose
    // `lineup_id` is sent with it.
    std::vector<Ref<GachaSwitchingGachaPaymentUnit>> payment_units;
    Ref<GachaPickup> pickup;
    Ref<GachaSwitchingGachaLineupScenario> scenario;
    std::vector<int> sub_unit_memoria_ids;
    FIELDS(background_display_info, bonus_item_entity, is_exist_treasure_chest, lineup_id, lucky_buff_info,
           payment_units, pickup, scenario, sub_unit_memoria_ids)
};

// Lineups that share one promotion text. The group has no id, and a draw names only the lineup.
struct GachaSwitchingGachaLineupGroup {
    Ref<GachaGachaPrText> gacha_pr_text;
    std::vector<Ref<GachaSwitchingGachaLineup>> lineups;
    FIELDS(gacha_pr_text, lineups)
};

/// A lottery in which the player picks the lineup to draw from.
struct GachaSwitchingGachaDetail {
    std::string body_text_id;
    Ref<GachaDisplayInfo> display_info;
    Ref<GachaLinkInfo> exchange_link_info;
    std::vector<Ref<GachaSwitchingGachaLineupGroup>> lineup_groups;
    int menu_item_id = 0;
    std::string pickup_select_background_resource_name;
    // Check `is_limited` before the count. A record left at its defaults is unlimited with 0 plays
    // remaining, which does not mean that the plays are used up.
    Ref<GachaPlayLimitInfo> play_limit_info;
    Ref<GachaLinkInfo> shop_link_info;
    std::string switching_gacha_name;
    Ref<GachaTicketInfo> ticket_info;
    Ref<GachaTreasureChestInfo> treasure_chest_info;
    std::vector<Ref<GachaLinkInfo>> unit_campaign_mission_link_info;
    FIELDS(body_text_id, display_info, exchange_link_info, lineup_groups, menu_item_id,
           pickup_select_background_resource_name, play_limit_info, shop_link_info, switching_gacha_name, ticket_info,
           treasure_chest_info, unit_campaign_mission_link_info)
};

struct GachaStepupGachaLineup {
    std::string appeal_text;
    std::vector<Ref<GachaBackgroundDisplayInfo>> background_display_info;
    Ref<ItemEntity> bonus_item_entity;
    bool is_exist_treasure_chest = false;
    int lineup_id = 0;
    Ref<GachaPickup> pickup;
    std::vector<int> sub_unit_memoria_ids;
    FIELDS(appeal_text, background_display_info, bonus_item_entity, is_exist_treasure_chest, lineup_id, pickup,
           sub_unit_memoria_ids)
};

// Unlike a switching group, this one has an `id`, but the stepup requests send only the
// `lineup_id`.
struct GachaStepupGachaLineupGroup {
    int id = 0;
    std::vector<Ref<GachaStepupGachaLineup>> lineups;
    FIELDS(id, lineups)
};

// Has no id and no free play, because a stepup detail holds just one such unit.
struct GachaStepupGachaPaymentUnit {
    int play_count = 0;
    std::vector<Ref<GachaRedeemingItem>> redeeming_items;
    FIELDS(play_count, redeeming_items)
};

/// The price and the bonus of one step.
struct GachaStepupGachaBonus {
    Ref<ItemEntity> bonus_item_entity;
    bool is_feature_step = false;
    std::vector<Ref<GachaRedeemingItem>> redeeming_items;
    // The step that this price and bonus belong to. Use it to find an entry instead of relying on
    // its position in the list.
    int step_number = 0;
    FIELDS(bonus_item_entity, is_feature_step, redeeming_items, step_number)
};

// One link in the chain of steps. In a lottery of three steps that loops, the link for step 3
// would have `next_step_number` 1.
struct GachaStepupGachaStep {
    int next_step_number = 0;
    int step_number = 0;
    FIELDS(next_step_number, step_number)
};

/// A lottery in which each play advances a step. The steps may loop.
struct GachaStepupGachaDetail {
    std::string body_text_id;
    /// That of the next play.
    int current_step_number = 0;
    Ref<GachaDisplayInfo> display_info;
    Ref<GachaLinkInfo> exchange_link_info;
    // Only a flag. The numbers behind it, `current_loop` and `loop_limit`, come with the bonus
    // answer.
    bool is_loop_limit = false;
    std::vector<Ref<GachaStepupGachaLineupGroup>> lineup_groups;
    Ref<GachaLuckyBuffInfo> lucky_buff_info;
    int menu_item_id = 0;
    // The price of the current step alone. Prices of the other steps come from the bonus request.
    Ref<GachaStepupGachaPaymentUnit> payment_unit;
    std::string pickup_select_background_resource_name;
    Ref<GachaLinkInfo> shop_link_info;
    std::string stepup_gacha_name;
    Ref<GachaTicketInfo> ticket_info;
    Ref<GachaTreasureChestInfo> treasure_chest_info;
    std::vector<Ref<GachaLinkInfo>> unit_campaign_mission_link_info;
    FIELDS(body_text_id, current_step_number, display_info, exchange_link_info, is_loop_limit, lineup_groups,
           lucky_buff_info, menu_item_id, payment_unit, pickup_select_background_resource_name, shop_link_info,
           stepup_gacha_name, ticket_info, treasure_chest_info, unit_campaign_mission_link_info)
};

// Holds one lineup directly rather than a list, so the record has two ids: the group's for drawing
// and for changing group, and the lineup's for the rate page.
struct GachaRankupGachaLineupGroup {
    std::vector<Ref<GachaBackgroundDisplayInfo>> background_display_info;
    bool is_exist_treasure_chest = false;
    int lineup_group_id = 0;
    int lineup_id = 0;
    Ref<GachaPickup> pickup;
    FIELDS(background_display_info, is_exist_treasure_chest, lineup_group_id, lineup_id, pickup)
};

// Identified by its `play_count`, which the draw request sends back.
struct GachaRankupGachaPaymentUnit {
    Ref<GachaFreeplayInfo> freeplay_info;
    int play_count = 0;
    std::vector<Ref<GachaRedeemingItem>> redeeming_items;
    FIELDS(freeplay_info, play_count, redeeming_items)
};

// One row of the tier table. `total_tier_count` runs from the first play of the lottery, while
// `tier_count` in the detail covers one tier only, so the two cannot be compared directly.
struct GachaRankupGachaTier {
    float bonus_appearance_rate = 0;
    int tier_number = 0;
    /// The plays in all at which it is reached.
    int total_tier_count = 0;
    FIELDS(bonus_appearance_rate, tier_number, total_tier_count)
};

/// A lottery whose odds rise through tiers as it is played.
struct GachaRankupGachaDetail {
    std::string body_text_id;
    Ref<GachaDisplayInfo> display_info;
    Ref<GachaLinkInfo> exchange_link_info;
    std::vector<Ref<GachaRankupGachaLineupGroup>> lineup_groups;
    int menu_item_id = 0;
    std::vector<Ref<GachaRankupGachaPaymentUnit>> payment_units;
    /// A fraction.
    float pickup_appearance_rate = 0;
    /// In the current tier.
    int played_count = 0;
    // Matches the `lineup_group_id` of an entry in `lineup_groups`, and changes through the change
    // lineup group request.
    int selected_lineup_group_id = 0;
    Ref<GachaLinkInfo> shop_link_info;
    /// The plays that the current tier takes.
    int tier_count = 0;
    int tier_number = 0;
    std::vector<Ref<GachaRankupGachaTier>> tiers;
    // Counts across tiers, where `played_count` starts again in each. If tiers are reached at 0,
    // 10 and 30 plays, a total of 15 means the second tier, with `played_count` 5 and `tier_count`
    // 20.
    int total_played_count = 0;
    Ref<GachaTreasureChestInfo> treasure_chest_info;
    std::vector<Ref<GachaLinkInfo>> unit_campaign_mission_link_info;
    FIELDS(body_text_id, display_info, exchange_link_info, lineup_groups, menu_item_id, payment_units,
           pickup_appearance_rate, played_count, selected_lineup_group_id, shop_link_info, tier_count, tier_number,
           tiers, total_played_count, treasure_chest_info, unit_campaign_mission_link_info)
};

// Names the item that the result adds and the bounds of its random quantity, each bound with its
// own rate.
struct GachaDuplicationGachaDuplicationInfo {
    int item_id = 0;
    int item_type = 0;
    int maximum_quantity = 0;
    float maximum_rate = 0;
    int minimum_quantity = 0;
    float minimum_rate = 0;
    FIELDS(item_id, item_type, maximum_quantity, maximum_rate, minimum_quantity, minimum_rate)
};

struct GachaDuplicationGachaPaymentUnit {
    // A single item with its quantity, so there is no choice of price and no discount flag.
    Ref<ItemEntity> require_item;
    FIELDS(require_item)
};

/// A stepped lottery whose result adds a random quantity of one item.
struct GachaDuplicationGachaDetail {
    std::vector<Ref<GachaBackgroundDisplayInfo>> background_display_info;
    std::string body_text_id;
    int current_step_number = 0;
    Ref<GachaDisplayInfo> display_info;
    Ref<GachaDuplicationGachaDuplicationInfo> duplication_info;
    bool is_limit = false;
    int menu_item_id = 0;
    Ref<GachaDuplicationGachaPaymentUnit> payment_unit;
    int play_count = 0;
    // Identifies the step to the server in the draw and rate requests. `current_step_number` is a
    // separate value and is not sent.
    int step_id = 0;
    FIELDS(background_display_info, body_text_id, current_step_number, display_info, duplication_info, is_limit,
           menu_item_id, payment_unit, play_count, step_id)
};

} // namespace Orvel
