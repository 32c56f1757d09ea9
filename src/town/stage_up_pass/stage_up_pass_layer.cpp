/*
 * Runs the screen that sells passes and hands out their daily bonuses. It asks for the group list,
 * gives it to the side menu, and lets the menu's selection message decide which group the lineup
 * shows. A tapped pass goes through a confirmation, a buy request and a purchased dialog, with
 * pop-ups held from the confirmed answer on. The handlers read groups from the shared
 * StageUpPassEntity, so the list must be answered before a group can be selected. Two flags keep a
 * closing dialog or a refresh from asking for the list again needlessly.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/rewards/claim_sender.h"
#include "common/dialogs/shop/paid_coin_wallet_bar.h"
#include "common/dialogs/shop/shop_dialog_properties.h"
#include "common/notices/game_date_handler.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "masterdata/produce/stage_awards.h"
#include "messages/home_messages.h"
#include "messages/suppress_messages.h"
#include "messages/town_broker.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/shop/pass.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/shop/pass_entities.h"
#include "town/stage_up_pass/stage_up_pass_badge_manager.h"
#include "town/stage_up_pass/stage_up_pass_messages.h"
#include "town/stage_up_pass/stage_up_pass_panes.h"
#include "town/stage_up_pass/stage_up_pass_properties.h"
#include "view/view_layer.h"

namespace Orvel::StageUpPass {
namespace {

Ref<StageUpPassEntity> Passes()
{
    return EntityRepository::Get<StageUpPassEntity>();
}

/// Sells stage-up passes for coins, and hands out the daily bonus of those that run.
class TownStageUpPassLayer final : public ViewLayerOf<TownStageUpPassLayerProperties> {
    void InitializeOnce() override;
    void OnLayerResume() override { SetupWalletBar(); }
    void OnLayerPause() override { PublishPaidCoinWalletBar(false); }
    void OnLayerExit() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnRefreshRequested() override;

    Ref<StageUpPassPassGroup> SelectedPassGroup() const;

    void RequestStageUpPassList(std::function<void()> done);
    void UpdateStageUpPassList();
    void OnFirstStageUpPassListResponse();
    void OnUpdateSelectSideMenu(const UpdateSelectSideMenuMessage& message);
    void OnClickPass(const PassChoice& choice);
    void OnPopConfirm(const PopConfirmProperties& properties);
    void RequestBuyPass(const StageUpPassPass& pass);
    void OnStageUpPassBuyResponse(const StageUpPassBuyResponse& response);
    void UpdateStageUpPassBadge();
    void OpenCautionDialog();
    void OnClickReceiveDailyBonus(int passId);
    void OnReceiveDailyBonusResponse(const StageUpPassReceiveDailyBonusResponse& response);
    Ref<View> CreateReceivedDailyBonusDialogView(const StageUpPassReceiveDailyBonusResponse& response) const;
    void SetupWalletBar() { PublishPaidCoinWalletBar(true); }
    void OnClickClose() { PopView(); }
    /// While a purchase is out, until its purchased dialog closes, the rank-up and result pop-ups wait their turn.
    void HoldPopUps(bool isHeld);

    Handle<StageUpPassSideMenu> sideMenu;
    Handle<StageUpPassLineup> lineup;
    Handle<CommonPushButton> closeButton;
    FIELDS(sideMenu, lineup, closeButton)

    int currentSelectPassGroupId = 0;
    // Group of the confirmed purchase, kept apart from the current selection.
    // UpdateStageUpPassBadge uses it once and sets it back to 0.
    int targetPassGroupId = 0;
    /// The dialog that was just closed was a purchase's, whose answer is heard where it was opened.
    bool isAnswered = false;
    /// The last resume asked for the list already.
    bool isListUpdatedOnResume = false;
    ClaimSender claims;
};

// The listeners are set up before the list is requested, because the answer makes the side menu
// publish its first selection, and that message is what fills the lineup.
void TownStageUpPassLayer::InitializeOnce()
{
    closeButton->OnClickUp().Subscribe(this, [this] { OnClickClose(); });
    lineup->OnPassChosen().Subscribe(this, [this](const PassChoice& choice) { OnClickPass(choice); });
    lineup->OnCautionTapped().Subscribe(this, [this] { OpenCautionDialog(); });
    lineup->OnDailyBonusAsked().Subscribe(this, [this](int passId) { OnClickReceiveDailyBonus(passId); });
    if (TownBroker* town = TownBroker::Current()) {
        // A screen under another, opened again over itself, hears the choices of the one in front too.
        town->Receive<UpdateSelectSideMenuMessage>().Subscribe(
            this, [this](const UpdateSelectSideMenuMessage& message) {
                // The menu marks its model before it publishes, so its own choice matches here. If
                // this menu stands at group 3 and the screen in front picks 5, the message is
                // ignored. With no group both sides are 0, and the message passes and clears the
                // lineup.
                if (message.PassGroupId == sideMenu->SelectedPassGroupId())
                    OnUpdateSelectSideMenu(message);
            });
    }
    RequestStageUpPassList([this] { OnFirstStageUpPassListResponse(); });
}

void TownStageUpPassLayer::OnLayerExit()
{
    // Covers an exit while a purchase is still out; the other releases come from the purchased
    // dialog closing or the request being given up.
    HoldPopUps(false);
    Broker::Publish(UpdateGlobalMenuStageUpPassMessage{});
    PublishPaidCoinWalletBar(false);
}

void TownStageUpPassLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>&)
{
    Broker::Publish(SuppressCheckNextDayMessage{{this, false}});
    // The flag speaks for the latest resume alone, so it is cleared before the early return below.
    isListUpdatedOnResume = false;
    // The confirmation and the purchased dialog have answered in their handlers.
    if (std::exchange(isAnswered, false))
        return;
    // Reached after dialogs that do not set isAnswered, such as the caution dialog. The list is
    // requested again just when the entity asks for it.
    if (Passes()->IsNeedUpdatePassGroupList) {
        isListUpdatedOnResume = true;
        UpdateStageUpPassList();
    }
}

void TownStageUpPassLayer::OnRefreshRequested()
{
    // Skips one refresh if the resume has just requested the list. The exchange clears the flag,
    // so a second refresh does send a request.
    if (!std::exchange(isListUpdatedOnResume, false))
        UpdateStageUpPassList();
}

// Finds the group anew in the entity at each call, so it follows a renewed list. The result is
// null when the id is not in the list, and callers must allow for that.
Ref<StageUpPassPassGroup> TownStageUpPassLayer::SelectedPassGroup() const
{
    return FirstOrDefault(Passes()->PassGroups, [this](const Ref<StageUpPassPassGroup>& group) {
        return group->pass_group_id == currentSelectPassGroupId;
    });
}

void TownStageUpPassLayer::RequestStageUpPassList(std::function<void()> done)
{
    // The response itself is not used: done reads the groups from the entity. The view time is
    // stamped after done, and not before an answer has come.
    QueueRequest(StageUpPassListRequest(), this, [done = std::move(done)](const Ref<StageUpPassListResponse>&) {
        if (done)
            done();
        ComponentLocator::Get<StageUpPassBadgeManager>()->SetLastViewAt(ServerDateTime::Now());
    });
}

void TownStageUpPassLayer::UpdateStageUpPassList()
{
    // The selection is looked up inside the callback, when the new list is in place. If the
    // selected group has gone from it, null is passed and the menu falls back to the first group.
    RequestStageUpPassList([this] { sideMenu->Setup(Passes()->PassGroups, SelectedPassGroup()); });
}

void TownStageUpPassLayer::OnFirstStageUpPassListResponse()
{
    const std::vector<Ref<StageUpPassPassGroup>>& groups = Passes()->PassGroups;
    const int wanted = GetProperties()->PassGroupId();
    Ref<StageUpPassPassGroup> chosen;
    // Ids below 1 mean that the opener asked for no special group. Null then goes to the menu,
    // which picks the first. An unknown id ends the same way but is logged: with groups 3 and 5, a
    // wanted 12 opens 3.
    if (wanted >= 1) {
        chosen = FirstOrDefault(groups, [wanted](const auto& group) { return group->pass_group_id == wanted; });
        if (!chosen)
            LogError("The stage up pass has no PassGroupId: {0}", wanted);
    }
    sideMenu->Setup(groups, chosen);
}

void TownStageUpPassLayer::OnUpdateSelectSideMenu(const UpdateSelectSideMenuMessage& message)
{
    // Must be set before the next line, since SelectedPassGroup searches by this id. An id of 0
    // that matches no group hands null to the lineup, which then empties itself.
    currentSelectPassGroupId = message.PassGroupId;
    lineup->Setup(SelectedPassGroup());
    SetupWalletBar();
}

void TownStageUpPassLayer::OnClickPass(const PassChoice& message)
{
    const Ref<StageUpPassPassGroup> group = SelectedPassGroup();
    const Ref<StageUpPassPass> pass = group && group->PassList
                                          ? FirstOrDefault(*group->PassList,
                                                           [&](const Ref<StageUpPassPass>& candidate) {
                                                               return candidate->pass_id == message.PassId;
                                                           })
                                          : nullptr;
    // The tapped pass may have left the list, or the group may have no passes loaded. The list is
    // then fetched again instead of opening a dialog for a pass that cannot be found.
    if (!pass)
        return UpdateStageUpPassList();
    const auto question = New<ConfirmProperties>();
    question->SetItemPackInfo(New<StageUpPassPackInfo>(group, pass));
    question->SetIsStageUpPass(true);
    // True for a running pass and for a tap on the bonus confirm button, so the same dialog serves
    // there for reading, not buying.
    question->SetIsBackButtonOnly(message.IsBackButtonOnly);
    question->SetViewName(std::string(ViewNames::TownStageUpPass));
    Director()
        .Push(ViewNames::CommonShopConfirmPackDialog, question)
        .OnResult(this, [this](const PopConfirmProperties& answer) {
            // Set for a Back answer as well, so OnLayerResumeFrom skips its list check however the
            // confirmation was closed.
            isAnswered = true;
            OnPopConfirm(answer);
        });
}

void TownStageUpPassLayer::OnPopConfirm(const PopConfirmProperties& properties)
{
    if (properties.ClickButtonType() == ViewButtonType::Back)
        return;
    const auto pack = properties.ConfirmedItemPackInfo.As<const StageUpPassPackInfo>();
    // A result that carries some other kind of pack ends here, before the pop-ups are held.
    if (!pack)
        return;
    targetPassGroupId = pack->PassGroup()->pass_group_id;
    // Held before the request goes out, so that a rank-up caused by the purchase cannot show ahead
    // of the purchased dialog.
    HoldPopUps(true);
    RequestBuyPass(*pack->Pass());
}

void TownStageUpPassLayer::HoldPopUps(bool isHeld)
{
    // Both kinds are held and released as a pair, and each message names this layer as the holder.
    Broker::Publish(PlayerRankUpSuppressMessage{{this, isHeld}});
    Broker::Publish(ResumeResultSuppressMessage{{this, isHeld}});
}

void TownStageUpPassLayer::RequestBuyPass(const StageUpPassPass& pass)
{
    const ItemEntity& payment = *pass.payment_item;
    StageUpPassBuyRequest request;
    // Sends what the player owns of the payment item, not the price. For a pass that costs 500 and
    // a player with 1200, the quantity is 1200.
    request.current_item_info = New<ItemEntity>(
        ItemEntity{.id = payment.id, .quantity = ToPossession(payment.ItemType(), payment.id), .type = payment.type});
    request.pass_id = pass.pass_id;
    QueueRequest(std::move(request), this, [this](const Ref<StageUpPassBuyResponse>& response) {
        // No purchased dialog follows a request that was given up, so the hold is released here
        // instead.
        OnStageUpPassBuyResponse(*response);
    })->OnGivenUp(this, [this] { HoldPopUps(false); });
}

void TownStageUpPassLayer::OnStageUpPassBuyResponse(const StageUpPassBuyResponse& response)
{
    lineup->Refresh();
    // The pass is looked up in the answer by its id and may be missing. The dialog then still
    // opens, with an empty name in the message and paid coins in the wallet row.
    const Ref<StageUpPassPass> pass = FirstOrDefault(response.pass_list, [&](const Ref<StageUpPassPass>& candidate) {
        return candidate->pass_id == response.pass_id;
    });
    const Row<StageUpPassData> row = pass ? pass->Pass() : Row<StageUpPassData>();
    const auto purchased = New<CommonPurchasedDialogProperties>();
    purchased->SetTitle(LocalizationText::Get("StageUpPassPurchasedDialog-Title"));
    purchased->SetMessage(LocalizationText::Format("StageUpPassPurchasedDialog-Message", row ? row->Name : ""));
    purchased->SetPurchasedItems(std::vector<CommonItemListContent>{{ItemType::stage_up_pass, response.pass_id, 1}});
    const ItemType paidWith = pass ? pass->payment_item->ItemType() : ItemType::paid_coin;
    purchased->SetWalletItems(std::vector<WalletItem>{{paidWith, 0}});
    Director()
        .Push(ViewNames::CommonPurchasedDialog, purchased)
        .OnResult(this, [this](const PopCommonPurchasedDialogProperties&) {
            // OnLayerResumeFrom can skip its check because UpdateStageUpPassBadge makes the same
            // one after recording the purchase.
            isAnswered = true;
            HoldPopUps(false);
            UpdateStageUpPassBadge();
        });
}

void TownStageUpPassLayer::UpdateStageUpPassBadge()
{
    if (targetPassGroupId != 0) {
        // The purchase is recorded in the entity before the message goes out, because the message
        // makes the selected menu cell work out its badge again, and IsBadgeOn asks that entity
        // about the group.
        Passes()->PushPurchaseGroupId(targetPassGroupId);
        TownBroker::PublishIfInTown(UpdateSelectSideMenuMessage{targetPassGroupId});
        // Cleared so that one purchase is not recorded twice.
        targetPassGroupId = 0;
    }
    if (Passes()->IsNeedUpdatePassGroupList)
        UpdateStageUpPassList();
}

void TownStageUpPassLayer::OpenCautionDialog()
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get("StageUpPassCautionDialog-Title"));
    box->SetMessage(LocalizationText::Get("StageUpPassCautionDialog-Message"));
    box->SetMessageAlignment(TextAnchor::MiddleLeft);
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    // No result handler is attached, so closing this dialog leaves isAnswered false and the resume
    // may renew the list.
    Director().Push(ViewNames::CommonDialog, box);
}

void TownStageUpPassLayer::OnClickReceiveDailyBonus(int passId)
{
    StageUpPassReceiveDailyBonusRequest request;
    request.pass_id = passId;
    claims.Send(
        std::move(request), &StageUpPassReceiveDailyBonusRequest::pass_id, this,
        [this](const Ref<StageUpPassReceiveDailyBonusResponse>& response) { OnReceiveDailyBonusResponse(*response); });
}

void TownStageUpPassLayer::OnReceiveDailyBonusResponse(const StageUpPassReceiveDailyBonusResponse& response)
{
    lineup->Refresh();
    // Taking the bonus can put out the group's badge, so its menu cell is told to check again.
    TownBroker::PublishIfInTown(UpdateSideMenuBadgeMessage{currentSelectPassGroupId});
    // The home entity may not exist yet. The value is asked of the whole pass entity, not of this
    // one pass, so a bonus still waiting elsewhere counts too.
    if (const auto home = EntityRepository::GetOrNull<HomeEntity>())
        home->CachedOverrideBadgeForStageUpPass(Passes()->HasUnreceivedDailyReward());
    // The dialog is created but not pushed here; the get flow receives it together with the
    // updated and converted items.
    ItemDialogUtility::StartGetFlow(CreateReceivedDailyBonusDialogView(response), response.updated_items,
                                    response.converted_items, "CommonItemConvertDialog-Title",
                                    "CommonItemConvertDialog-Message");
}

Ref<View>
TownStageUpPassLayer::CreateReceivedDailyBonusDialogView(const StageUpPassReceiveDailyBonusResponse& response) const
{
    // An updated item may have gained nothing, and such entries are left out. Of two items with
    // gains of 50 and 0, the first alone is listed.
    const auto gained = Where(response.updated_items, [](const auto& item) { return item->GainedQuantity() > 0; });
    const auto list = New<CommonPurchasedDialogProperties>();
    list->SetTitle(LocalizationText::Get("StageUpPassReceivedDailyBonusDialog-Title"));
    list->SetMessage(LocalizationText::Get("StageUpPassReceivedDailyBonusDialog-Message"));
    list->SetPurchasedItems(Select(gained, &ItemUpdatedItem::ToCommonItemListContent));
    return ViewDirector::CreateView(ViewNames::CommonPurchasedDialog, list);
}

REGISTER_COMPONENT(TownStageUpPassLayer);

} // namespace
} // namespace Orvel::StageUpPass
