/*
 * Runs three shop dialogs: the confirmation of one article, the question whether to refresh a
 * lineup, and a chart of fragment offers opened from the confirmation. Each layer takes its input
 * from its properties, prepares its widgets in InitializeOnce and then opens its frame. The first
 * two note the player's answer in a result object and close the frame, whose closed event pops the
 * view with that result, so cancelling and agreeing leave by one path. Buying and refreshing are
 * left to whoever opened the dialog; the one request queued here fetches the chart's offers.
 */
#include "base/containers/collections.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/shop/confirm_slider.h"
#include "common/dialogs/shop/confirm_utility.h"
#include "common/dialogs/shop/equipment_utility.h"
#include "common/dialogs/spend/add_count_properties.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_banner.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/items/price_widget.h"
#include "common/widgets/members/member_cells.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "messages/overlay_messages.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/shop/shop.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/shop/shop_entity.h"
#include "town/shop/shop_confirm.h"
#include "town/shop/shop_wallet.h"
#include "town/shop/town_shop_dialog_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Shop {
namespace {

/// The payment items of an article, last first, as the wallet bar of a confirmation shows them.
void ShowPaymentWallet(const std::vector<Ref<ShopPaymentItem>>& payments, bool isEnabledBgImage)
{
    std::vector<WalletItem> items;
    // Payments A, B, C reach the bar as C, B, A. An empty list still publishes an active bar, with
    // no items in it.
    for (auto it = payments.rbegin(); it != payments.rend(); ++it)
        items.push_back({WalletTypeOf((*it)->ItemType()), (*it)->item_id});
    Broker::Publish(ActiveWalletBar{.IsActive = true,
                                    .WalletItems = std::move(items),
                                    .IsEnabledBgImage = isEnabledBgImage,
                                    .IsInteractableChargeButton = true,
                                    .IsSpecialCommercialCode = true});
}

CommonDialogBase::ButtonParameters ButtonOf(ButtonType type, std::string key)
{
    return {.buttonType = type, .labelNameLocalization = std::move(key)};
}

/// Confirms an ordinary article: with a count slider when it has one price, for one when it has several.
class TownShopConfirmDialogLayer final : public ViewLayerOf<ShopConfirmProperties> {
private:
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnLayerAppear() override;

    // Dereferenced unchecked, here and in Article(): whoever pushes this view must have set the
    // confirm article in its properties.
    const ShopConfirmArticle& Confirm() const { return *GetProperties()->ConfirmArticle(); }
    const ShopArticle& Article() const { return *Confirm().Article(); }
    /// Of the shop's key or the exchange's.
    const std::string& Key(const std::string& shop, const std::string& exchange) const
    {
        return isExchange ? exchange : shop;
    }

    void SetupSlider();
    void OnUpdateSlider(int count);
    void UpdateButton();
    void OnClickPurchase();
    void Purchase();
    void OpenPriceList() const;
    void OpenMemberFragmentChart();

