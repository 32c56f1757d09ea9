/*
 * Models a box lottery: a LimitedGachaDetail has its payment units, each with the items that can
 * pay, and its pickup prizes, while a LimitedGachaLineup spells out one whole box. Draws empty the
 * box until the condition in reset_condition_type lets it be reset. Dates come as text, with a
 * typed member beside them that is not in FIELDS and so stays at its default until
 * OnAfterDeserialize has run. Item and condition types stay plain numbers, which getters cast
 * without a range check.
 */
#pragma once

#include "base/time/date_time.h"
#include "network/apis/lottery/gacha_types.h"
#include "network/apis/player/item_records.h"

namespace Orvel {

/// The price of one draw from a box.
struct LimitedGachaRedeemingItem {
    int item_id = 0;
    int item_quantity = 0;
    int item_type = 0;
    int priority = 0;
    int redeeming_item_id = 0;
    FIELDS(item_id, item_quantity, item_type, priority, redeeming_item_id)

    Orvel::ItemType ItemType() const { return static_cast<Orvel::ItemType>(item_type); }
};

struct LimitedGachaPaymentUnit {
    int max_execute_count = 0;
    int payment_unit_id = 0;
    std::vector<Ref<LimitedGachaRedeemingItem>> redeeming_items;
    FIELDS(max_execute_count, payment_unit_id, redeeming_items)
};

/// One kind of prize in a box.
struct LimitedGachaLotItem {
    /// How many a full box holds.
    int appear_count = 0;
    int item_id = 0;
    int item_quantity = 0;
    int item_type = 0;
    // How many are still in the box: with appear_count 10 and left_count 3, 7 have been drawn.
    int left_count = 0;
    FIELDS(appear_count, item_id, item_quantity, item_type, left_count)

    Orvel::ItemType ItemType() const { return static_cast<Orvel::ItemType>(item_type); }
};

/// A lottery that draws without replacement from a series of boxes.
struct LimitedGachaDetail {
    std::string background_resource_name;
    std::string body_text_id;
    std::string end_at;
    int item_left_count = 0;
    int limited_gacha_id = 0;
    std::string limited_gacha_name;
    /// The current box.
    int lineup_id = 0;
    int linked_exchange_menu_id = 0;
    std::vector<Ref<LimitedGachaPaymentUnit>> payment_units;
    std::vector<Ref<LimitedGachaLotItem>> pickup_items;
    // 1 stands for pickup and 2 for all; the default 0 is neither, so ResetConditionType() then
    // returns a value without a name.
    int reset_condition_type = 0;
    int total_appear_count = 0;
    FIELDS(background_resource_name, body_text_id, end_at, item_left_count, limited_gacha_id, limited_gacha_name,
           lineup_id, linked_exchange_menu_id, payment_units, pickup_items, reset_condition_type, total_appear_count)

    DateTimeOffset EndAt;
    // Starts out false, just as EndAt starts out as a default date; check it before comparing
    // EndAt with the time.
    bool HasEndAt = false;

    void OnAfterDeserialize();

    Orvel::ResetConditionType ResetConditionType() const
    {
        return static_cast<Orvel::ResetConditionType>(reset_condition_type);
    }
};

/// One box.
struct LimitedGachaLineup {
    /// Its number in the series.
    int count = 0;
    bool is_current = false;
    /// Whether it repeats without end.
    bool is_infinity = false;
    // The prizes are split over two lists, so a count of the whole box has to add up both, while
    // ResetConditionType::pickup concerns pickup_items alone.
    std::vector<Ref<LimitedGachaLotItem>> normal_items;
    std::vector<Ref<LimitedGachaLotItem>> pickup_items;
    FIELDS(count, is_current, is_infinity, normal_items, pickup_items)
};

struct LimitedGachaRewardInfo {
    Ref<ItemEntity> conversion_item;
    Ref<ItemEntity> gain_item;
    bool is_pickup = false;
    FIELDS(conversion_item, gain_item, is_pickup)
};

struct LimitedGachaHistory {
    std::string executed_at;
    std::string gacha_name;
    Ref<ItemEntity> item_entity;
    FIELDS(executed_at, gacha_name, item_entity)

    DateTimeOffset ExecutedAt;

    void OnAfterDeserialize();
};

/// What the home screen's button needs to know of a box lottery.
struct LimitedGachaBadgeInfo {
    std::string end_at;
    bool is_completed = false;
    int limited_gacha_id = 0;
    int priority = 0;
    std::vector<Ref<LimitedGachaRedeemingItem>> redeeming_items;
    int resource_home_button_id = 0;
    std::string start_at;
    FIELDS(end_at, is_completed, limited_gacha_id, priority, redeeming_items, resource_home_button_id, start_at)

    DateTimeOffset EndAt;
    DateTimeOffset StartAt;

    void OnAfterDeserialize();
};

} // namespace Orvel
