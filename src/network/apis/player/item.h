/*
 * Declares what the item endpoints send and receive. Each request names its answer as the template
 * argument of ApiRequest and its route in Path, and FIELDS lists the members that travel as JSON.
 * Answers alike in shape share a base and add only OnAfterDeserialize, so that the same data can
 * be handled differently for each endpoint.
 */
#pragma once

#include "network/api.h"
#include "network/apis/player/item_records.h"

namespace Orvel {

// Forward declarations are enough, since the answers hold these types only through Ref.
struct MissionAchievedEntity;
struct SubUnitMemoriaSubUnitMemoria;

/// The answer to items being used up or traded.
struct ItemChangeResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // Each entry tells totals, not a difference: 5 before and 3 after means that 2 were spent.
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, updated_items)
};

/// The answer to boxes being opened. The screen that opened them shows the converted items.
struct ItemBoxResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // OnAfterDeserialize leaves these alone; the item counts are changed from updated_items.
    std::vector<Ref<ItemConvertedItem>> converted_items;
    std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> opened_sub_unit_memorias;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, opened_sub_unit_memorias, updated_items)
};

struct ItemComposeResponse : ItemChangeResponse {
    void OnAfterDeserialize() override;
};

struct ItemComposeRequest : ApiRequest<ItemComposeResponse> {
    static constexpr std::string_view Path = "/api/item/compose";
    /// The item that is made.
    int composing_item_id = 0;
    int quantity = 0;
    FIELDS(composing_item_id, quantity)
};

// Unlike composing and disposing, consuming raises no toast on arrival, so a screen that wants to
// show the result must do so itself.
struct ItemConsumeResponse : ItemChangeResponse {
    void OnAfterDeserialize() override;
};

struct ItemConsumeRequest : ApiRequest<ItemConsumeResponse> {
    static constexpr std::string_view Path = "/api/item/consume";
    // One request can use up several kinds of item, each with its own id, type and quantity.
    std::vector<Ref<ItemEntity>> consume_items;
    FIELDS(consume_items)
};

struct ItemDisposeResponse : ItemChangeResponse {
    void OnAfterDeserialize() override;
};

/// Sells or exchanges an item.
struct ItemDisposeRequest : ApiRequest<ItemDisposeResponse> {
    static constexpr std::string_view Path = "/api/item/dispose";
    int item_id = 0;
    int quantity = 0;
    FIELDS(item_id, quantity)
};

struct ItemListResponse : ApiResponse {
    std::vector<Ref<ItemPlayerConsumableItem>> player_items;
    FIELDS(player_items)

    void OnAfterDeserialize() override;
};

struct ItemListRequest : ApiRequest<ItemListResponse> {
    static constexpr std::string_view Path = "/api/item/list";
};

struct ItemOpenBoxResponse : ItemBoxResponse {
    void OnAfterDeserialize() override;
};

struct ItemOpenBoxRequest : ApiRequest<ItemOpenBoxResponse> {
    static constexpr std::string_view Path = "/api/item/open_box";
    int item_id = 0;
    int quantity = 0;
    FIELDS(item_id, quantity)
};

struct ItemOpenLotteryExBoxResponse : ItemBoxResponse {
    void OnAfterDeserialize() override;
};

struct ItemOpenLotteryExBoxRequest : ApiRequest<ItemOpenLotteryExBoxResponse> {
    static constexpr std::string_view Path = "/api/item/open_lottery_ex_box";
    /// The box, and how many the client believes the player holds.
    Ref<ItemEntity> current_item_info;
    // A separate figure from the quantity inside current_item_info, which is the count held.
    int quantity = 0;
    FIELDS(current_item_info, quantity)
};

struct ItemOpenSelectBoxResponse : ItemBoxResponse {
    void OnAfterDeserialize() override;
};

struct ItemOpenSelectBoxRequest : ApiRequest<ItemOpenSelectBoxResponse> {
    static constexpr std::string_view Path = "/api/item/open_select_box";
    // The box's id has a longer name here because the request carries a second item id.
    int box_item_id = 0;
    int quantity = 0;
    int select_item_id = 0;
    FIELDS(box_item_id, quantity, select_item_id)
};

} // namespace Orvel