    // The view holds a frame and a contents block for each of the two layouts. InitializeOnce
    // picks one pair and deactivates the other frame.
    Handle<CommonUniqueDialog> multiplePriceDialog;
    Handle<CommonUniqueDialog> sliderDialog;
    Handle<ShopConfirmContents> multiplePriceDialogInformation;
    Handle<ShopConfirmContents> sliderDialogInformation;
    Handle<ConfirmSlider> slider;
    Handle<EngineObject> goPriceRateTag;
    Handle<UILocalizationText> priceRateText;
    Handle<CommonPushButton> priceRateButton;
    Handle<EngineObject> exchangeMemberFragment;
    Handle<CommonPushButton> exchangeMemberConfirmButton;
    // The keys come in pairs, shop and exchange, and are chosen between through Key().
    std::string shopTitleLocalization = "dialog_title_confirm_buy";
    std::string exchangeTitleLocalization = "dialog_title_confirm_trade";
    std::string shopPurchaseButtonLocalization = "dialog_button_buy";
    std::string exchangePurchaseButtonLocalization = "dialog_button_trade";
    std::string shopPriceRateLocalization = "ShopConfirm-PriceRate-Shop";
    std::string exchangePriceRateLocalization = "ShopConfirm-PriceRate-Exchange";
    std::string shopPriceListTitleLocalization = "AddCount-PriceList";
    std::string exchangePriceListTitleLocalization = "ShopConfirm-ListTitle-Exchange";
    std::string shopPriceListAddCountRangeTitleLocalization = "AddCountPriceList-Range";
    std::string exchangePriceListAddCountRangeTitleLocalization = "ShopConfirm-ListRange-Exchange";
    std::string shopPriceListAddedCountTitleLocalization = "AddCountPriceList-Added";
    std::string exchangePriceListAddedCountTitleLocalization = "ShopConfirm-ListAdded-Exchange";
    FIELDS(multiplePriceDialog, sliderDialog, multiplePriceDialogInformation, sliderDialogInformation, slider,
           goPriceRateTag, priceRateText, priceRateButton, exchangeMemberFragment, exchangeMemberConfirmButton,
           shopTitleLocalization, exchangeTitleLocalization, shopPurchaseButtonLocalization,
           exchangePurchaseButtonLocalization, shopPriceRateLocalization, exchangePriceRateLocalization,
           shopPriceListTitleLocalization, exchangePriceListTitleLocalization,
           shopPriceListAddCountRangeTitleLocalization, exchangePriceListAddCountRangeTitleLocalization,
           shopPriceListAddedCountTitleLocalization, exchangePriceListAddedCountTitleLocalization)

    Ref<PopShopConfirmProperties> result = New<PopShopConfirmProperties>();
    // Changed by the slider's callback alone, so an article with several prices, which gets no
    // slider, is bought once.
    int purchaseCount = 1;
    bool isExchange = false;
    bool isMultiplePrice = false;
    // These two point at the chosen pair and are unset until InitializeOnce has run; the methods
    // below use them without asking which layout it is.
    Handle<CommonUniqueDialog> dialog;
    Handle<ShopConfirmContents> information;
};

void TownShopConfirmDialogLayer::InitializeOnce()
{
    priceRateButton->OnClickUp().Subscribe(this, [this] { OpenPriceList(); });
    exchangeMemberConfirmButton->OnClickUp().Subscribe(this, [this] { OpenMemberFragmentChart(); });
    // A new player rank can meet the rank the menu asks for while this dialog is open, so the
    // button's colour is worked out again.
    Broker::Receive<ClosePlayerRankUpEffectMessage>().Subscribe(this, [this] { UpdateButton(); });

    // Must be set before the first call of Key() below, which would otherwise pick the shop's
    // texts for an exchange.
    isExchange = IsExchange(Confirm().Menu()->MenuType());
    // The article goes into the result at once, even if the player then cancels. What tells a
    // purchase from a cancel is the flag that Purchase() sets.
    result->SetArticle(Confirm().Article());
    exchangeMemberFragment->SetActive(Confirm().Menu()->MenuType() == ShopMenuType::exchange_prof_card);
    // Two payment items or more take the layout without a slider; one, or none, takes the slider.
    isMultiplePrice = Article().payment_items.size() > 1;
    dialog = isMultiplePrice ? multiplePriceDialog : sliderDialog;
    information = isMultiplePrice ? multiplePriceDialogInformation : sliderDialogInformation;
    (isMultiplePrice ? sliderDialog : multiplePriceDialog)->SetActive(false);
    information->Setup(Confirm());
    // Whatever closes the frame, the view is popped from here, with the result as it stands at
    // that moment.
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(result); });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            OnClickPurchase();
    });
    // A reference to the frame's own parameters: the title and buttons are written in place,
    // before OnLayerAppearOnce opens the frame.
    CommonUniqueDialog::Parameters& frame = dialog->CurrentParameters();
    frame.titleLocalization = Key(shopTitleLocalization, exchangeTitleLocalization);
    frame.buttonParameters = {
        ButtonOf(ButtonType::Back, "dialog_button_cancel"),
        ButtonOf(ButtonType::Normal1, Key(shopPurchaseButtonLocalization, exchangePurchaseButtonLocalization))};
}

