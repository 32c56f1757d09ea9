/*
 * Drives the shop's side menu of banners and its lineup of articles, and keeps both in step with
 * messages on the town's broker. A tapped banner publishes its menu id; the side menu moves the
 * selected flag between models it shares with its cells, then publishes the new selection, on
 * which the cells redraw. The lineup holds one menu, requests the details when that menu has no
 * articles yet, and passes taps out as streams of ids. Both panes swap in an updated menu by
 * matching its id. Message and tap handlers can run before Setup, so they cope with a missing
 * model or menu.
 */
#include "town/shop/shop_top_panes.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/shop/sale_tags.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_banner.h"
#include "common/widgets/items/price_widget.h"
#include "common/widgets/notices/common_lock.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/path_type.h"
#include "masterdata/resource_paths.h"
#include "messages/overlay_messages.h"
#include "messages/shop_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/shop/shop.h"
#include "network/entities/player/player_entity.h"
#include "town/shop/shop_badge_manager.h"
#include "town/shop/shop_top_messages.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Shop {
namespace {

// Subscribes on the town's broker for as long as the subscription's owner allows. With no current
// town nothing is subscribed, and a later town is not picked up, since the lookup happens once per
// call.
template <class Message, class Handler>
void ReceiveInTown(Component* owner, Handler handler)
{
    if (TownBroker* town = TownBroker::Current())
        town->Receive<Message>().Subscribe(owner, std::move(handler));
}

Handle<ShopBadgeManager> BadgeManager()
{
    return ComponentLocator::Get<ShopBadgeManager>();
}

// Read anew at each call, so a cell shows the level as it was when the cell was last set up. The
// player entity and its Player must exist, as neither is checked.
int VipLevel()
{
    return EntityRepository::Get<PlayerEntity>()->Player->VipLevel();
}

/// The limit that the lineup counts: the first of daily, weekly, monthly and total that the article has.
std::pair<int, int> ShownLimit(const IHasLimitArticle& article)
{
    // The order is purchased first, maximum second; the lineup cell unpacks the pair by position.
    return {PurchasedQuantity(article), MaxLimitQuantity(article)};
}

} // namespace

// The side menu.

void ShopSideMenuCell::OnWake()
{
    banner->Button()->OnClickUp().Subscribe(this, [this] { OnClick(); });
    ReceiveInTown<UpdateSelectSideMenuMessage>(this, [this](const UpdateSelectSideMenuMessage& message) {
        if (!model)
            return;
        // Runs for whichever menu was selected, because the cell that loses the selection has to
        // drop its frame too.
        UpdateSelected();
        const ShopMenu& menu = *model->ShopMenu;
        // Only the cell of the newly selected menu goes on, and only if its menu can carry a badge
        // for a new shop or updated articles. The manager gets the menu's next update time before
        // the badge's delayed hiding starts.
        if (model->IsSelected && menu.menu_id == message.MenuId &&
            (menu.is_display_badge_of_new_shop || menu.is_article_update)) {
            BadgeManager()->SetNextAutoUpdateAt(menu.menu_id, menu.NextAutoUpdateAt);
            UpdateBadge();
        }
    });
    ReceiveInTown<UpdateSideMenuBadgeMessage>(this, [this](const UpdateSideMenuBadgeMessage& message) {
        if (model && model->ShopMenu->menu_id == message.MenuId)
            UpdateBadge();
    });
    // A new rank may open menus on the spot.
    Broker::Receive<ClosePlayerRankUpEffectMessage>().Subscribe(this, [this] {
        if (model)
            UpdateLock();
    });
}

