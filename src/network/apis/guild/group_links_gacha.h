/*
 * Declares the messages of the group_links gacha: the list of lotteries, the draw, the history and
 * the rates. The list supplies the ids that a draw needs, namely the lottery, the payment unit and
 * the way of paying. Of the replies, the draw's alone has a hook that changes client state.
 */
#pragma once

#include "network/api.h"
#include "network/apis/guild/group_links_records.h"
#include "network/apis/lottery/gacha_result_records.h"
#include "network/apis/rewards/achieved_mission.h"

namespace Orvel {

struct GroupLinksGachaListResponse : ApiResponse {
    std::vector<Ref<GroupLinksGachaGachaInfo>> gacha_list;
    FIELDS(gacha_list)
};

struct GroupLinksGachaListRequest : ApiRequest<GroupLinksGachaListResponse> {
    static constexpr std::string_view Path = "/api/group_links_gacha/list";
};

struct GroupLinksGachaExecuteResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // The same type as in the list, so the caller can take the remaining count and payment units
    // from the draw's own reply.
    Ref<GroupLinksGachaDetail> gacha_detail;
    std::vector<Ref<GroupLinksPlayerGroupLinksCard>> opened_group_links_cards;
    std::vector<Ref<GroupLinksGachaRewardInfo>> reward_info_list;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, gacha_detail, opened_group_links_cards, reward_info_list, updated_items)

    void OnAfterDeserialize() override;
};

struct GroupLinksGachaExecuteRequest : ApiRequest<GroupLinksGachaExecuteResponse> {
    static constexpr std::string_view Path = "/api/group_links_gacha/execute";
    /// What the player holds of the item that is paid.
    Ref<ItemEntity> current_item_info;
    int group_links_gacha_id = 0;
    Ref<GachaPaymentItemInfo> payment_item_info;
    // Matches a GroupLinksGachaPaymentUnit, which fixes how many draws are made. A unit with
    // execute_count 10 means ten draws in one request, so no count is sent.
    int payment_unit_id = 0;
    // Picks one of that unit's redeeming_items.
    int redeeming_item_detail_id = 0;
    FIELDS(current_item_info, group_links_gacha_id, payment_item_info, payment_unit_id, redeeming_item_detail_id)
};

struct GroupLinksGachaHistoryResponse : ApiResponse {
    std::vector<Ref<GachaHistory>> histories;
    FIELDS(histories)
};

// Takes no gacha id, so the history is not asked for by lottery.
struct GroupLinksGachaHistoryRequest : ApiRequest<GroupLinksGachaHistoryResponse> {
    static constexpr std::string_view Path = "/api/group_links_gacha/history";
};

struct GroupLinksGachaRateResponse : ApiResponse {
    // The rates come as ready markup, not as rows to lay out.
    std::string html;
    FIELDS(html)
};

struct GroupLinksGachaRateRequest : ApiRequest<GroupLinksGachaRateResponse> {
    static constexpr std::string_view Path = "/api/group_links_gacha/rate";
    int group_links_gacha_id = 0;
    FIELDS(group_links_gacha_id)
};

} // namespace Orvel
