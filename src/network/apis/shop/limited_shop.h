/*
 * Declares the requests and responses of the bonus shop and the special member shop. Each shop has
 * one request that loads it and one that buys, and the bonus shop has a third that claims a count
 * reward. The buying and claiming responses update shared player data in OnAfterDeserialize. The
 * loading ones have no such step, so the caller keeps their contents.
 */
#pragma once

#include "network/api.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/shop/limited_shop_records.h"

namespace Orvel {

struct BonusShopDetailResponse : ApiResponse {
    // Loaded together with the articles, because buying can change both. The buy response brings
    // fresh versions of each.
    std::vector<Ref<BonusShopCountReward>> count_reward_list;
    bool has_unreceived_charge_rewards = false;
    std::vector<Ref<BonusShopShopArticle>> shop_article_list;
    Ref<BonusShopShop> shop_info;
    FIELDS(count_reward_list, has_unreceived_charge_rewards, shop_article_list, shop_info)
};

struct BonusShopDetailRequest : ApiRequest<BonusShopDetailResponse> {
    static constexpr std::string_view Path = "/api/bonus_shop/detail";
    int shop_id = 0;
    FIELDS(shop_id)
};

struct BonusShopBuyResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // Not applied by OnAfterDeserialize. It is for telling the player what was converted, while
    // the resulting holdings arrive in updated_items.
    std::vector<Ref<ItemConvertedItem>> converted_items;
    // State of the count rewards after the purchase, to replace what BonusShopDetailResponse gave.
    std::vector<Ref<BonusShopCountReward>> count_rewards;
    std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> opened_sub_unit_memorias;
    int quantity = 0;
    // The bought article as it now stands, a single record. Put it in place of the one held from
    // the detail response, or the screen keeps the old purchase count.
    Ref<BonusShopShopArticle> shop_article;
    int shop_article_id = 0;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, count_rewards, opened_sub_unit_memorias, quantity, shop_article,
           shop_article_id, updated_items)

    void OnAfterDeserialize() override;
};

struct BonusShopBuyRequest : ApiRequest<BonusShopBuyResponse> {
    static constexpr std::string_view Path = "/api/bonus_shop/buy";
    /// The player's holding of the payment item.
    std::vector<Ref<ItemEntity>> current_item_info;
    // Several of one article can be bought in one request. SpecialMemberShopBuyRequest has no such
    // field.
    int quantity = 0;
    int shop_article_id = 0;
    FIELDS(current_item_info, quantity, shop_article_id)
};

struct BonusShopReceiveResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    // Also returned after a claim, so the caller can refresh the rewards without loading the shop
    // again.
    std::vector<Ref<BonusShopCountReward>> count_rewards;
    std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> opened_sub_unit_memorias;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, count_rewards, opened_sub_unit_memorias, updated_items)

    void OnAfterDeserialize() override;
};

struct BonusShopReceiveRequest : ApiRequest<BonusShopReceiveResponse> {
    static constexpr std::string_view Path = "/api/bonus_shop/receive";
    // One reward per request, so claiming three takes three requests.
    int count_reward_id = 0;
    FIELDS(count_reward_id)
};

struct SpecialMemberShopListResponse : ApiResponse {
    bool has_unreceived_charge_rewards = false;
    // Articles are grouped in tabs here, whereas the bonus shop sends one flat list.
    std::vector<Ref<SpecialMemberShopSpecialMemberShopTab>> special_member_shop_tabs;
    FIELDS(has_unreceived_charge_rewards, special_member_shop_tabs)
};

struct SpecialMemberShopListRequest : ApiRequest<SpecialMemberShopListResponse> {
    static constexpr std::string_view Path = "/api/special_member_shop/list";
    int special_member_shop_group_id = 0;
    FIELDS(special_member_shop_group_id)
};

struct SpecialMemberShopBuyResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> opened_sub_unit_memorias;
    int special_member_shop_article_id = 0;
    // A list, unlike the bonus shop's single shop_article, so the caller should refresh all the
    // articles in it and not just the one in special_member_shop_article_id.
    std::vector<Ref<SpecialMemberShopSpecialMemberShopArticle>> special_member_shop_articles;
    // Applied to the player's items on arrival. The caller need not subtract the price itself.
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, converted_items, opened_sub_unit_memorias, special_member_shop_article_id,
           special_member_shop_articles, updated_items)

    void OnAfterDeserialize() override;
};

struct SpecialMemberShopBuyRequest : ApiRequest<SpecialMemberShopBuyResponse> {
    static constexpr std::string_view Path = "/api/special_member_shop/buy";
    /// The player's holding of the payment item.
    std::vector<Ref<ItemEntity>> current_item_info;
    // Names the article alone, with no quantity beside it.
    int special_member_shop_article_id = 0;
    FIELDS(current_item_info, special_member_shop_article_id)
};

} // namespace Orvel
