/*
 * Declares the requests and answers for listing, showing, buying from and refreshing shops, and
 * for finding fragment offers. Detail, purchase and line-up answers carry a menu and its articles
 * side by side, and their handlers put the articles into the menu. The fragment answer has no
 * handler of its own.
 */
#pragma once

#include "network/api.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/player/item_records.h"
#include "network/apis/rewards/achieved_mission.h"
#include "network/apis/shop/shop_records.h"

namespace Orvel {

struct ShopListResponse : ApiResponse {
    bool has_unreceived_charge_rewards = false;
    bool has_unreceived_direct_charge_missions = false;
    // Menus without line-ups; a menu's Articles() stays empty until UpdateArticles is called on
    // it.
    std::vector<Ref<ShopMenu>> menus;
    FIELDS(has_unreceived_charge_rewards, has_unreceived_direct_charge_missions, menus)

    void OnAfterDeserialize() override;
};

struct ShopListRequest : ApiRequest<ShopListResponse> {
    static constexpr std::string_view Path = "/api/shop/list";
    std::vector<int> menu_types;
    FIELDS(menu_types)
};

struct ShopDetailResponse : ApiResponse {
    std::vector<Ref<ShopArticle>> articles;
    Ref<ShopMenu> menu;
    // Articles refer to these by price_variation_group_id. The purchase and line-up answers have
    // no such member, so their articles depend on groups stored earlier.
    std::vector<Ref<ShopPriceVariation>> price_variations;
    FIELDS(articles, menu, price_variations)

    void OnAfterDeserialize() override;
};

struct ShopDetailRequest : ApiRequest<ShopDetailResponse> {
    static constexpr std::string_view Path = "/api/shop/detail";
    // Selects one menu, whose articles the answer then brings.
    int menu_id = 0;
    FIELDS(menu_id)
};

struct ShopBuyResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    // The menu as it stands after the purchase. The handler reads it when a shop entity exists,
    // and then it must be present.
    Ref<ShopMenu> after_menu;
    int article_id = 0;
    // The line-up that goes with after_menu; UpdateArticles replaces the earlier one rather than
    // merging.
    std::vector<Ref<ShopArticle>> articles;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> opened_sub_unit_memorias;
    int quantity = 0;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(achieved_missions, after_menu, article_id, articles, converted_items, opened_sub_unit_memorias, quantity,
           updated_items)

    void OnAfterDeserialize() override;
};

struct ShopBuyRequest : ApiRequest<ShopBuyResponse> {
    static constexpr std::string_view Path = "/api/shop/buy";
    int article_id = 0;
    /// The player's holding of each payment item.
    std::vector<Ref<ItemEntity>> current_item_info;
    bool needs_menu_response_after_purchase = false;
    int quantity = 0;
    FIELDS(article_id, current_item_info, needs_menu_response_after_purchase, quantity)
};

struct ShopLineupUpdateResponse : ApiResponse {
    std::vector<Ref<MissionAchievedEntity>> achieved_missions;
    Ref<ShopMenu> after_menu;
    std::vector<Ref<ShopArticle>> articles;
    // Handled like updated_items in a purchase: the handler passes them to ToItemsUpdateEntity to
    // bring the player's holdings up to date.
    std::vector<Ref<ItemUpdatedItem>> used_items;
    FIELDS(achieved_missions, after_menu, articles, used_items)

    void OnAfterDeserialize() override;
};

struct ShopLineupUpdateRequest : ApiRequest<ShopLineupUpdateResponse> {
    static constexpr std::string_view Path = "/api/shop/lineup/update";
    bool is_for_free_update = false;
    int menu_id = 0;
    FIELDS(is_for_free_update, menu_id)
};

// Changes no entity, so whoever sent the request has to take the offers from the answer.
struct ShopProfCardSameAvatarFragmentArticlesResponse : ApiResponse {
    std::vector<Ref<ShopAvatarFragmentArticle>> avatar_fragment_articles;
    FIELDS(avatar_fragment_articles)
};

/// Asks for the offers of fragments of the member whose profile card an article is.
struct ShopProfCardSameAvatarFragmentArticlesRequest : ApiRequest<ShopProfCardSameAvatarFragmentArticlesResponse> {
    static constexpr std::string_view Path = "/api/shop/prof_card/same_avatar_fragment_articles";
    int article_id = 0;
    int menu_id = 0;
    FIELDS(article_id, menu_id)
};

} // namespace Orvel
