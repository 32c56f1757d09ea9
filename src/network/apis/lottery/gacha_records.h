/*
 * Holds the records that the lottery kinds share, from the menu entry to prices, links, tickets
 * and the treasure chest. They keep the server's raw numbers and texts, and add typed accessors or
 * parsed dates where the client needs them. Parsed dates are filled in by `OnAfterDeserialize` and
 * mean nothing before it has run. Two interfaces, for prices and for point rewards, let other code
 * work without the concrete record.
 */
#pragma once

#include "base/time/date_time.h"
#include "network/apis/lottery/gacha_types.h"
#include "network/apis/player/item_records.h"

namespace Orvel {

/// One entry of the list of lotteries.
struct GachaMenuMenuGroup {
    int catalog_equipment_set_id = 0;
    std::string end_at;
    int gacha_pickup_type = 0;
    int gacha_type = 0;
    int id = 0;
    bool is_free_playable = false;
    bool is_probability_hide = false;
    std::string next_reset_at;
    std::string start_at;
    FIELDS(catalog_equipment_set_id, end_at, gacha_pickup_type, gacha_type, id, is_free_playable, is_probability_hide,
           next_reset_at, start_at)

    DateTimeOffset StartAt;
    // Meaningful only while `HasEndAt` is true. A menu group whose `end_at` is not a date keeps
    // the default value here, which must not be read as an end already past. `ResetAt` and
    // `HasResetAt` work the same way.
    DateTimeOffset EndAt;
    bool HasEndAt = false;
    DateTimeOffset ResetAt;
    bool HasResetAt = false;

    void OnAfterDeserialize();

    // The return type is qualified because the method has the same name as the enum. The cast does
    // not check that the number is a known type.
    Orvel::GachaType GachaType() const { return static_cast<Orvel::GachaType>(gacha_type); }
    Orvel::GachaPickupType GachaPickupType() const { return static_cast<Orvel::GachaPickupType>(gacha_pickup_type); }
    bool IsEquipmentCatalogId() const { return catalog_equipment_set_id != EmptyEquipmentCatalogId; }

private:
    // Equals the default of `catalog_equipment_set_id`, so a group whose catalog was never set
    // counts as having none.
    static constexpr int EmptyEquipmentCatalogId = 0;
};

struct GachaDisplayInfo : IGachaDisplayInfo {
    int background_display_type = 0;
    int background_id = 0;
    int foreground_id = 0;
    bool is_foreground_displayed = false;
    int pickup_maximum_number = 0;
    FIELDS(background_display_type, background_id, foreground_id, is_foreground_displayed, pickup_maximum_number)

    bool IsForeground() const override { return is_foreground_displayed; }
    int ForegroundId() const override { return foreground_id; }
    GachaBackgroundDisplayType BackgroundType() const override
    {
        return static_cast<GachaBackgroundDisplayType>(background_display_type);
    }
    int BackgroundId() const override { return background_id; }
    int MaxPickupImageNumber() const override { return pickup_maximum_number; }
};

struct GachaBackgroundDisplayInfo {
    int background_display_type = 0;
    // A text, unlike the numeric `background_id` of `GachaDisplayInfo`.
    std::string display_id;
    FIELDS(background_display_type, display_id)
};

/// A button that leads to a shop menu or a schedule of missions.
struct GachaLinkInfo {
    // Stays as text, since this record has no `OnAfterDeserialize` to parse it.
    std::string end_at;
    bool is_enabled = false;
    int menu_id = 0;
    FIELDS(end_at, is_enabled, menu_id)
};

/// The reward that a lineup features.
struct GachaPickup {
    bool is_shop_linked = false;
    int item_id = 0;
    int item_type = 0;
    int linked_shop_menu_type = 0;
    FIELDS(is_shop_linked, item_id, item_type, linked_shop_menu_type)
};

/// One price of a play.
class IGachaRedeemingItem {
public:
    // Virtual so that a price can be destroyed through the interface.
    virtual ~IGachaRedeemingItem() = default;
    virtual bool IsDiscount() const = 0;
    virtual int ItemId() const = 0;
    virtual int ItemQuantity() const = 0;
    virtual Orvel::ItemType ItemType() const = 0;
    // Not unique by itself: the two kinds of price take it from different members. Keep it
    // together with the answer of the next method.
    virtual int RedeemingItemDetailId() const = 0;
    /// Whether a draw sends the id as `lineup_redeeming_item_detail_id`.
    virtual bool IsRedeemingItemDetailIdLinkedToLineup() const = 0;
};

/// A price that holds for the whole lottery.
struct GachaRedeemingItem : IGachaRedeemingItem {
    bool is_discount = false;
    int item_id = 0;
    int item_quantity = 0;
    int item_type = 0;
    int priority = 0;
    int redeeming_item_detail_id = 0;
    FIELDS(is_discount, item_id, item_quantity, item_type, priority, redeeming_item_detail_id)