void TownShopConfirmDialogLayer::OnLayerAppearOnce()
{
    dialog->Open();
}

// Holds what depends on the player's possessions and purchases so far, apart from the fixed setup
// in InitializeOnce. UpdatePrices() relies on the contents having been set up there.
void TownShopConfirmDialogLayer::OnLayerAppear()
{
    ShowPaymentWallet(Article().payment_items, false);
    information->UpdatePrices();
    if (!isMultiplePrice)
        SetupSlider();
    UpdateButton();
}

void TownShopConfirmDialogLayer::SetupSlider()
{
    goPriceRateTag->SetActive(Article().HasPriceVariation());
    // Without a current step the rate text is left as it is. The tag around it goes by
    // HasPriceVariation() instead.
    if (const auto step = Article().CurrentPriceVariation()) {
        priceRateText->SetLocalizationKey(Key(shopPriceRateLocalization, exchangePriceRateLocalization));
        priceRateText->Set(step->Price);
    }
    // The slider reports its count through the callback, which keeps purchaseCount and the prices
    // shown in step with each other.
    slider->Setup(Confirm(), isExchange, [this](int count) { OnUpdateSlider(count); });
}

void TownShopConfirmDialogLayer::OnUpdateSlider(int count)
{
    purchaseCount = count;
    information->UpdatePurchaseCount(count);
}

// Dimmed, it can still be pressed, and then says what is wrong.
void TownShopConfirmDialogLayer::UpdateButton()
{
    // The frame may have no such button to give, hence the test. Only the colour depends on
    // CanPurchase(); the press still reaches OnClickPurchase().
    if (const auto button = dialog->GetCommonDialogButton(ButtonType::Normal1))
        button->GetButton()->SetColor(ConfirmUtility::CanPurchase(Confirm()));
}

void TownShopConfirmDialogLayer::OnClickPurchase()
{
    // A failed check leaves the dialog open and the result untouched.
    if (!ConfirmUtility::CheckBeforePurchase(Confirm(), isExchange, this))
        return;
    // The purchase is passed in as a callback as well as being called here: on true it goes ahead
    // at once, on false it happens only if the check runs the callback.
    if (EquipmentUtility::CheckEquipmentExclusive(Article().RewardItemType(), Article().reward_item_id, this,
                                                  [this] { Purchase(); }))
        Purchase();
}

void TownShopConfirmDialogLayer::Purchase()
{
    // The flag and the count have to be in the result before Close(), because the closed event
    // hands that result over.
    result->SetIsClickPurchaseButton(true);
    result->SetPurchaseCount(purchaseCount);
    dialog->Close();
}

void TownShopConfirmDialogLayer::OpenPriceList() const
{
    if (!Article().HasPriceVariation())
        return;
    const auto list = New<CommonAddCountPriceListDialogProperties>();
    // The article's own variation rows are handed over as rows of the interface that the price
    // list reads, together with the total bought so far, which places the player among the steps.
    list->SetAddCountMasterData(ToListOf<Row<IAddCountMasterData>>(Article().PriceVariations));
    list->SetAddedCount(Article().total_purchased_quantity);
    list->SetTitleLocalization(Key(shopPriceListTitleLocalization, exchangePriceListTitleLocalization));
    list->SetAddCountRangeTitleLocalization(
        Key(shopPriceListAddCountRangeTitleLocalization, exchangePriceListAddCountRangeTitleLocalization));
    list->SetAddedCountTitleLocalization(
        Key(shopPriceListAddedCountTitleLocalization, exchangePriceListAddedCountTitleLocalization));
    Director().Push(ViewNames::CommonAddCountPriceListDialog, list);
}

