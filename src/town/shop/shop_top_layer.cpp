#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/shop_top_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/items/equipment_fragment_exchange_properties.h"
#include "common/dialogs/items/item_dialog_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/shop/shop_dialog_properties.h"
#include "common/notices/game_date_handler.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/equipment_set.h"
#include "masterdata/localization_text.h"
#include "messages/shop_messages.h"
#include "messages/town_broker.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/shop/shop.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/shop/shop_entity.h"
#include "town/member/catalog_dialog_properties.h"
#include "town/shop/shop_confirm.h"
#include "town/shop/shop_top_messages.h"
#include "town/shop/shop_top_panes.h"
#include "town/shop/shop_wallet.h"
#include "town/shop/town_shop_dialog_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Shop {
namespace {

Ref<ShopEntity> Shops()
{
    return EntityRepository::Get<ShopEntity>();
}

/// The shops and exchanges of the asked-for kinds: a side menu of them, the lineup of the selected one, purchases,
/// lineup updates, and the timers of the selected menu's end and of its next automatic update.
class TownShopTopLayer final : public ViewLayerOf<ShopTopProperties> {
    void OnDestroy() override { menuTimers.DropAll(); }
    void InitializeOnce() override;
    void OnLayerResume() override;
    void OnLayerPause() override;
    void OnLayerExit() override { HideWalletBar(); }
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnRefreshRequested() override;

    Ref<ShopMenu> SelectedMenu() const;
    /// Whether another shop, opened above this one, has read the list since this lineup was shown: the entity then
    /// holds that shop's menus, or copies of this one's without their articles.
    bool IsListReadElsewhere() const;

    void RequestShopList(std::function<void()> done);
    void OnFirstShopListResponse();
    void UpdateShopList(std::function<void()> done);
    void OnUpdatedShopList();
    void OnUpdateSelectSideMenu(int menuId);
    void OnUpdateShopMenu(const ShopMenu& menu);
    /// Says why a locked menu is locked. Answers whether it is open.
    bool CheckMenuOpen(const ShopMenu& menu);
    void SetupWalletBar();
    void UpdateExchangeItemButton();
    void SetupMenuTimer();
    void RunAutoUpdate(const ShopMenu& menu);
    void UpdateShopMenu();
    void OpenExpireDialog();
    void OnClickGeneralLineup(int articleId);
    void RequestShopBuy(const Ref<ShopArticle>& article, int quantity);
    void OnShopBuyResponse(const ShopBuyResponse& response, const ShopArticle& article);
    void OnClickLineupUpdate(int menuId);
    void RequestUpdateLineup(const Ref<ShopMenu>& menu);
    void ReloadWithScrollRestore();
    void OnClickCatalog();
    void OnClickExchangeItem();
    void OnClickClose() { PopView(); }

    Handle<ShopSideMenu> sideMenu;
    Handle<ShopGeneralLineup> generalLineup;
    Handle<CommonPushButton> catalogButton;
    Handle<CommonPushButton> exchangeItemButton;
    Handle<CommonPushButton> closeButton;
    Handle<UILocalizationText> titleText;
    std::string shopTitleLocalization = "TownShopTopLayer-Title";
    std::string exchangeTitleLocalization = "TownShopTopLayer-Title-Exchange";
    std::string shopNoCatalogToastLocalization = "TownShopTopLayer-Toast-NoCatalog-Shop";
    std::string exchangeNoCatalogToastLocalization = "TownShopTopLayer-Toast-NoCatalog-Exchange";
    std::string openPlayerRankToastLocalization = "TownShopTopLayer-Toast-OpenPlayerRank";
    std::string openVipLevelToastLocalization = "TownShopTopLayer-Toast-OpenVipLevel";
    std::string shopPurchasedDialogTitleLocalization = "TownShopTopLayer-Purchased-Title-Shop";
    std::string exchangePurchasedDialogTitleLocalization = "TownShopTopLayer-Purchased-Title-Exchange";
    std::string shopPurchasedDialogMessageLocalization = "TownShopTopLayer-Purchased-Message-Shop";
    std::string exchangePurchasedDialogMessageLocalization = "TownShopTopLayer-Purchased-Message-Exchange";
    std::string purchasedItemConvertDialogTitleLocalization = "TownShopTopLayer-Converted-Title";
    std::string purchasedItemConvertDialogMessageLocalization = "TownShopTopLayer-Converted-Message";
    std::string lineupUpdatedToastLocalization = "TownShopTopLayer-Toast-LineupUpdated";
    std::string lineupAutoUpdatedToastLocalization = "TownShopTopLayer-Toast-LineupAutoUpdated";
    std::string passedAutoUpdateTimeToastLocalization = "TownShopTopLayer-Toast-PassedAutoUpdateTime";
    FIELDS(sideMenu, generalLineup, catalogButton, exchangeItemButton, closeButton, titleText, shopTitleLocalization,
           exchangeTitleLocalization, shopNoCatalogToastLocalization, exchangeNoCatalogToastLocalization,
           openPlayerRankToastLocalization, openVipLevelToastLocalization, shopPurchasedDialogTitleLocalization,
           exchangePurchasedDialogTitleLocalization, shopPurchasedDialogMessageLocalization,
           exchangePurchasedDialogMessageLocalization, purchasedItemConvertDialogTitleLocalization,
           purchasedItemConvertDialogMessageLocalization, lineupUpdatedToastLocalization,
           lineupAutoUpdatedToastLocalization, passedAutoUpdateTimeToastLocalization)