void ShopSideMenuCell::Setup(const Ref<ShopSideMenuModel>& cellModel)
{
    // Must be worked out before the model is replaced below. It tells a refresh of the same menu
    // from a cell reused for another one.
    const bool isSameMenu = !model || model->ShopMenu->menu_id == cellModel->ShopMenu->menu_id;
    model = cellModel;
    const ShopMenu& menu = *model->ShopMenu;
    UpdateSelected();
    // A refresh with an unchanged path skips the loader, so the banner's texture is not requested
    // again.
    if (banner->CurrentTexturePath() != model->BannerPath)
        banner->SetupTextureLoader(model->BannerPath);
    if (menu.useable_items.size() == 1) {
        const ShopUseableItem& item = *menu.useable_items.front();
        banner->SetupItemInfo(item.ItemType(), item.item_id, item.Possession());
    } else {
        banner->ItemInfoGo()->SetActive(false);
    }
    // A reused cell may still tick for its previous menu. Without this, a menu with no end would
    // have its remaining time set again each second by the old timer.
    remainingTimeTicks.DropAll();
    if (menu.HasEndAt) {
        banner->SetupRemainingTime(menu.EndAt);
        RunEvery(remainingTimeTicks, 1, [this] { banner->SetupRemainingTime(model->ShopMenu->EndAt); });
    } else {
        banner->RemainingTimeGo()->SetActive(false);
    }
    UpdateLock();
    // While a hide is pending for the same menu, the badge is left to that timer, so a refresh
    // does not cut the delay short. For another menu the timer is cancelled and the badge is
    // decided afresh.
    if (badgeHide.IsActive()) {
        if (isSameMenu)
            return;
        badgeHide.Dispose();
    }
    goBadge->SetActive(BadgeManager()->IsBadgeOn(menu));
}

void ShopSideMenuCell::UpdateSelected()
{
    goSelected->SetActive(model && model->IsSelected);
}

// Needs a model; the callers see to that. The lock shows one condition only, and player rank comes
// before VIP level: a closed menu with rank 20 and VIP level 3 shows rank 20.
void ShopSideMenuCell::UpdateLock()
{
    const ShopMenu& menu = *model->ShopMenu;
    const bool isOpen = menu.IsOpen();
    goLock->SetActive(!isOpen);
    if (isOpen)
        return;
    if (menu.open_player_rank >= 1)
        commonLock->Setup(CommonLock::LockType::PlayerRank, menu.open_player_rank);
    else if (menu.open_vip_level >= 1)
        commonLock->Setup(CommonLock::LockType::VipRank, menu.open_vip_level);
}

void ShopSideMenuCell::UpdateBadge()
{
    // A repeated call restarts the delay instead of leaving two timers running.
    badgeHide.Dispose();
    const int menuId = model->ShopMenu->menu_id;
    badgeHide = RunAfter(this, badgeHideDelayDuration, [this, menuId] {
        // The id is compared again because the cell may show another menu by the time the delay
        // ends.
        if (model && model->ShopMenu->menu_id == menuId)
            goBadge->SetActive(false);
        // Clears the finished timer, so that the next Setup decides the badge from the manager
        // again.
        badgeHide = {};
    });
}

void ShopSideMenuCell::OnClick()
{
    // The cell does not select itself: the side menu answers with a selection message. A tap on
    // the selected banner publishes nothing.
    if (model && !model->IsSelected)
        TownBroker::PublishIfInTown(ClickSideMenuMessage{model->ShopMenu->menu_id});
}

void ShopSideMenu::OnWake()
{
    scroll->Initialize();
    // Only a shown menu is tapped: a shop under another does not hear the taps on the menus of the one on top.
    ReceiveInTown<ClickSideMenuMessage>(this, [this](const ClickSideMenuMessage& click) {
        // No refresh is needed here, since the bound cells update their frames from the selection
        // message.
        if (IsActiveInHierarchy())
            SelectSideMenu(click.MenuId, false);
    });
    ReceiveInTown<UpdateShopMenuMessage>(this, [this](const UpdateShopMenuMessage& message) {
        for (const Ref<ShopSideMenuModel>& model : models) {
            // Only the menu inside the model is replaced. The selected flag and the `selected`
            // pointer stay valid, because the model object remains the same.
            if (model->ShopMenu->menu_id == message.Menu->menu_id)
                model->ShopMenu = message.Menu;
        }
        ScrollRefresh();
    });
}

void ShopSideMenu::Setup(const std::vector<Ref<ShopMenu>>& menus, Ref<ShopMenu> selectMenu)
{
    models.clear();
    selected = nullptr;
    for (const Ref<ShopMenu>& menu : menus)
        models.push_back(New<ShopSideMenuModel>(ShopSideMenuModel{
            .ShopMenu = menu, .BannerPath = ResourcePaths::Format(PathType::ShopSideMenuBanner, menu->resource_id)}));
    scroll->Bind<ShopSideMenuCell>(models);
    if (!selectMenu)
        selectMenu = FirstOrDefault(menus);
    if (!selectMenu) {
        LogError("ショップメニューがありません");
        TownBroker::PublishIfInTown(UpdateSelectSideMenuMessage{0});
        return;
    }
    // The clamp covers a menu whose index comes back negative: the list then opens at the first
    // banner, while the selection below still goes by id.
    scroll->ScrollToViewIndex(std::max(IndexOf(menus, selectMenu), 0), true);
    SelectSideMenu(selectMenu->menu_id, true);
}