void TownShopConfirmDialogLayer::OpenMemberFragmentChart()
{
    // A Ref of its own, captured by value in the callbacks below, keeps the article alive until
    // the response has come.
    const Ref<ShopArticle> article = Confirm().Article();
    // Shared by the cached and the requested path, so both open the same chart. It captures the
    // article and not the layer.
    const auto open = [article](const ShopProfCardSameAvatarFragmentArticlesResponse& response) {
        const auto chart = New<TownShopExchangeMemberFragmentChartDialogProperties>();
        chart->SetShopAvatarFragmentArticles(response.avatar_fragment_articles);
        chart->SetArticle(article);
        Director().Push(ViewNames::TownShopExchangeMemberFragmentChartDialog, chart);
    };
    const auto shops = EntityRepository::Get<ShopEntity>();
    // Looked up by article id. A hit opens the chart in this call, without a request.
    if (const auto cached = shops->GetCachedProfCardSameAvatarArticles(article->article_id))
        return open(*cached);
    ShopProfCardSameAvatarFragmentArticlesRequest request;
    request.article_id = article->article_id;
    request.menu_id = Confirm().Menu()->menu_id;
    QueueRequest(
        std::move(request), this, [open, article](const Ref<ShopProfCardSameAvatarFragmentArticlesResponse>& response) {
            // Stored before the chart opens, so that the next press for this article finds it in
            // the cache.
            EntityRepository::Get<ShopEntity>()->AddCachedProfCardSameAvatarArticles(article->article_id, response);
            open(*response);
        });
}

/// Asks whether to refresh a menu's lineup, free while free updates are left and for coins after. It only answers.
class TownShopRefreshDialogLayer final : public ViewLayerOf<ShopRefreshDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnLayerAppear() override;

    const ShopMenu& Menu() const { return *GetProperties()->ShopMenu(); }
    // Read from the menu on each call rather than stored, so title, price and wallet bar follow
    // the count the menu holds at that time.
    bool IsFree() const { return Menu().RemainingFreeUpdateCount() > 0; }
    void OnClickUpdate();

    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> vipLevelText;
    Handle<UILocalizationText> remainingFreeUpdateText;
    Handle<Orvel::Price> price;
    Handle<UILocalizationText> messageText;
    Handle<CommonSalesPeriod> period;
    std::string titleLocalization = "TownShopRefreshDialog-Title";
    std::string freeUpdateTitleLocalization = "TownShopRefreshDialog-FreeTitle";
    std::string messageLocalization = "TownShopRefreshDialog-Message";
    std::string freeUpdateMessageLocalization = "TownShopRefreshDialog-FreeMessage";
    FIELDS(dialog, vipLevelText, remainingFreeUpdateText, price, messageText, period, titleLocalization,
           freeUpdateTitleLocalization, messageLocalization, freeUpdateMessageLocalization)

    Ref<PopShopRefreshDialogProperties> result = New<PopShopRefreshDialogProperties>();
};

void TownShopRefreshDialogLayer::InitializeOnce()
{
    vipLevelText->Set(EntityRepository::Get<PlayerEntity>()->Player->VipLevel());
    remainingFreeUpdateText->Set(Menu().RemainingFreeUpdateCount());
    price->SetActive(!IsFree());
    messageText->SetLocalizationKey(IsFree() ? freeUpdateMessageLocalization : messageLocalization);

    // On the zero date, so that a time-of-day format shows what is left.
    const DateTimeOffset now = ServerDateTime::Now();
    // With the next update at 15:30 and the time now 13:15, left is the zero date at 02:15. An
    // update time already reached leaves it at 00:00 instead of going below the smallest date.
    DateTimeOffset left = DateTimeOffset::MinValue();
    if (Menu().HasNextAutoUpdateAt && Menu().NextAutoUpdateAt > now)
        left = left + (Menu().NextAutoUpdateAt - now);
    period->Setup(left, !Menu().HasNextAutoUpdateAt);

    // This dialog takes its wallet bar down itself before it pops, whether or not the refresh was
    // agreed to.
    dialog->OnClosed().Subscribe(this, [this] {
        HideWalletBar();
        PopOwnView(result);
    });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            OnClickUpdate();
    });
    dialog->CurrentParameters().titleLocalization = IsFree() ? freeUpdateTitleLocalization : titleLocalization;
}

