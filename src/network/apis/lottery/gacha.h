/*
 * Defines the messages exchanged with the server for listing lotteries, showing one, drawing from
 * it and reading its rates. Each request names its answer as the argument of `ApiRequest` and its
 * endpoint as `Path`. A menu group id leads to the details, and the `menu_item_id` of a detail
 * then identifies the lottery in the draw and rate requests. What else a draw must send depends on
 * how its kind of lottery arranges prices, steps and lineups. Draw answers also change shared
 * entities once they are deserialized.
 */
#pragma once

#include "network/api.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/lottery/gacha_detail_records.h"
#include "network/apis/lottery/gacha_result_records.h"
#include "network/apis/rewards/achieved_mission.h"

namespace Orvel {

// A draw's `current_item_info` is the item that pays for it, with as many as the client believes the player holds.

struct GachaListResponse : ApiResponse {
    std::vector<Ref<GachaMenuMenuGroup>> menu_groups;
    FIELDS(menu_groups)
};

// Declares no parameters of its own, unlike the detail requests, which are narrowed by a
// `menu_group_id`.
struct GachaListRequest : ApiRequest<GachaListResponse> {
    static constexpr std::string_view Path = "/api/gacha/list";
};

struct GachaHistoryResponse : ApiResponse {
    // These records seed the shared history entity if there is none. Every draw answer clears that
    // entity.
    std::vector<Ref<GachaHistory>> histories;
    FIELDS(histories)

    void OnAfterDeserialize() override;
};

struct GachaHistoryRequest : ApiRequest<GachaHistoryResponse> {
    static constexpr std::string_view Path = "/api/gacha/history";
};

/// The rate page of any kind of lottery.
struct GachaRateResponse : ApiResponse {
    std::string html;
    FIELDS(html)
};

struct GachaSwitchingGachaDetailResponse : ApiResponse {
    // A list, because one menu group can hold several lotteries, told apart by `menu_item_id`.
    std::vector<Ref<GachaSwitchingGachaDetail>> gacha_list;
    FIELDS(gacha_list)
};

struct GachaSwitchingGachaDetailRequest : ApiRequest<GachaSwitchingGachaDetailResponse> {
    static constexpr std::string_view Path = "/api/gacha/switching_gacha/detail";
    int menu_group_id = 0;
    FIELDS(menu_group_id)
};

// The answer to a draw: what came out of it, and what it changed for the player.
// `OnAfterDeserialize` forwards the items, the opened memorias and the missions to the shared
// entities. The other members are not touched there and are left for whoever receives the answer.
struct GachaSwitchingGachaExecuteResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    // The same record as in the detail answer, so the lottery's state after the draw arrives
    // without another detail request.
    Ref<GachaSwitchingGachaDetail> gacha_detail;
    std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> opened_sub_unit_memorias;
    Ref<GachaExecuteResultInfo> result_info;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, gacha_detail, opened_sub_unit_memorias, result_info, updated_items)

    void OnAfterDeserialize() override;
};

// Names the lineup, the payment unit and the price of a draw. The price goes into one of two id
// members, chosen by `IsRedeemingItemDetailIdLinkedToLineup`, and the other stays 0. For example,
// a lineup's price with id 7 is sent as `lineup_redeeming_item_detail_id` 7 and
// `redeeming_item_detail_id` 0, while a lottery's price with id 7 is sent the other way round.
struct GachaSwitchingGachaExecuteRequest : ApiRequest<GachaSwitchingGachaExecuteResponse> {
    static constexpr std::string_view Path = "/api/gacha/switching_gacha/execute";
    Ref<ItemEntity> current_item_info;
    bool is_freeplay = false;
    int lineup_id = 0;
    /// The id of the price if it is the lineup's, and otherwise 0.
    int lineup_redeeming_item_detail_id = 0;
    int menu_item_id = 0;
    Ref<GachaPaymentItemInfo> payment_item_info;
    // Picks one of the lineup's `payment_units`. The unit fixes the number of draws, so no play
    // count is sent.
    int payment_unit_id = 0;
    /// The id of the price if it is the lottery's, and otherwise 0.
    int redeeming_item_detail_id = 0;
    bool use_discount_ticket = false;
    bool use_lucky_ticket = false;
    FIELDS(current_item_info, is_freeplay, lineup_id, lineup_redeeming_item_detail_id, menu_item_id, payment_item_info,
           payment_unit_id, redeeming_item_detail_id, use_discount_ticket, use_lucky_ticket)
};