    Lifetime menuTimers;
    float reserveResetScrollViewPosition = 0;
    /// The update time of each menu whose automatic update has run, so that an answer that still carries a time gone
    /// by asks for no second one.
    std::map<int, DateTimeOffset> autoUpdatedAt;
    /// Another view is above: the timers wait for the resume.
    bool isPaused = false;
    /// Resumed, and not yet told by what closed above whether the timers are armed again.
    bool areTimersAwaitingResult = false;
    /// The answer of a dialog that this shop asked has been heard, and what follows it done.
    bool isAnswerTaken = false;
};

void TownShopTopLayer::InitializeOnce()
{
    // A shop opened on exchange menus alone is the exchange, and says so.
    const std::vector<ShopMenuType> types = GetProperties()->MenuTypes();
    const bool isExchange = !types.empty() && All(types, [](ShopMenuType type) { return IsExchange(type); });
    titleText->SetLocalizationKey(isExchange ? exchangeTitleLocalization : shopTitleLocalization);
    catalogButton->OnClickUp().Subscribe(this, [this] { OnClickCatalog(); });
    exchangeItemButton->OnClickUp().Subscribe(this, [this] { OnClickExchangeItem(); });
    closeButton->OnClickUp().Subscribe(this, [this] { OnClickClose(); });
    if (TownBroker* town = TownBroker::Current()) {
        // A shop under another, the exchange over the shop, hears the choices of the one on top too.
        town->Receive<UpdateSelectSideMenuMessage>().Subscribe(this, [this](const auto& message) {
            if (message.MenuId == sideMenu->SelectedMenuId())
                OnUpdateSelectSideMenu(message.MenuId);
        });
        town->Receive<UpdateShopMenuMessage>().Subscribe(
            this, [this](const UpdateShopMenuMessage& message) { OnUpdateShopMenu(*message.Menu); });
    }
    // The VIP dialog, over whatever it was opened from, comes back to this shop with the VIP menu to select.
    GetView()->OnPoppedTo<PopToShopTopProperties>(this, [this](const PopToShopTopProperties& popTo) {
        if (std::exchange(isAnswerTaken, true))
            return;
        sideMenu->SelectSideMenu(popTo.SelectMenuId(), true);
    });
    generalLineup->OnArticleTapped().Subscribe(this, [this](int articleId) { OnClickGeneralLineup(articleId); });
    generalLineup->OnUpdateTapped().Subscribe(this, [this](int menuId) { OnClickLineupUpdate(menuId); });
    generalLineup->SetActive(false);
    exchangeItemButton->SetActive(false);
    RequestShopList([this] { OnFirstShopListResponse(); });
}

void TownShopTopLayer::OnLayerResume()
{
    isPaused = false;
    // The lineup, its purchases and the timers go by the entity's menus: this shop's own are read again, and the side
    // menu selects its menu anew with them.
    if (IsListReadElsewhere())
        return UpdateShopList({});
    SetupWalletBar();
    UpdateExchangeItemButton();
    // What closed above says in OnLayerResumeFrom what becomes of the timers, in this frame. A shop above is not heard
    // there, as a view of this one's name, so they are armed again once this frame has passed without a word.
    areTimersAwaitingResult = true;
    RunNextFrame(this, [this] {
        if (std::exchange(areTimersAwaitingResult, false) && !isPaused)
            SetupMenuTimer();
    });
}

void TownShopTopLayer::OnLayerPause()
{
    isPaused = true;
    areTimersAwaitingResult = false;
    menuTimers.DropAll();
    HideWalletBar();
}

Ref<ShopMenu> TownShopTopLayer::SelectedMenu() const
{
    const auto shops = EntityRepository::GetOrNull<ShopEntity>();
    if (!shops)
        return nullptr;
    const int id = GetProperties()->CurrentSelectMenuId;
    return FirstOrDefault(shops->Menus, [id](const Ref<ShopMenu>& menu) { return menu->menu_id == id; });
}

bool TownShopTopLayer::IsListReadElsewhere() const
{
    const Ref<ShopMenu>& shown = generalLineup->Menu();
    return GetProperties()->CurrentSelectMenuId != 0 && shown && SelectedMenu() != shown;
}

void TownShopTopLayer::RequestShopList(std::function<void()> done)
{
    ShopListRequest request;
    request.menu_types = GetProperties()->MenuTypesToIntArray();
    QueueRequest(std::move(request), this, [done = std::move(done)](const Ref<ShopListResponse>&) { done(); });
}

void TownShopTopLayer::OnFirstShopListResponse()
{
    Ref<ShopMenu> menu = SelectedMenu();
    if (!menu) {
        const int first = GetProperties()->FirstSelectMenuId();
        menu = FirstOrDefault(Shops()->Menus,
                              [first](const Ref<ShopMenu>& candidate) { return candidate->menu_id == first; });
    }
    sideMenu->Setup(Shops()->Menus, menu);
}

void TownShopTopLayer::UpdateShopList(std::function<void()> done)
{
    RequestShopList([this, done = std::move(done)] {
        sideMenu->Setup(Shops()->Menus, SelectedMenu());
        if (done)
            done();
    });
}

void TownShopTopLayer::OnUpdatedShopList()
{
    if (reserveResetScrollViewPosition > 0) {
        generalLineup->SetScrollPosition(reserveResetScrollViewPosition);
        reserveResetScrollViewPosition = 0;
    }
}

void TownShopTopLayer::OnUpdateSelectSideMenu(int menuId)
{
    GetProperties()->CurrentSelectMenuId = menuId;
    const Ref<ShopMenu> menu = SelectedMenu();
    menuTimers.DropAll();
    if (!menu) {
        generalLineup->SetActive(false);
        catalogButton->SetColor(false);
        exchangeItemButton->SetActive(false);
        return;
    }
    CheckMenuOpen(*menu);
    // Greyed, it still hears a tap, to say that this menu has no catalogue.
    catalogButton->SetColor(menu->CatalogType() != ShopCatalogType::none);
    generalLineup->SetActive(true);
    generalLineup->Setup(menu);
    generalLineup->ScrollReset();
    // A shop under another hears the choice of its menu there too: its timers wait for it to be shown again.
    if (!isPaused)
        SetupMenuTimer();
    SetupWalletBar();
    UpdateExchangeItemButton();
}

// The timers follow the selected menu's new copy; a paused screen re-arms them when it resumes.
void TownShopTopLayer::OnUpdateShopMenu(const ShopMenu& menu)
{
    if (menu.menu_id == GetProperties()->CurrentSelectMenuId && !isPaused)
        SetupMenuTimer();
}

bool TownShopTopLayer::CheckMenuOpen(const ShopMenu& menu)
{
    if (menu.IsOpen())
        return true;
    const PlayerPlayer& player = *EntityRepository::Get<PlayerEntity>()->Player;
    if (player.rank < menu.open_player_rank)
        ShowToast(this, LocalizationText::Format(openPlayerRankToastLocalization, menu.open_player_rank));
    else if (player.VipLevel() < menu.open_vip_level)
        ShowToast(this, LocalizationText::Format(openVipLevelToastLocalization, menu.open_vip_level));
    return false;
}

void TownShopTopLayer::SetupWalletBar()
{
    const Ref<ShopMenu> menu = SelectedMenu();
    if (!menu)
        return;
    std::vector<WalletItem> items;
    for (const Ref<ShopUseableItem>& item : menu->useable_items)
        items.push_back({WalletTypeOf(item->ItemType()), item->item_id});
    Broker::Publish(ActiveWalletBar{.IsActive = true,
                                    .WalletItems = std::move(items),
                                    .IsEnabledBgImage = false,
                                    .IsInteractableChargeButton = true});
}

void TownShopTopLayer::UpdateExchangeItemButton()
{
    const Ref<ShopMenu> menu = SelectedMenu();
    exchangeItemButton->SetActive(menu && Any(menu->useable_items, [](const Ref<ShopUseableItem>& item) {
                                      return item->ItemType() == ItemType::medal;
                                  }));
}

// A menu that updates itself is timed by its next update, unless it ends before that; any other menu by its end.
// Only a menu that has a next update time is timed by it: one without would be updated at once, and again with every
// answer.
void TownShopTopLayer::SetupMenuTimer()
{
    menuTimers.DropAll();
    const Ref<ShopMenu> menu = SelectedMenu();
    if (!menu)
        return;
    const DateTimeOffset now = ServerDateTime::Now();
    if (menu->is_article_update && menu->HasNextAutoUpdateAt &&
        (!menu->HasEndAt || menu->EndAt >= menu->NextAutoUpdateAt)) {
        const TimeSpan left = menu->NextAutoUpdateAt - now;
        if (left <= TimeSpan::Zero())
            return RunAutoUpdate(*menu);
        RunAfter(menuTimers, left.TotalSeconds(), [this] {
            if (const Ref<ShopMenu> timed = SelectedMenu())
                RunAutoUpdate(*timed);
        });
        return;
    }
    if (!menu->HasEndAt)
        return;
    const TimeSpan left = menu->EndAt - now;
    if (left <= TimeSpan::Zero())
        return OpenExpireDialog();
    RunAfter(menuTimers, left.TotalSeconds(), [this] { OpenExpireDialog(); });
}

// Once an update time.
void TownShopTopLayer::RunAutoUpdate(const ShopMenu& menu)
{
    const auto done = autoUpdatedAt.find(menu.menu_id);
    if (done != autoUpdatedAt.end() && done->second == menu.NextAutoUpdateAt)
        return;
    autoUpdatedAt[menu.menu_id] = menu.NextAutoUpdateAt;
    UpdateShopMenu();
}

void TownShopTopLayer::UpdateShopMenu()
{
    generalLineup->RequestShopDetail([this] { ShowLocalizedToast(this, lineupAutoUpdatedToastLocalization); });
}

void TownShopTopLayer::OpenExpireDialog()
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get("TownShopTopLayer-ExpireEndAtDialog-Title"));
    box->SetMessage(LocalizationText::Get("TownShopTopLayer-ExpireEndAtDialog-Message"));
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    box->SetIsRefresh(true);
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this](const PopCommonDialogProperties& closed) {
        if (!closed.IsRefresh())
            return;
        isAnswerTaken = true;
        ReloadWithScrollRestore();
    });
}