void TownShopRefreshDialogLayer::OnLayerAppearOnce()
{
    dialog->Open();
}

void TownShopRefreshDialogLayer::OnLayerAppear()
{
    price->SetActive(!IsFree());
    // A free refresh costs nothing, so neither the bar nor the amount is set up for it.
    if (IsFree())
        return HideWalletBar();
    Broker::Publish(ActiveWalletBar{.IsActive = true,
                                    .WalletItems = {{ItemType::paid_coin, 0}},
                                    .IsEnabledBgImage = true,
                                    .IsInteractableChargeButton = true,
                                    .IsSpecialCommercialCode = true});
    price->Setup(Menu().needs_coin_for_manual_update, ItemType::coin, 0);
}

void TownShopRefreshDialogLayer::OnClickUpdate()
{
    const int64_t coins = ToPossession(ItemType::coin, 0);
    const int cost = Menu().needs_coin_for_manual_update;
    // Coins count only once the free updates are used up, and exactly the cost is enough. With 30
    // coins and a cost of 50, the shortage dialog is told 20; this dialog stays open below it and
    // its result still says no update.
    if (Menu().RemainingFreeUpdateCount() == 0 && coins < cost) {
        const auto shortage = New<CommonShortageDialogProperties>();
        shortage->SetShortageCoinCount(cost - coins);
        Director().Push(ViewNames::CommonShortageDialog, shortage);
        return;
    }
    // Set before Close(), as the closed event passes the result on. The opener reads this flag to
    // decide whether to request the new lineup.
    result->SetIsClickUpdate(true);
    dialog->Close();
}

/// For information: the offers of the fragments of the member's other costumes, and which she has already.
class TownShopExchangeMemberFragmentChartDialogLayer final
    : public ViewLayerOf<TownShopExchangeMemberFragmentChartDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override { dialog->Open(); }
    // The bar shows the payment items of the article being confirmed, not those of the offers
    // listed.
    void OnLayerAppear() override { ShowPaymentWallet(GetProperties()->Article()->payment_items, false); }

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> scroll;
    FIELDS(dialog, scroll)

    std::vector<Ref<ShopArticle>> articles;
};

void TownShopExchangeMemberFragmentChartDialogLayer::InitializeOnce()
{
    // The cell reads an article of the shop; these offers are avatar fragments of the member.
    for (const Ref<ShopAvatarFragmentArticle>& offer : GetProperties()->ShopAvatarFragmentArticles()) {
        // A stand-alone article, filled with just the fields copied here; the others keep their
        // defaults, so a cell that comes to read more of them needs them set here too.
        const auto article = New<ShopArticle>();
        article->article_id = offer->article_id;
        article->name = offer->name;
        article->payment_items = offer->payment_items;
        // The offer's type is not read from the offer but fixed for all of them, and stored as the
        // plain integer that the record's field holds.
        article->reward_item_type = ToInt(ItemType::avatar_fragment);
        article->reward_item_id = offer->reward_item_id;
        article->reward_item_quantity = offer->reward_item_quantity;
        articles.push_back(article);
    }
    scroll->Initialize();
    scroll->Bind<ShopExchangeMemberFragmentChartCell>(
        articles,
        [](ShopExchangeMemberFragmentChartCell& cell, const Ref<ShopArticle>& article) { cell.Setup(*article); });
    // Popped without a result, since nothing is chosen or bought in the chart.
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
}

// The layers sit in an unnamed namespace, so other files cannot refer to their classes.
// Registration makes them known to the component registry, and callers open them by view name.
REGISTER_COMPONENT(TownShopConfirmDialogLayer);
REGISTER_COMPONENT(TownShopRefreshDialogLayer);
REGISTER_COMPONENT(TownShopExchangeMemberFragmentChartDialogLayer);

} // namespace
} // namespace Orvel::Shop
