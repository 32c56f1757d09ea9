/*
 * Runs the bonus shop screen: it lists articles and purchase-count rewards, sells the first and
 * claims the second. The properties bring the data in, TakeLists copies it into the two member
 * lists, and ShowLists sorts the articles and binds both lists to the grids. A tap comes back as
 * an index into those lists. A purchase goes through Confirm, Buy and ShowGains, a claim through
 * Claim and ShowGains, and both write the server's answer into the lists before binding again. The
 * requests share one handler that leaves the shop when the server says it has closed.
 */
#include "base/containers/collections.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/rewards/claim_sender.h"
#include "common/dialogs/shop/shop_dialog_properties.h"
#include "common/dialogs/spend/wallet_bar.h"
#include "common/dialogs/vip/vip_rank_button.h"
#include "common/notices/game_date_handler.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "masterdata/resource_paths.h"
#include "messages/timeline_messages.h"
#include "network/api_request_task.h"
#include "network/apis/shop/limited_shop.h"
#include "network/entities/shop/limited_shop_entities.h"
#include "stage/timeline/timeline_player.h"
#include "town/bonus_shop/bonus_shop_cells.h"
#include "town/bonus_shop/bonus_shop_pack_info.h"
#include "town/bonus_shop/bonus_shop_properties.h"
#include "town/town_director.h"
#include "ui/effects/separation_transition.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

using Article = Ref<BonusShopShopArticle>;
using Bonus = Ref<BonusShopCountReward>;

void ShowPaidCoins()
{
    ActivateWalletBar({ItemType::paid_coin}, false);
}

/// A shop that is open for a while, and has rewards for the number of purchases made in it.
class TownBonusShopLayer final : public ViewLayerOf<BonusShopProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnFinishAppearAnimation() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnRefreshRequested() override { RefreshDetail(); }
    void OnLayerDisappear() override { DeactivateWalletBar(); }

    void BindButtons();
    void BindLists();
    void TakeLists();
    void ShowLists();
    void FocusBonusRow();

    void Confirm(const Article& article);
    void Buy(const Article& article, int quantity);
    void Claim(const Bonus& bonus);
    template <class Response>
    void ShowGains(const Response& response, const std::string& titleKey, std::string message);
    void RefreshDetail();
    template <class Request>
    void Send(Request request, typename RequestTask<Request>::Callback onResponse);
    /// A shop that has closed meanwhile is left.
    APIRequestTask::ErrorCallback OutOfTermHandler();
    void OnOutOfTerm();
    void Close();

    Handle<CommonPushButton> closeButton, paymentServicesActButton, specifiedCommercialTransactionsActButton;
    Handle<VipRankButton> vipRankButton;
    Handle<UITextureLoader> bonusShopBanner;
    Handle<UILocalizationText> endAtText;
    Handle<InfiniteGridScroll> bonusShopScroll, bonusShopBonusScroll;
    Handle<TimelineDirector> openEffect;
    Handle<SeparationTransition> redTransition, cyanTransition, whiteTransition;
    FIELDS(closeButton, paymentServicesActButton, specifiedCommercialTransactionsActButton, vipRankButton,
           bonusShopBanner, endAtText, bonusShopScroll, bonusShopBonusScroll, openEffect, redTransition, cyanTransition,
           whiteTransition)

    std::vector<Article> bonusShopModels;
    std::vector<Bonus> bonusShopBonusModels;
    /// False from the answer to a purchase until its last dialog has closed.
    bool isShowWalletBar = true;
    ClaimSender claims;
};

void TownBonusShopLayer::InitializeOnce()
{
    BindButtons();
    BindLists();
    // The lists are only filled here; OnLayerAppearOnce binds them to the grids once the layer
    // appears.
    TakeLists();
    ShowPaidCoins();

    const BonusShopShop& shop = *GetProperties()->ShopInfo;
    bonusShopBanner->LoadRawAsset(ResourcePaths::Format(PathType::BonusShopBanner, shop.BannerResourceId()), false);
    endAtText->Set(shop.EndAt);
}

void TownBonusShopLayer::BindButtons()
{
    const auto town = ComponentLocator::Get<TownDirector>();
    closeButton->OnClickUp().Subscribe(this, [this] { Close(); });
    paymentServicesActButton->OnClickUp().Subscribe(this, [town] { town->OpenActOnSettlement(false); });
    specifiedCommercialTransactionsActButton->OnClickUp().Subscribe(
        this, [town] { town->OpenSpecialCommercialTransaction(false, false); });
    vipRankButton->Setup();
}