void TownShopTopLayer::OnClickGeneralLineup(int articleId)
{
    // The cell tapped is one of the lineup shown: the entity's menu may have been read again since, without its lineup.
    const Ref<ShopMenu> menu = generalLineup->Menu();
    const Ref<ShopArticle> article =
        menu && menu->Articles() ? FindEquals(*menu->Articles(), &ShopArticle::article_id, articleId) : nullptr;
    if (!article)
        return LogError("The shop has no ArticleId: {0}", articleId);

    if (article->RewardItemType() == ItemType::equipment_fragment) {
        const auto links = Table<EquipmentIdToExchangeRateIdData>().Where(
            [&](const EquipmentIdToExchangeRateIdData& row) { return row.ExchangeRateId == article->article_id; });
        if (!links.empty()) {
            const auto ids = Select(links, &EquipmentIdToExchangeRateIdData::EquipmentId);
            int equipmentId = ids.front();
            if (const auto owned = EntityRepository::GetOrNull<PlayerEquipmentEntity>()) {
                if (const auto held = FirstOrDefault(
                        owned->Equipments(), [&](const auto& piece) { return Contains(ids, piece->equipment_id); }))
                    equipmentId = held->equipment_id;
            }
            const auto exchange = New<CommonEquipmentFragmentExchangeDialogProperties>();
            exchange->SetEquipmentId(equipmentId);
            Director().Push(ViewNames::CommonEquipmentFragmentExchange, exchange);
            return;
        }
    }
    if (article->IsRewardItemIsBox()) {
        const auto question = New<ConfirmProperties>();
        question->SetViewName(std::string(ViewNames::TownShopTop));
        question->SetIsExchange(IsExchange(menu->MenuType()));
        question->SetIsSlider(true);
        question->SetItemPackInfo(New<ShopBoxPackInfo>(article, menu));
        Director()
            .Push(ViewNames::CommonShopConfirmPackDialog, question)
            .OnResult(this, [this](const PopConfirmProperties& pack) {
                const auto box = pack.ConfirmedItemPackInfo.As<const ShopBoxPackInfo>();
                if (pack.ClickButtonType() == ViewButtonType::Back || !box)
                    return;
                isAnswerTaken = true;
                RequestShopBuy(box->Article(), pack.PurchaseCount());
            });
        return;
    }
    const auto confirm = New<ShopConfirmProperties>();
    confirm->SetConfirmArticle(New<ShopConfirmArticle>(article, menu));
    Director()
        .Push(ViewNames::TownShopConfirmDialog, confirm)
        .OnResult(this, [this](const PopShopConfirmProperties& confirmed) {
            if (!confirmed.IsClickPurchaseButton())
                return;
            isAnswerTaken = true;
            RequestShopBuy(confirmed.Article(), confirmed.PurchaseCount());
        });
}