// Adds nothing to the shared rate page, but gives this request an answer type of its own. The
// other three kinds do the same.
struct GachaSwitchingGachaRateResponse : GachaRateResponse {};

struct GachaSwitchingGachaRateRequest : ApiRequest<GachaSwitchingGachaRateResponse> {
    static constexpr std::string_view Path = "/api/gacha/switching_gacha/rate";
    int lineup_id = 0;
    int menu_item_id = 0;
    FIELDS(lineup_id, menu_item_id)
};

struct GachaStepupGachaDetailResponse : ApiResponse {
    std::vector<Ref<GachaStepupGachaDetail>> gacha_list;
    FIELDS(gacha_list)
};

struct GachaStepupGachaDetailRequest : ApiRequest<GachaStepupGachaDetailResponse> {
    static constexpr std::string_view Path = "/api/gacha/stepup_gacha/detail";
    int menu_group_id = 0;
    FIELDS(menu_group_id)
};

struct GachaStepupGachaExecuteResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    Ref<GachaStepupGachaDetail> gacha_detail;
    std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> opened_sub_unit_memorias;
    Ref<GachaExecuteResultInfo> result_info;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, gacha_detail, opened_sub_unit_memorias, result_info, updated_items)

    void OnAfterDeserialize() override;
};

// The detail of a stepup lottery has a single payment unit, so neither a unit id nor a play count
// is sent. The step is not sent either. There is no free play flag, as that payment unit has no
// `freeplay_info`.
struct GachaStepupGachaExecuteRequest : ApiRequest<GachaStepupGachaExecuteResponse> {
    static constexpr std::string_view Path = "/api/gacha/stepup_gacha/execute";
    Ref<ItemEntity> current_item_info;
    int lineup_id = 0;
    int menu_item_id = 0;
    Ref<GachaPaymentItemInfo> payment_item_info;
    // Always the id of a lottery-wide price, since a stepup lottery has no prices tied to a
    // lineup.
    int redeeming_item_detail_id = 0;
    bool use_discount_ticket = false;
    FIELDS(current_item_info, lineup_id, menu_item_id, payment_item_info, redeeming_item_detail_id, use_discount_ticket)
};

struct GachaStepupGachaRateResponse : GachaRateResponse {};

struct GachaStepupGachaRateRequest : ApiRequest<GachaStepupGachaRateResponse> {
    static constexpr std::string_view Path = "/api/gacha/stepup_gacha/rate";
    int lineup_id = 0;
    int menu_item_id = 0;
    FIELDS(lineup_id, menu_item_id)
};

// Describes the whole run of steps, where the detail answer tells only of the current one.
// `OnAfterDeserialize` does not store these members; it only makes sure that the entity meant to
// hold them exists.
struct GachaStepupGachaBonusResponse : ApiResponse {
    std::vector<Ref<GachaStepupGachaBonus>> bonus_list;
    int current_loop = 0;
    int current_step_number = 0;
    int loop_limit = 0;
    int max_step_number = 0;
    // Despite its name, a list of pairs, each giving a step and the step that follows it. Look up
    // the entry by its `step_number` rather than adding 1, because steps may loop.
    std::vector<Ref<GachaStepupGachaStep>> next_step_number;
    FIELDS(bonus_list, current_loop, current_step_number, loop_limit, max_step_number, next_step_number)

    void OnAfterDeserialize() override;
};

/// Asks for the price and the bonus of every step. The caller files the answer in the `StepupGachaEntity`.
struct GachaStepupGachaBonusRequest : ApiRequest<GachaStepupGachaBonusResponse> {
    static constexpr std::string_view Path = "/api/gacha/stepup_gacha/bonus";
    int menu_item_id = 0;
    FIELDS(menu_item_id)
};

struct GachaRankupGachaDetailResponse : ApiResponse {
    std::vector<Ref<GachaRankupGachaDetail>> gacha_list;
    FIELDS(gacha_list)
};

struct GachaRankupGachaDetailRequest : ApiRequest<GachaRankupGachaDetailResponse> {
    static constexpr std::string_view Path = "/api/gacha/rankup_gacha/detail";
    int menu_group_id = 0;
    FIELDS(menu_group_id)
};