void TownBonusShopLayer::BindLists()
{
    bonusShopScroll->Initialize();
    // The index counts within the bound order, so bonusShopModels has to stay in that order
    // between one ShowLists and the next.
    bonusShopScroll->OnCellTapped().Subscribe(this, [this](int index) { Confirm(At(bonusShopModels, index)); });
    bonusShopBonusScroll->Initialize();
    bonusShopBonusScroll->OnCellTapped().Subscribe(this, [this](int index) {
        // Taps on a reward not yet earned or already received do nothing here.
        if (IsClaimable(At(bonusShopBonusModels, index)))
            Claim(At(bonusShopBonusModels, index));
    });
}

void TownBonusShopLayer::TakeLists()
{
    // Later answers to purchases and claims change only these copies; the properties keep the
    // older lists until RefreshDetail.
    bonusShopModels = GetProperties()->ShopArticleList;
    bonusShopBonusModels = GetProperties()->BonusList;
}

void TownBonusShopLayer::ShowLists()
{
    // False sorts before true, so articles still on sale lead, each group by falling priority: a
    // sold-out 9, a 3 and a 5 come out as 5, 3, 9. The sorted list replaces the member, which
    // keeps tapped indices matched to their cells.
    bonusShopModels =
        OrderBy(bonusShopModels, &BonusShopShopArticle::is_sold_out, Descending(&BonusShopShopArticle::priority));
    bonusShopScroll->Bind<BonusShopCell>(bonusShopModels);
    bonusShopBonusScroll->Bind<BonusShopBonusCell>(bonusShopBonusModels);
}

void TownBonusShopLayer::OnLayerAppearOnce()
{
    ShowLists();
    FocusBonusRow();
}

// Picks the row to scroll to. With everything received it is the last; otherwise it is the first
// purchased row or, with none purchased, the first not yet received. An empty list leaves -1 and
// no scroll.
void TownBonusShopLayer::FocusBonusRow()
{
    const std::vector<Bonus>& bonuses = bonusShopBonusModels;
    int index = FindIndex(bonuses, &BonusShopCountReward::is_purchased);
    if (All(bonuses, &BonusShopCountReward::is_received))
        index = Count(bonuses) - 1;
    else if (index < 0)
        index = FindIndex(bonuses, [](const Bonus& bonus) { return !bonus->is_received; });
    if (index >= 0)
        bonusShopBonusScroll->ScrollToViewIndex(index, true);
}

void TownBonusShopLayer::OnFinishAppearAnimation()
{
    // Taking the flag and clearing it in one step lets the opening effect play once for these
    // properties; when it is already false, the effect's object is just hidden.
    if (!std::exchange(GetProperties()->CanPlayEffect, false))
        return openEffect->SetActive(false);

    BlockTouch();
    // The cue handlers are in place before the timeline starts, so that an early cue isn't missed.
    OnCue(openEffect, "RedTitleErase").Subscribe(this, [this] { redTransition->Play(); });
    OnCue(openEffect, "CyanTitleErase").Subscribe(this, [this] { cyanTransition->Play(); });
    OnCue(openEffect, "WhiteTitleErase").Subscribe(this, [this] { whiteTransition->Play(); });
    // Touch stays blocked until this callback, which is the only place in the layer that unblocks
    // it.
    TimelinePlayer::PlayEffect(openEffect, [this] {
        openEffect->SetActive(false);
        UnblockTouch();
    });
}

void TownBonusShopLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>&)
{
    Broker::Publish(SuppressCheckNextDayMessage{{this, false}});
    // A resume between the dialogs of a purchase leaves the bar alone.
    if (isShowWalletBar)
        ShowPaidCoins();
}

void TownBonusShopLayer::Confirm(const Article& article)
{
    const auto question = New<ConfirmProperties>();
    question->SetItemPackInfo(New<BonusShopPackInfo>(article, GetProperties()->EndAt));
    question->SetIsSlider(true);
    question->SetViewName(std::string(ViewNames::TownBonusShop));
    // The article is captured by value, so the purchase is for the one that was asked about even
    // if a refresh replaces the lists meanwhile.
    const auto buy = [this, article](const PopConfirmProperties& answer) {
        // Only the primary button buys; the count comes from the dialog's answer.
        if (answer.ClickButtonType() == ViewButtonType::Primary)
            Buy(article, answer.PurchaseCount());
    };
    Director().Push(ViewNames::CommonShopConfirmPackDialog, question).OnResult(this, buy);
}

void TownBonusShopLayer::Buy(const Article& article, int quantity)
{
    const ShopPaymentItem& payment = *article->payment_item;
    BonusShopBuyRequest request;
    request.shop_article_id = article->shop_article_id;
    request.quantity = quantity;
    // Possession() is sent as the quantity of the payment item, not the price to be paid.
    request.current_item_info = {New<ItemEntity>(payment.item_id, payment.Possession(), payment.item_type)};
    Send(std::move(request), [this, name = article->name](const Ref<BonusShopBuyResponse>& response) {
        // Set before ShowGains puts up its dialogs, so that a resume among them doesn't bring the
        // bar back.
        isShowWalletBar = false;
        // The answer carries the article anew. It is matched by id, since ShowLists may have
        // reordered the list, and the cells show it once ShowGains binds again.
        for (Article& listed : bonusShopModels) {
            if (listed->shop_article_id == response->shop_article_id)
                listed = response->shop_article;
        }
        ShowGains(*response, "TownBonusShopLayer-PurchasedTitle",
                  LocalizationText::Format("TownBonusShopLayer-Purchased", name, 1));
    });
}