void TownShopTopLayer::RequestShopBuy(const Ref<ShopArticle>& article, int quantity)
{
    // At or after the update time the lineup is no longer the one on sale; once that update has run, the server says.
    const Ref<ShopMenu> menu = SelectedMenu();
    if (menu && menu->HasNextAutoUpdateAt && menu->NextAutoUpdateAt <= ServerDateTime::Now()) {
        const auto done = autoUpdatedAt.find(menu->menu_id);
        if (done == autoUpdatedAt.end() || done->second != menu->NextAutoUpdateAt)
            return RunAutoUpdate(*menu);
    }
    ShopBuyRequest request;
    request.article_id = article->article_id;
    for (const Ref<ShopPaymentItem>& payment : article->payment_items)
        request.current_item_info.push_back(
            New<ItemEntity>(payment->item_id, payment->Possession(), payment->item_type));
    request.needs_menu_response_after_purchase = true;
    request.quantity = quantity;
    QueueRequest(std::move(request), this,
                 [this, article](const Ref<ShopBuyResponse>& response) { OnShopBuyResponse(*response, *article); });
}

void TownShopTopLayer::OnShopBuyResponse(const ShopBuyResponse& response, const ShopArticle& article)
{
    const bool isExchange = response.after_menu && IsExchange(response.after_menu->MenuType());
    const auto gained = Where(response.updated_items, [](const auto& item) { return item->GainedQuantity() > 0; });
    const auto purchased = New<CommonPurchasedDialogProperties>();
    purchased->SetTitle(LocalizationText::Get(isExchange ? exchangePurchasedDialogTitleLocalization
                                                         : shopPurchasedDialogTitleLocalization));
    purchased->SetMessage(LocalizationText::Format(isExchange ? exchangePurchasedDialogMessageLocalization
                                                              : shopPurchasedDialogMessageLocalization,
                                                   article.name, article.reward_item_quantity * response.quantity));
    purchased->SetPurchasedItems(Select(gained, &ItemUpdatedItem::ToCommonItemListContent));
    purchased->SetWalletItems(Select(article.payment_items, [](const Ref<ShopPaymentItem>& payment) {
        return WalletItem{WalletTypeOf(payment->ItemType()), payment->item_id};
    }));
    const Ref<View> purchasedView = ViewDirector::CreateView(ViewNames::CommonPurchasedDialog, purchased);
    purchasedView->OnResult(this, [this] {
        const Ref<ShopMenu> menu = SelectedMenu();
        if (menu && menu->MenuType() == ShopMenuType::exchange_prof_card)
            reserveResetScrollViewPosition = generalLineup->GetScrollPosition();
    });
    ItemDialogUtility::StartGetFlow(purchasedView, response.updated_items, response.converted_items,
                                    purchasedItemConvertDialogTitleLocalization,
                                    purchasedItemConvertDialogMessageLocalization, response.opened_sub_unit_memorias);
}

