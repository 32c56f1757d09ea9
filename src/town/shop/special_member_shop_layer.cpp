/*
 * Runs the special member shop screen, from loading its list to buying an article. The group id in
 * the properties finds the shop's group and is sent to ask for the list, whose answer becomes tab
 * models. Selecting a tab binds its articles to the grid, and a tap there opens the confirmation
 * dialog, whose answer may send a purchase. The purchase response then replaces the tab's articles
 * and binds them again. tabModels and selectTabIndex are shared by these steps.
 */
#include "base/containers/collections.h"
#include "common/arguments/special_member_shop_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/shop/paid_coin_wallet_bar.h"
#include "common/dialogs/shop/shop_dialog_properties.h"
#include "common/notices/game_date_handler.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/sound_types.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/shop/limited_shop.h"
#include "network/entities/shop/limited_shop_entities.h"
#include "sound/se_playback.h"
#include "town/shop/special_member_shop_cells.h"
#include "town/shop/special_member_shop_models.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::SpecialMemberShop {
namespace {

/// A shop for one member's costume, open for a while: tabs of articles sold once each, stage by stage.
class TownSpecialMemberShopLayer final : public ViewLayerOf<SpecialMemberShopProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override { Play(SeType::SpecialMemberShop); }
    void OnLayerAppear() override { SetupWalletBar(); }
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    // A refresh passes false, so the player stays on the tab already selected instead of being
    // moved to the first purchasable one.
    void OnRefreshRequested() override { RequestList(false); }
    void OnLayerDisappear() override { PublishPaidCoinWalletBar(false); }

    int GroupId() const { return GetProperties()->SpecialMemberShopGroupId(); }

    void RequestList(bool isFirstSelectTab);
    void OnResponseList(const SpecialMemberShopListResponse& response, bool isFirstSelectTab);
    void UpdateSelectTab(int tabIndex);
    void UpdatePeriodText();
    void OnClickSpecialMemberShopCell(const Ref<SpecialMemberShopArticleModel>& model);
    void RequestBuy(const Ref<Article>& article);
    void OnBuyResponse(const SpecialMemberShopBuyResponse& response, const std::string& articleName);
    Ref<View> CreatePurchasedDialogView(const SpecialMemberShopBuyResponse& response, const std::string& articleName);
    void SetupWalletBar() { PublishPaidCoinWalletBar(true); }
    void OnClickClose();

    Handle<AvatarLargeMask> avatarLarge;
    Handle<UILocalizationText> periodText;
    Handle<CommonPushButtonGroup> tabGroup;
    // Buttons, badges and tabModels share one index: button 1 and badge 1 belong to tabModels[1].
    std::vector<Handle<CommonPushButton>> tabButtons;
    std::vector<Handle<EngineObject>> tabBadges;
    Handle<InfiniteGridScroll> articleScroll;
    Handle<EngineObject> loading;
    Handle<CommonPushButton> closeButton;
    std::string purchasedDialogTitleLocalization = "TownSpecialMemberShopLayer-PurchasedTitle";
    std::string purchasedDialogMessageLocalization = "TownSpecialMemberShopLayer-Purchased";
    std::string purchasedItemConvertDialogTitleLocalization = "TownSpecialMemberShopLayer-ConvertedTitle";
    std::string purchasedItemConvertDialogMessageLocalization = "TownSpecialMemberShopLayer-Converted";
    FIELDS(avatarLarge, periodText, tabGroup, tabButtons, tabBadges, articleScroll, loading, closeButton,
           purchasedDialogTitleLocalization, purchasedDialogMessageLocalization,
           purchasedItemConvertDialogTitleLocalization, purchasedItemConvertDialogMessageLocalization)

    Ref<SpecialMemberShopEntity::Group> specialMemberShopGroup;
    std::vector<Ref<SpecialMemberShopTabModel>> tabModels;
    int selectTabIndex = 0;
    /// Only an answer of the list tells what is left to buy: before one, nothing is known to be sold out.
    bool hasListAnswer = false;
};

