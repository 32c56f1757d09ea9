/*
 * Describes the five calls of the box lottery: list the lotteries, look into the boxes of one,
 * draw, reset and read the history. A request names its response type as the template argument and
 * its route in Path, and FIELDS lists what travels. Draw and reset pick the lottery by
 * limited_gacha_id and answer with a fresh LimitedGachaDetail.
 */
#pragma once

#include "network/api.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/lottery/gacha_result_records.h"
#include "network/apis/lottery/limited_gacha_records.h"
#include "network/apis/rewards/achieved_mission.h"

namespace Orvel {

struct LimitedGachaListResponse : ApiResponse {
    std::vector<Ref<LimitedGachaDetail>> gacha_list;
    FIELDS(gacha_list)
};

struct LimitedGachaListRequest : ApiRequest<LimitedGachaListResponse> {
    static constexpr std::string_view Path = "/api/limited_gacha/list";
};

struct LimitedGachaLineupResponse : ApiResponse {
    std::vector<Ref<LimitedGachaLineup>> lineups;
    FIELDS(lineups)
};

/// Asks for all the boxes of a lottery, in order.
struct LimitedGachaLineupRequest : ApiRequest<LimitedGachaLineupResponse> {
    static constexpr std::string_view Path = "/api/limited_gacha/lineup";
    int limited_gacha_id = 0;
    FIELDS(limited_gacha_id)
};

// The hook passes on achieved_missions, updated_items and opened_sub_unit_memorias; the caller has
// to read the rewards, the conversions and the new gacha_detail from here itself.
struct LimitedGachaExecuteResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    Ref<LimitedGachaDetail> gacha_detail;
    /// Whether this draw reset the box.
    bool is_reseted = false;
    std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> opened_sub_unit_memorias;
    std::vector<Ref<LimitedGachaRewardInfo>> reward_info_list;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, gacha_detail, is_reseted, opened_sub_unit_memorias, reward_info_list,
           updated_items)

    void OnAfterDeserialize() override;
};

struct LimitedGachaExecuteRequest : ApiRequest<LimitedGachaExecuteResponse> {
    static constexpr std::string_view Path = "/api/limited_gacha/execute";
    /// The item that pays, with as many as the client believes the player holds.
    Ref<ItemEntity> current_item_info;
    // The price has to cover this many draws: at 5 items a draw and a count of 10, the quantity in
    // payment_item_info is 50.
    int execute_count = 0;
    /// Whether to stop once no pickup is left.
    bool is_stop_empty_pickup = false;
    int limited_gacha_id = 0;
    int lineup_id = 0;
    /// For all the draws.
    Ref<GachaPaymentItemInfo> payment_item_info;
    // Names a LimitedGachaPaymentUnit, and redeeming_item_id names one of the redeeming_items in
    // that unit.
    int payment_unit_id = 0;
    int redeeming_item_id = 0;
    FIELDS(current_item_info, execute_count, is_stop_empty_pickup, limited_gacha_id, lineup_id, payment_item_info,
           payment_unit_id, redeeming_item_id)
};

struct LimitedGachaResetResponse : ApiResponse {
    Ref<LimitedGachaDetail> gacha_detail;
    FIELDS(gacha_detail)
};

/// Moves on to the next box.
struct LimitedGachaResetRequest : ApiRequest<LimitedGachaResetResponse> {
    static constexpr std::string_view Path = "/api/limited_gacha/reset";
    // The box is not named; the caller learns which one is current afterwards from lineup_id in
    // the answer's gacha_detail.
    int limited_gacha_id = 0;
    FIELDS(limited_gacha_id)
};

struct LimitedGachaHistoryResponse : ApiResponse {
    // An entry carries no lottery id, only the gacha_name.
    std::vector<Ref<LimitedGachaHistory>> histories;
    FIELDS(histories)
};

struct LimitedGachaHistoryRequest : ApiRequest<LimitedGachaHistoryResponse> {
    static constexpr std::string_view Path = "/api/limited_gacha/history";
};

} // namespace Orvel