void TownShopTopLayer::OnClickLineupUpdate(int menuId)
{
    const Ref<ShopMenu> menu = FindEquals(Shops()->Menus, &ShopMenu::menu_id, menuId);
    if (!menu || !CheckMenuOpen(*menu))
        return;
    const auto refresh = New<ShopRefreshDialogProperties>();
    refresh->SetShopMenu(menu);
    Director()
        .Push(ViewNames::TownShopRefreshDialog, refresh)
        .OnResult(this, [this](const PopShopRefreshDialogProperties& refresh) {
            if (!refresh.IsClickUpdate())
                return;
            if (const Ref<ShopMenu> selected = SelectedMenu()) {
                isAnswerTaken = true;
                RequestUpdateLineup(selected);
            }
        });
}

void TownShopTopLayer::RequestUpdateLineup(const Ref<ShopMenu>& menu)
{
    if (menu->HasNextAutoUpdateAt && menu->NextAutoUpdateAt <= ServerDateTime::Now()) {
        ShowLocalizedToast(this, passedAutoUpdateTimeToastLocalization);
        return UpdateShopList({});
    }
    ShopLineupUpdateRequest request;
    request.menu_id = menu->menu_id;
    request.is_for_free_update = menu->RemainingFreeUpdateCount() > 0;
    QueueRequest(std::move(request), this, [this](const Ref<ShopLineupUpdateResponse>&) {
        ShowLocalizedToast(this, lineupUpdatedToastLocalization);
    });
}

void TownShopTopLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& /*result*/)
{
    areTimersAwaitingResult = false;
    Broker::Publish(SuppressCheckNextDayMessage{{this, false}});
    if (viewName == ViewNames::CommonEquipmentFragmentExchange)
        sideMenu->ScrollRefresh();

    // An answer of ours, heard on its push, or the VIP menu that a pop to this shop selected, has done what follows.
    if (std::exchange(isAnswerTaken, false))
        return;
    if (Shops()->IsNeedUpdateShopMenuList)
        ReloadWithScrollRestore();
    else
        SetupMenuTimer();
}

void TownShopTopLayer::OnRefreshRequested()
{
    // The resume has read the list again already when it was out of date.
    if (!Shops()->IsNeedUpdateShopMenuList)
        ReloadWithScrollRestore();
}

void TownShopTopLayer::ReloadWithScrollRestore()
{
    UpdateShopList([this] { OnUpdatedShopList(); });
}

void TownShopTopLayer::OnClickCatalog()
{
    const Ref<ShopMenu> menu = SelectedMenu();
    if (!menu)
        return;
    if (menu->CatalogType() == ShopCatalogType::none)
        return ShowLocalizedToast(this, IsExchange(menu->MenuType()) ? exchangeNoCatalogToastLocalization
                                                                     : shopNoCatalogToastLocalization);
    const auto catalog = New<TownMemberCatalogDialogProperties>();
    catalog->SetShopCatalogType(menu->catalog_type);
    Director().Push(ViewNames::TownMemberCatalogDialog, catalog);
}

void TownShopTopLayer::OnClickExchangeItem()
{
    const auto items = New<CommonExchangeItemsProperties>();
    items->CategoryType = MedalCategoryType::exchange_item;
    Director().Push(ViewNames::CommonExchangeItems, items);
}

REGISTER_COMPONENT(TownShopTopLayer);

} // namespace
} // namespace Orvel::Shop