void TownSpecialMemberShopLayer::InitializeOnce()
{
    closeButton->OnClickUp().Subscribe(this, [this] { OnClickClose(); });
    // Both a tap on a tab and the UpdateSelectButton call in OnResponseList lead to
    // UpdateSelectTab through here, so this has to be subscribed before the list is requested.
    tabGroup->OnUpdateSelectButton().Subscribe(
        this, [this](const Handle<CommonPushButton>& button) { UpdateSelectTab(IndexOf(tabButtons, button)); });
    articleScroll->Initialize();
    articleScroll->OnCellTapped().Subscribe(this, [this](int index) {
        // Before the first answer there are no tabs, so the default is null and the tap is
        // ignored.
        if (const auto tab = AtOrDefault(tabModels, selectTabIndex))
            OnClickSpecialMemberShopCell(At(tab->ArticleModels(), index));
    });

    specialMemberShopGroup = EntityRepository::Get<SpecialMemberShopEntity>()->GetGroupOrNull(GroupId());
    // The number of tabs is unknown until the list arrives, so the buttons start hidden and
    // OnResponseList shows the ones it needs.
    for (const auto& tab : tabButtons)
        tab->SetActive(false);
    // Without a group there is no end time to show, and neither the timer nor the list request is
    // started. UpdatePeriodText dereferences the group, so the timer must not run without it.
    if (!specialMemberShopGroup) {
        periodText->SetActive(false);
        return;
    }
    avatarLarge->Setup(specialMemberShopGroup->sub_unit_avatar_id);
    UpdatePeriodText();
    RunEvery(this, 1, [this] { UpdatePeriodText(); });
    RequestList(true);
}

void TownSpecialMemberShopLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>&)
{
    Broker::Publish(SuppressCheckNextDayMessage{{this, false}});
}

void TownSpecialMemberShopLayer::RequestList(bool isFirstSelectTab)
{
    SpecialMemberShopListRequest request;
    request.special_member_shop_group_id = GroupId();
    QueueRequest(
        std::move(request), this,
        [this, isFirstSelectTab](const Ref<SpecialMemberShopListResponse>& response) {
            OnResponseList(*response, isFirstSelectTab);
        },
        [this](const Row<ErrorData>& error) {
            // These two errors tell that the shop is not open, so its group leaves the repository.
            // Other errors keep it there. The layer's own reference to the group is not cleared,
            // so the period text can go on updating.
            if (error->NameType == ErrorNameType::OrvelSpecialMemberShopSpecialMemberShopNotOpenError ||
                error->NameType == ErrorNameType::OrvelSpecialMemberShopSpecialMemberShopClosedError)
                EntityRepository::Get<SpecialMemberShopEntity>()->Remove(GroupId());
        });
}

void TownSpecialMemberShopLayer::OnResponseList(const SpecialMemberShopListResponse& response, bool isFirstSelectTab)
{
    loading->SetActive(true);
    hasListAnswer = true;
    tabModels = ToTabModels(response.special_member_shop_tabs);
    const auto shops = EntityRepository::Get<SpecialMemberShopEntity>();
    // The loop goes over the buttons, not the tabs, so that spare ones are hidden. With four
    // buttons and two tabs, buttons 0 and 1 are labelled and buttons 2 and 3 are hidden.
    for (int i = 0; i < Count(tabButtons); ++i) {
        const auto model = AtOrDefault(tabModels, i);
        tabButtons[i]->SetActive(model != nullptr);
        if (!model)
            continue;
        tabButtons[i]->SetLabelText(model->Name());
        // The tab models are built anew for each answer with their badge off, so its state has to
        // be fetched again here.
        model->IsBadgeOn = shops->IsBadgeOn(GroupId(), model->TabId());
        At(tabBadges, i)->SetActive(model->IsBadgeOn);
    }
    loading->SetActive(false);

    if (isFirstSelectTab)
        selectTabIndex = FindPurchasableTabIndex(tabModels);
    // With no tabs, whatever the index is, it is out of range, and UpdateSelectTab then empties
    // the grid.
    if (tabModels.empty())
        return UpdateSelectTab(selectTabIndex);
    const Handle<CommonPushButton> wanted = At(tabButtons, selectTabIndex);
    // When the wanted button is already selected, the selection does not change, so the grid is
    // bound directly to the new models. Otherwise the change of button does it through the
    // subscription in InitializeOnce.
    if (tabGroup->SelectButton() == wanted)
        UpdateSelectTab(selectTabIndex);
    else
        tabGroup->UpdateSelectButton(wanted);
}

void TownSpecialMemberShopLayer::UpdateSelectTab(int tabIndex)
{
    if (tabIndex < 0 || tabIndex >= Count(tabModels)) {
        articleScroll->Bind<SpecialMemberShopCell>(std::vector<Ref<SpecialMemberShopArticleModel>>{});
        return;
    }
    selectTabIndex = tabIndex;
    const Ref<SpecialMemberShopTabModel>& tab = tabModels[tabIndex];
    articleScroll->Bind<SpecialMemberShopCell>(tab->ArticleModels());
    // Clearing the flag first time round means that the view is reported once, and coming back to
    // the tab does not report it again until a new list lights the badge.
    if (tab->IsBadgeOn) {
        tab->IsBadgeOn = false;
        At(tabBadges, tabIndex)->SetActive(false);
        EntityRepository::Get<SpecialMemberShopEntity>()->ViewedBadge(
            GroupId(), tab->TabId(), tab->StartedArticleCount(), Select(tabModels, &SpecialMemberShopTabModel::GetTab));
    }
    SetupWalletBar();
}