    bool IsDiscount() const override { return is_discount; }
    int ItemId() const override { return item_id; }
    int ItemQuantity() const override { return item_quantity; }
    Orvel::ItemType ItemType() const override { return static_cast<Orvel::ItemType>(item_type); }
    int RedeemingItemDetailId() const override { return redeeming_item_detail_id; }
    // Makes the draw send the id as `redeeming_item_detail_id`.
    bool IsRedeemingItemDetailIdLinkedToLineup() const override { return false; }
};

struct GachaFreeplayInfo {
    std::string next_playable_at;
    int remaining_count = 0;
    FIELDS(next_playable_at, remaining_count)
};

struct GachaPlayLimitInfo {
    bool is_limited = false;
    int remaining_play_count = 0;
    FIELDS(is_limited, remaining_play_count)
};

struct GachaTicketInfoDetail {
    bool is_active = false;
    int item_id = 0;
    FIELDS(is_active, item_id)
};

struct GachaTicketInfo {
    Ref<GachaTicketInfoDetail> discount_ticket_info;
    Ref<GachaTicketInfoDetail> lucky_ticket_info;
    FIELDS(discount_ticket_info, lucky_ticket_info)
};

struct GachaLuckyBuffInfo {
    std::string end_at;
    bool is_active = false;
    int magnification = 0;
    std::vector<int> magnification_candidates;
    FIELDS(end_at, is_active, magnification, magnification_candidates)
};

/// Two lines of promotion.
struct GachaGachaPrText {
    std::string text1;
    std::string text2;
    FIELDS(text1, text2)
};

// One reward step of a chest. Whether it counts as passed depends on `is_received`, not on the
// points gathered.
struct GachaTreasureChestInfoStep {
    bool is_received = false;
    /// From the start of the chest, not from the step before.
    int required_point = 0;
    std::vector<Ref<ItemEntity>> reward_list;
    FIELDS(is_received, required_point, reward_list)
};

/// The chest that fills with every draw. The rest may be asked only of one that `IsEnable`.
struct GachaTreasureChestInfo : IGachaPointReward {
    // The points since the start of the chest. `CurrentPoint` gives the points since the last
    // received step instead.
    int current_point = 0;
    bool is_loop = false;
    std::vector<Ref<GachaTreasureChestInfoStep>> steps;
    FIELDS(current_point, is_loop, steps)

    bool IsEnable() const { return !steps.empty(); }
    Ref<GachaTreasureChestInfoStep> LastReward() const;
    /// The highest step that has been received, if any.
    Ref<GachaTreasureChestInfoStep> PreviousReward() const;
    /// The first step that has not been received, or else the last.
    Ref<GachaTreasureChestInfoStep> NextReward() const;

    // Looks at the last step alone, and reads it without a null check, so the chest must have
    // steps.
    bool IsComplete() const override { return LastReward()->is_received; }
    // Progress is counted from the highest received step. With steps at 100, 300 and 600, the
    // first received and 250 points, `PreviousPoint` is 100, so this gives 150, `NextPoint` 200
    // and `RemainingNextPoint` 50.
    int CurrentPoint() const override { return current_point - PreviousPoint(); }
    int LastPoint() const override { return LastReward()->required_point; }
    // The width of the current stretch. Once the step with the most points is received and none is
    // left, it is 0, so check `IsComplete` before dividing by it.
    int NextPoint() const override { return NextReward()->required_point - PreviousPoint(); }
    // Goes below 0 when the points have passed a step that is not yet received: with 350 points in
    // the example above it is 200 - 250 = -50.
    int RemainingNextPoint() const override { return NextPoint() - CurrentPoint(); }
    ItemType NextItemType() const override;
    int NextItemId() const override;

private:
    // The zero point of the current stretch. `CurrentPoint` and `NextPoint` must both subtract it,
    // or the progress and its goal would be on different scales.
    int PreviousPoint() const;
};

} // namespace Orvel