void ShopSideMenu::SelectSideMenu(int menuId, bool isRefresh)
{
    // The old flag is cleared before the search, so an unknown id leaves no banner selected.
    if (selected)
        selected->IsSelected = false;
    selected =
        FirstOrDefault(models, [&](const Ref<ShopSideMenuModel>& model) { return model->ShopMenu->menu_id == menuId; });
    if (selected)
        selected->IsSelected = true;
    else
        LogError("ショップにMenuId:{0}が見つかりません", menuId);
    if (isRefresh)
        ScrollRefresh();
    // Published last, as the cells read IsSelected from their models on receipt. An id that was
    // not found goes out as 0.
    TownBroker::PublishIfInTown(UpdateSelectSideMenuMessage{selected ? menuId : 0});
}

void ShopSideMenu::ScrollRefresh()
{
    scroll->Refresh();
}

int ShopSideMenu::SelectedMenuId() const
{
    return selected ? selected->ShopMenu->menu_id : 0;
}

// The lineup.

void ShopGeneralLineupCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] {
        if (article)
            ReportTap();
    });
}

void ShopGeneralLineupCell::Setup(const Ref<ShopArticle>& cellArticle, bool isExchange)
{
    article = cellArticle;
    nameText->SetText(article->name);
    rewardItemThumbnail->Setup(article->RewardItemType(), article->reward_item_id, article->reward_item_quantity);

    limitTitleText->SetLocalizationKey(isExchange ? exchangeLimitTitleLocalization : shopLimitTitleLocalization);
    if (HasLimit(*article)) {
        const auto [purchased, max] = ShownLimit(*article);
        limitPurchasedText->SetLocalizationKey(hasLimitLocalization);
        // Shows what is left, then the maximum: with 2 bought of 5, the values are 3 and 5.
        limitPurchasedText->Format(max - purchased, max);
    } else {
        limitPurchasedText->SetLocalizationKey(noLimitLocalization);
    }

    const auto& payments = article->payment_items;
    singlePrice->SetActive(payments.size() < 2);
    if (payments.size() < 2) {
        if (const auto payment = FirstOrDefault(payments)) {
            singlePrice->Setup(payment->quantity, payment->ItemType(), payment->item_id);
            singlePrice->SetPriceColor(payment->IsShortage());
        }
    }
    // The loop runs over the price widgets, not the payments, so that unused ones are hidden. With
    // three widgets and two payments, the third is switched off; with a single payment, all are.
    for (size_t i = 0; i < multiplePrices.size(); ++i) {
        const bool isShown = payments.size() >= 2 && i < payments.size();
        multiplePrices[i]->SetActive(isShown);
        if (isShown)
            multiplePrices[i]->Setup(payments[i]->quantity, payments[i]->ItemType(), payments[i]->item_id);
    }

    goDiscount->SetActive(article->HasDiscountRate());
    if (article->HasDiscountRate())
        discountText->Set(article->display_discount_rate);
    // A total limit alone does not show this label; it only appears in the remaining count above.
    const bool hasPeriodLimit = article->HasDailyLimit() || article->HasWeeklyLimit() || article->HasMonthlyLimit();
    goLimit->SetActive(hasPeriodLimit);
    if (hasPeriodLimit)
        limitText->Setup(*article);

    const bool isSoldOut = IsSoldOut(*article);
    const bool isInsufficientVip = article->HasOpenVipRank() && VipLevel() < article->open_vip_level;
    goSoldOut->SetActive(isSoldOut);
    // Sold out wins over a VIP level that is too low, so the two labels are never shown together,
    // while the covers appear for either.
    goInsufficientVipRank->SetActive(!isSoldOut && isInsufficientVip);
    for (const Handle<EngineObject>& cover : goCovers)
        cover->SetActive(isSoldOut || isInsufficientVip);
}

void ShopGeneralLineup::OnWake()
{
    scroll->Initialize();
    scroll->OnCellTapped().Subscribe(this, [this](int index) {
        // The index is checked against the current menu, whose articles may not have arrived yet.
        if (menu && menu->Articles() && index >= 0 && index < Count(*menu->Articles()))
            articleTapped.Publish((*menu->Articles())[index]->article_id);
    });
    lineupUpdateButton->OnClickUp().Subscribe(this, [this] {
        if (menu)
            updateTapped.Publish(menu->menu_id);
    });
    ReceiveInTown<UpdateShopMenuMessage>(this, [this](const UpdateShopMenuMessage& message) {
        if (menu && message.Menu->menu_id == menu->menu_id)
            Setup(message.Menu);
    });
}