void TownSpecialMemberShopLayer::UpdatePeriodText()
{
    // The time left stops at zero once the shop has ended, so the text does not show a negative
    // period.
    const TimeSpan left = std::max(specialMemberShopGroup->EndAt - ServerDateTime::Now(), TimeSpan::Zero());
    periodText->Format(left.Days(), DateTime() + left);
}

void TownSpecialMemberShopLayer::OnClickSpecialMemberShopCell(const Ref<SpecialMemberShopArticleModel>& model)
{
    const auto question = New<ConfirmProperties>();
    question->SetItemPackInfo(New<SpecialMemberShopPackInfo>(*model, specialMemberShopGroup->EndAt));
    question->SetViewName(std::string(ViewNames::TownSpecialMemberShop));
    // A locked article still opens the dialog, so its contents can be read, but only the back
    // button is offered.
    question->SetIsBackButtonOnly(model->IsLock());
    const auto buy = [this](const PopConfirmProperties& answer) {
        if (answer.ClickButtonType() == ViewButtonType::Back)
            return;
        // The article is taken from the answer, not from the tapped model. If the answer carries
        // another kind of pack, the cast gives null and nothing is bought.
        if (const auto pack = answer.ConfirmedItemPackInfo.As<const SpecialMemberShopPackInfo>())
            RequestBuy(pack->GetArticle());
    };
    Director().Push(ViewNames::CommonShopConfirmPackDialog, question).OnResult(this, buy);
}

void TownSpecialMemberShopLayer::RequestBuy(const Ref<Article>& article)
{
    const ShopPaymentItem& payment = *article->payment_item;
    SpecialMemberShopBuyRequest request;
    // The quantity sent is what the player holds of the payment item now, not the price of the
    // article.
    request.current_item_info = {New<ItemEntity>(payment.item_id, payment.Possession(), payment.item_type)};
    request.special_member_shop_article_id = article->special_member_shop_article_id;
    // The name is copied into the callback, because the response arrives after this method has
    // returned.
    QueueRequest(std::move(request), this,
                 [this, name = article->name](const Ref<SpecialMemberShopBuyResponse>& response) {
                     OnBuyResponse(*response, name);
                 });
}

void TownSpecialMemberShopLayer::OnBuyResponse(const SpecialMemberShopBuyResponse& response,
                                               const std::string& articleName)
{
    ItemDialogUtility::StartGetFlow(CreatePurchasedDialogView(response, articleName), response.updated_items,
                                    response.converted_items, purchasedItemConvertDialogTitleLocalization,
                                    purchasedItemConvertDialogMessageLocalization, response.opened_sub_unit_memorias);
    if (const auto tab = AtOrDefault(tabModels, selectTabIndex)) {
        // UpdateArticles discards the old models and works out the locks again, so buying a stage
        // 1 article can open those of stage 2. The grid must then be bound again to show the new
        // models.
        tab->UpdateArticles(response.special_member_shop_articles);
        UpdateSelectTab(selectTabIndex);
    }
}

Ref<View> TownSpecialMemberShopLayer::CreatePurchasedDialogView(const SpecialMemberShopBuyResponse& response,
                                                                const std::string& articleName)
{
    // Only items whose quantity grew are listed as purchased, which leaves out any entry for
    // something that was spent.
    const auto gained = Where(response.updated_items, [](const auto& item) { return item->GainedQuantity() > 0; });
    const auto list = New<CommonPurchasedDialogProperties>();
    list->SetTitle(LocalizationText::Get(purchasedDialogTitleLocalization));
    list->SetMessage(LocalizationText::Format(purchasedDialogMessageLocalization, articleName, 1));
    list->SetPurchasedItems(Select(gained, &ItemUpdatedItem::ToCommonItemListContent));
    list->SetWalletItems(std::vector<WalletItem>{{ItemType::paid_coin}});
    return ViewDirector::CreateView(ViewNames::CommonPurchasedDialog, list);
}

void TownSpecialMemberShopLayer::OnClickClose()
{
    // One unsold article in any tab keeps the group in the repository, even if that article is
    // still locked.
    if (hasListAnswer && All(tabModels, &SpecialMemberShopTabModel::IsAllBought))
        EntityRepository::Get<SpecialMemberShopEntity>()->Remove(GroupId());
    PopView();
}

// The class is in an unnamed namespace, so other source files cannot name it and depend on this
// registration to create it.
REGISTER_COMPONENT(TownSpecialMemberShopLayer);

} // namespace
} // namespace Orvel::SpecialMemberShop