void TownBonusShopLayer::Claim(const Bonus& bonus)
{
    BonusShopReceiveRequest request;
    request.count_reward_id = bonus->count_reward_id;
    claims.Send(
        std::move(request), &BonusShopReceiveRequest::count_reward_id, this,
        [this](const Ref<BonusShopReceiveResponse>& response) {
            ShowGains(*response, "TownBonusShopLayer-ReceivedTitle",
                      LocalizationText::Get("TownBonusShopLayer-Received"));
        },
        OutOfTermHandler());
}

template <class Response>
void TownBonusShopLayer::ShowGains(const Response& response, const std::string& titleKey, std::string message)
{
    // Only items that went up are listed as gains; StartGetFlow below still gets the full set.
    const auto gained = Where(response.updated_items, [](const auto& item) { return item->GainedQuantity() > 0; });
    const auto list = New<CommonPurchasedDialogProperties>();
    list->SetTitle(LocalizationText::Get(titleKey));
    list->SetMessage(std::move(message));
    list->SetPurchasedItems(Select(gained, &ItemUpdatedItem::ToCommonItemListContent));
    list->SetWalletItems(std::vector<WalletItem>{{ItemType::paid_coin}});
    const Ref<View> gains = ViewDirector::CreateView(ViewNames::CommonPurchasedDialog, list);
    // By the time the dialog closes, the rewards have been replaced below, so the row is chosen
    // from their new state.
    gains->OnResult(this, [this] {
        isShowWalletBar = true;
        FocusBonusRow();
    });
    ItemDialogUtility::StartGetFlow(gains, response.updated_items, response.converted_items,
                                    "TownBonusShopLayer-ConvertedTitle", "TownBonusShopLayer-Converted",
                                    response.opened_sub_unit_memorias);

    // Rewards that the answer doesn't hold stay as they are: with ids 1, 2 and 3 listed and just 2
    // in the answer, only the second is replaced.
    for (Bonus& listed : bonusShopBonusModels) {
        if (const Bonus updated =
                FindEquals(response.count_rewards, &BonusShopCountReward::count_reward_id, listed->count_reward_id))
            listed = updated;
    }
    // Binds the articles too, so one that has just sold out moves behind those still on sale.
    ShowLists();
}

void TownBonusShopLayer::RefreshDetail()
{
    BonusShopDetailRequest request;
    request.shop_id = GetProperties()->ShopId;
    Send(std::move(request), [this](const Ref<BonusShopDetailResponse>& response) {
        // The properties are written first because TakeLists reads from them.
        BonusShopProperties& shop = *GetProperties();
        shop.BonusList = response->count_reward_list;
        shop.ShopArticleList = response->shop_article_list;
        shop.ShopInfo = response->shop_info;
        TakeLists();
        ShowLists();
    });
}

template <class Request>
void TownBonusShopLayer::Send(Request request, typename RequestTask<Request>::Callback onResponse)
{
    QueueRequest(std::move(request), this, std::move(onResponse), OutOfTermHandler());
}

APIRequestTask::ErrorCallback TownBonusShopLayer::OutOfTermHandler()
{
    // Other errors are not acted on in this handler.
    return [this](const Row<ErrorData>& error) {
        if (error->NameType == ErrorNameType::OrvelBonusShopBonusShopOutOfTermError)
            OnOutOfTerm();
    };
}

void TownBonusShopLayer::OnOutOfTerm()
{
    // The closed shop is removed before the dialog opens, so this doesn't wait for the player's
    // answer.
    EntityRepository::Get<BonusShopEntity>()->Remove(GetProperties()->ShopId);
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get("dialog_title_error"));
    box->SetMessage(LocalizationText::Get("TownBonusShopLayer-OutOfTerm"));
    box->SetPrimaryButton(LocalizationText::Get("dialog_button_home"));
    box->SetIsDisableBgButton(true);
    // Whatever the answer, the layer is left.
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this] { PopView(); });
}

void TownBonusShopLayer::Close()
{
    // Uses the rewards as the last answer left them: if even one is purchased but not yet
    // received, UpdateBadge is given true for this shop.
    EntityRepository::Get<BonusShopEntity>()->UpdateBadge(Any(bonusShopBonusModels, IsClaimable),
                                                          GetProperties()->ShopId);
    DeactivateWalletBar();
    PopView();
}

REGISTER_COMPONENT(TownBonusShopLayer);

} // namespace
} // namespace Orvel