// Also the way back in for RequestShopDetail: a menu without articles is requested, and the
// response's menu is passed to Setup again, this time to fill the list.
void ShopGeneralLineup::Setup(Ref<ShopMenu> shown)
{
    menu = std::move(shown);
    commentText->SetText(menu->catch_copy);
    const auto& articles = menu->Articles();
    scroll->SetActive(articles.has_value());
    if (articles) {
        loadingIndicator->SetActive(false);
        listAlertMessage->SetActive(articles->empty());
        const bool isExchange = IsExchange(menu->MenuType());
        scroll->Bind<ShopGeneralLineupCell>(*articles,
                                            [isExchange](ShopGeneralLineupCell& cell, const Ref<ShopArticle>& article) {
                                                cell.Setup(article, isExchange);
                                            });
    } else {
        RequestShopDetail({});
    }

    lineupUpdateButton->SetInteractable(menu->is_article_update);
    // Dropped before the branches, so a rebind neither stacks a second timer nor lets the old one
    // overwrite the text of a menu that has no countdown.
    countdown.DropAll();
    if (menu->is_article_update && menu->IsOpen()) {
        // A lineup that is updated by hand only has no update to count down to.
        if (menu->HasNextAutoUpdateAt) {
            remainingTimeUntilLineupUpdateText->SetLocalizationKey(lineupUpdateDateTimeLocalization);
            RunEvery(countdown, 1, [this] { UpdateRemainingTimeUntilLineupUpdateText(); });
            // Fills in the time at once instead of relying on the first tick.
            UpdateRemainingTimeUntilLineupUpdateText();
        } else {
            remainingTimeUntilLineupUpdateText->SetLocalizationKey(noLineupUpdateDateTimeLocalization);
        }
        const int remaining = menu->RemainingFreeUpdateCount();
        freeLineupUpdateCountText->SetLocalizationKey(remaining != 0 ? lineupUpdateFreeCountLocalization
                                                                     : lineupUpdateNoRemainingFreeCountLocalization);
        freeLineupUpdateCountText->Format(remaining, menu->max_manual_update_count_by_free);
    } else {
        remainingTimeUntilLineupUpdateText->SetLocalizationKey(noLineupUpdateDateTimeLocalization);
        freeLineupUpdateCountText->SetLocalizationKey(noLineupUpdateFreeCountLocalization);
    }
}

void ShopGeneralLineup::UpdateRemainingTimeUntilLineupUpdateText()
{
    // An update time already past counts as zero, so the text stops there instead of going
    // negative.
    const TimeSpan left = std::max(menu->NextAutoUpdateAt - ServerDateTime::Now(), TimeSpan::Zero());
    // The span is added to a default DateTime so that it can be formatted as a clock time: 90
    // minutes left becomes 1:30.
    remainingTimeUntilLineupUpdateText->Set(DateTime() + left);
}

void ShopGeneralLineup::RequestShopDetail(std::function<void()> done)
{
    if (!menu)
        return;
    loadingIndicator->SetActive(true);
    listAlertMessage->SetActive(false);
    ShopDetailRequest request;
    request.menu_id = menu->menu_id;
    QueueRequest(std::move(request), this, [this, done = std::move(done)](const Ref<ShopDetailResponse>& response) {
        // Setup comes before `done`, so the callback finds the new menu in place. `done` may be
        // empty, as it is when Setup itself makes the request.
        Setup(response->menu);
        loadingIndicator->SetActive(false);
        if (done)
            done();
    });
}

void ShopGeneralLineup::ScrollReset()
{
    scroll->ScrollToTop();
}

float ShopGeneralLineup::GetScrollPosition() const
{
    return scroll->StartDistance();
}

void ShopGeneralLineup::SetScrollPosition(float position)
{
    scroll->ScrollToPosition(position);
}

REGISTER_COMPONENT(ShopSideMenuCell);
REGISTER_COMPONENT(ShopSideMenu);
REGISTER_COMPONENT(ShopGeneralLineupCell);
REGISTER_COMPONENT(ShopGeneralLineup);

} // namespace Orvel::Shop
