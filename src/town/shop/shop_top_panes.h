#pragma once

#include "engine/reactive/stream.h"
#include "engine/scene/lifetime.h"
#include "network/apis/shop/shop_records.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CommonBanner;
class CommonItemTypeThumbnail;
class CommonLock;
class CommonPushButton;
class InfiniteGridScroll;
class Price;
class ShopArticleLimitText;
class Text;
class UILocalizationText;

namespace Shop {

/// One banner of the side menu.
struct ShopSideMenuModel {
    Ref<Orvel::ShopMenu> ShopMenu;
    bool IsSelected = false;
    std::string BannerPath;
};

/// A menu's banner: its currency, its time left, its lock and its badge.
class ShopSideMenuCell final : public InfiniteGridCell {
public:
    void OnWake() override;
    void OnDestroy() override { remainingTimeTicks.DropAll(); }
    void Setup(const Ref<ShopSideMenuModel>& model);
    void UpdateLock();
    /// Hides the badge a moment after the menu has been seen.
    void UpdateBadge();

private:
    void OnClick();
    void UpdateSelected();

    Handle<CommonBanner> banner;
    Handle<EngineObject> goSelected;
    Handle<EngineObject> goLock;
    Handle<CommonLock> commonLock;
    Handle<EngineObject> goBadge;
    float badgeHideDelayDuration = 0.3f;
    FIELDS(banner, goSelected, goLock, commonLock, goBadge, badgeHideDelayDuration)

    Ref<ShopSideMenuModel> model;
    Subscription badgeHide;
    Lifetime remainingTimeTicks;
};

/// The menus, one banner each, with one selected.
class ShopSideMenu final : public Component {
public:
    void OnWake() override;
    /// Without `selectMenu`, the first menu; with no menus, nothing.
    void Setup(const std::vector<Ref<ShopMenu>>& menus, Ref<ShopMenu> selectMenu);
    /// An id that no banner carries selects nothing and is logged.
    void SelectSideMenu(int menuId, bool isRefresh);
    void ScrollRefresh();
    /// 0 while none is.
    int SelectedMenuId() const;

private:
    Handle<InfiniteGridScroll> scroll;
    FIELDS(scroll)

    std::vector<Ref<ShopSideMenuModel>> models;
    Ref<ShopSideMenuModel> selected;
};

/// One article: its reward, prices, limits and covers.
class ShopGeneralLineupCell final : public InfiniteGridCell {
public:
    void OnWake() override;
    void Setup(const Ref<ShopArticle>& article, bool isExchange);

private:
    Handle<CommonPushButton> button;
    Handle<Text> nameText;
    Handle<CommonItemTypeThumbnail> rewardItemThumbnail;
    Handle<UILocalizationText> limitTitleText;
    Handle<UILocalizationText> limitPurchasedText;
    Handle<Price> singlePrice;
    std::vector<Handle<Price>> multiplePrices;
    Handle<EngineObject> goLimit;
    Handle<ShopArticleLimitText> limitText;
    Handle<EngineObject> goDiscount;
    Handle<UILocalizationText> discountText;
    Handle<EngineObject> goSoldOut;
    Handle<EngineObject> goInsufficientVipRank;
    std::vector<Handle<EngineObject>> goCovers;
    std::string noLimitLocalization = "ShopGeneralLineupCell-NoLimit";
    std::string hasLimitLocalization = "ShopGeneralLineupCell-HasLimit";
    std::string shopLimitTitleLocalization = "ShopGeneralLineupCell-LimitTitle-Shop";
    std::string exchangeLimitTitleLocalization = "ShopGeneralLineupCell-LimitTitle-Exchange";
    FIELDS(button, nameText, rewardItemThumbnail, limitTitleText, limitPurchasedText, singlePrice, multiplePrices,
           goLimit, limitText, goDiscount, discountText, goSoldOut, goInsufficientVipRank, goCovers,
           noLimitLocalization, hasLimitLocalization, shopLimitTitleLocalization, exchangeLimitTitleLocalization)

    Ref<ShopArticle> article;
};

/// The articles of the selected menu, its update button and the time to its next automatic update.
class ShopGeneralLineup final : public Component {
public:
    void OnWake() override;
    void OnDestroy() override { countdown.DropAll(); }
    void Setup(Ref<ShopMenu> menu);
    /// Nothing, and no `done`, without a menu.
    void RequestShopDetail(std::function<void()> done);
    void ScrollReset();
    float GetScrollPosition() const;
    void SetScrollPosition(float position);
    const Ref<ShopMenu>& Menu() const { return menu; }
    /// The id of each article that is tapped.
    Stream<int> OnArticleTapped() const { return articleTapped; }
    /// The menu's id at each tap of the update button.
    Stream<int> OnUpdateTapped() const { return updateTapped; }

private:
    void UpdateRemainingTimeUntilLineupUpdateText();

    Subject<int> articleTapped;
    Subject<int> updateTapped;

    Handle<InfiniteGridScroll> scroll;
    Handle<Text> commentText;
    Handle<CommonPushButton> lineupUpdateButton;
    Handle<UILocalizationText> remainingTimeUntilLineupUpdateText;
    Handle<UILocalizationText> freeLineupUpdateCountText;
    Handle<EngineObject> listAlertMessage;
    Handle<EngineObject> loadingIndicator;
    std::string lineupUpdateDateTimeLocalization = "ShopGeneralLineup-UpdateIn";
    std::string noLineupUpdateDateTimeLocalization = "ShopGeneralLineup-NoUpdate";
    std::string lineupUpdateFreeCountLocalization = "ShopGeneralLineup-FreeCount";
    std::string noLineupUpdateFreeCountLocalization = "ShopGeneralLineup-NoFreeCount";
    std::string lineupUpdateNoRemainingFreeCountLocalization = "ShopGeneralLineup-NoRemainingFreeCount";
    FIELDS(scroll, commentText, lineupUpdateButton, remainingTimeUntilLineupUpdateText, freeLineupUpdateCountText,
           listAlertMessage, loadingIndicator, lineupUpdateDateTimeLocalization, noLineupUpdateDateTimeLocalization,
           lineupUpdateFreeCountLocalization, noLineupUpdateFreeCountLocalization,
           lineupUpdateNoRemainingFreeCountLocalization)

    Ref<ShopMenu> menu;
    Lifetime countdown;
};

} // namespace Shop
} // namespace Orvel