// Unlike the switching and stepup answers, this one carries neither converted items nor opened
// memorias.
struct GachaRankupGachaExecuteResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<GachaRankupGachaDetail> gacha_detail;
    Ref<GachaExecuteResultInfo> result_info;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, gacha_detail, result_info, updated_items)

    void OnAfterDeserialize() override;
};

// Payment units of this kind have no id, so the draw sends the unit's `play_count` instead. A
// change to how units are told apart has to be made both here and in
// `GachaRankupGachaPaymentUnit`.
struct GachaRankupGachaExecuteRequest : ApiRequest<GachaRankupGachaExecuteResponse> {
    static constexpr std::string_view Path = "/api/gacha/rankup_gacha/execute";
    Ref<ItemEntity> current_item_info;
    bool is_freeplay = false;
    // The id of the group, not of the lineup within it. The rate request takes the `lineup_id` of
    // the same record, and the two must not be swapped.
    int lineup_group_id = 0;
    int menu_item_id = 0;
    Ref<GachaPaymentItemInfo> payment_item_info;
    int play_count = 0;
    int redeeming_item_detail_id = 0;
    int tier_number = 0;
    FIELDS(current_item_info, is_freeplay, lineup_group_id, menu_item_id, payment_item_info, play_count,
           redeeming_item_detail_id, tier_number)
};

struct GachaRankupGachaRateResponse : GachaRateResponse {};

struct GachaRankupGachaRateRequest : ApiRequest<GachaRankupGachaRateResponse> {
    static constexpr std::string_view Path = "/api/gacha/rankup_gacha/rate";
    int lineup_id = 0;
    int menu_item_id = 0;
    FIELDS(lineup_id, menu_item_id)
};

// Returns details of the same type as the detail request does, so both answers can be handled
// alike. The group now in force is in `selected_lineup_group_id`.
struct GachaRankupGachaChangeLineupGroupResponse : ApiResponse {
    std::vector<Ref<GachaRankupGachaDetail>> gacha_list;
    FIELDS(gacha_list)
};

struct GachaRankupGachaChangeLineupGroupRequest : ApiRequest<GachaRankupGachaChangeLineupGroupResponse> {
    static constexpr std::string_view Path = "/api/gacha/rankup_gacha/change_lineup_group";
    int menu_item_id = 0;
    // The `lineup_group_id` of one of the groups in the lottery's detail.
    int to_lineup_group_id = 0;
    FIELDS(menu_item_id, to_lineup_group_id)
};

struct GachaDuplicationGachaDetailResponse : ApiResponse {
    std::vector<Ref<GachaDuplicationGachaDetail>> gacha_list;
    FIELDS(gacha_list)
};

struct GachaDuplicationGachaDetailRequest : ApiRequest<GachaDuplicationGachaDetailResponse> {
    static constexpr std::string_view Path = "/api/gacha/duplication_gacha/detail";
    int menu_group_id = 0;
    FIELDS(menu_group_id)
};

struct GachaDuplicationGachaExecuteResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<GachaDuplicationGachaDetail> gacha_detail;
    Ref<GachaExecuteResultInfo> result_info;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, gacha_detail, result_info, updated_items)

    void OnAfterDeserialize() override;
};

// The shortest of the draw requests. Its payment unit has one required item instead of a list of
// prices, so there is no price id to send, and the step takes the place of a lineup.
struct GachaDuplicationGachaExecuteRequest : ApiRequest<GachaDuplicationGachaExecuteResponse> {
    static constexpr std::string_view Path = "/api/gacha/duplication_gacha/execute";
    Ref<ItemEntity> current_item_info;
    int menu_item_id = 0;
    Ref<GachaPaymentItemInfo> payment_item_info;
    int step_id = 0;
    FIELDS(current_item_info, menu_item_id, payment_item_info, step_id)
};

struct GachaDuplicationGachaRateResponse : GachaRateResponse {};

struct GachaDuplicationGachaRateRequest : ApiRequest<GachaDuplicationGachaRateResponse> {
    static constexpr std::string_view Path = "/api/gacha/duplication_gacha/rate";
    int menu_item_id = 0;
    // Rates are asked for by step, where the other three kinds ask by lineup. It is the `step_id`
    // of the detail, not its `current_step_number`.
    int step_id = 0;
    FIELDS(menu_item_id, step_id)
};

} // namespace Orvel
