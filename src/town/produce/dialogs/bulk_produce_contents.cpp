/*
 * Runs the two pages of the bulk produce dialog, one that pays with coins and one that pays with
 * tickets. Setup binds a page to the dialog, and every Show then reads the player's state again,
 * works out what can still be run and colours the use button to match. ClickUse decides from the
 * fields that the last Show left behind, so a page has to be shown before it is used. The day's
 * counts come from the produce entity's status, and the pages keep no tally of finished runs
 * themselves.
 */
#include "town/produce/dialogs/bulk_produce_contents.h"

#include "base/containers/collections.h"
#include "common/dialogs/spend/add_count_properties.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/small_buttons.h"
#include "common/widgets/common_slider.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/produce_campaign_widgets.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/common_setting.h"
#include "masterdata/error_table.h"
#include "masterdata/item_rules.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/shop/passports.h"
#include "masterdata/tables/shop/vip.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/player_records.h"
#include "network/apis/player/produce.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/produce_entity.h"
#include "network/entities/shop/pass_entities.h"
#include "town/stage_up_pass/stage_up_pass_properties.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Produce {
namespace {

const ProduceBulkBattlePlayerStatus& Today()
{
    return *EntityRepository::Get<ProduceEntity>()->BulkBattleStatus;
}

void ShowWith(UILocalizationText& text, const std::string& key, int value)
{
    text.SetLocalizationKey(key);
    text.Set(value);
}

} // namespace

void BulkProduceContentBase::Setup(const CommonUniqueDialog& dialog)
{
    // Both pages fetch the same dialog button, so its colour is whatever was set last. That is why
    // each page's OnShow has to set it again.
    useButton = dialog.GetCommonDialogButton(ButtonType::Normal1)->GetButton();
    stageUpPassButton->OnClickUp().Subscribe(this, [] {
        const auto arguments = New<TownStageUpPassLayerProperties>();
        arguments->SetPassGroupId(ToValue(CommonSettingType::bulk_battle_ticket_pass_group_id));
        ViewDirector::Current().Push(ViewNames::TownStageUpPass, arguments);
    });
    OnSetup();
}

void BulkProduceContentBase::Show()
{
    // The flag is cleared before the call, so the click handlers are subscribed a single time
    // however often the page is shown. A second subscription would make one press act twice.
    if (std::exchange(isShowOnce, false))
        OnShowOnce();
    remakeConfigButton->Setup();
    campaignOverview->Setup();
    OnShow();
}

void BulkProduceContentBase::SetUseButtonColor(bool interactableColor)
{
    useButton->SetColor(interactableColor);
}

void BulkProduceCoinContent::OnShowOnce()
{
    priceListButton->OnClickUp().Subscribe(this, [this] { OnClickPriceList(); });
    coinIcon->LoadAssetBundle(ResourcePaths::Format(PathType::ItemMiniThumbnail, ToThumbnailId(ItemType::coin, 0)));
}

void BulkProduceCoinContent::OnShow()
{
    // Coming back from the price list runs Show again, and the lock is lifted here so that the
    // next Hide takes the wallet bar down.
    isLockWalletBar = false;
    const int vipLevel = EntityRepository::Get<PlayerEntity>()->Player->VipLevel();
    vipLevelText->Set(vipLevel);

    const int freeRuns =
        EntityRepository::Get<PlayerPassportEntity>()->GetBuffValue(PassportBuffType::produce_bulk_produce_free_count);
    // With 3 free runs from passports and 1 already used, 2 are left, and the price list button
    // and remaining count are hidden. At 0 or below the page turns to coin prices.
    const int freeLeft = freeRuns - Today().today_executed_count_with_free;
    priceListButton->SetActive(freeLeft <= 0);
    goRemainingCount->SetActive(freeLeft <= 0);
    freeLeft > 0 ? ShowPassportRuns(freeLeft) : ShowPrice(vipLevel);

    SetUseButtonColor(isFree || requiredCoin);
    if (!isFree)
        Broker::Publish(ActiveWalletBar{.IsActive = true,
                                        .WalletItems = {{ItemType::coin}},
                                        .IsEnabledBgImage = true,
                                        .IsInteractableChargeButton = true});
}

void BulkProduceCoinContent::ShowPassportRuns(int freeLeft)
{
    // requiredCoin is left as it was, so it may be empty or stem from an earlier showing. Code
    // that reads it has to test isFree first, as OnShow and ClickUse do.
    isFree = true;
    ShowWith(*requiredCoinCountText, requiredCoinCountLocalization, 0);
    useCoinCountText->SetLocalizationKey(freeLocalization);
    ShowWith(*confirmText, freeConfirmLocalization, freeLeft);
}

void BulkProduceCoinContent::ShowPrice(int vipLevel)
{
    const int executedCount = Today().today_executed_count_with_coin;
    // The purchase limit depends on the VIP level. With a limit of 5 and 2 runs paid today, 3
    // remain and the row with ordinal number 3 gives the next price. After the fifth run nothing
    // remains and requiredCoin becomes empty.
    const int remaining = TotalBonusValue(VipBonusType::produce_bulk_battle_purchase_limit, vipLevel) - executedCount;
    using Price = ProduceBulkBattleRequiredCoinData;
    requiredCoin = remaining > 0 ? Table<Price>().FirstWhere(&Price::OrdinalNumber, executedCount + 1) : nullptr;
    // A row priced below 1 makes the run free even without a passport. ClickUse then skips the
    // coin check and sends the free payment type.
    isFree = requiredCoin && requiredCoin->RequiredCoin < 1;

    confirmText->SetLocalizationKey(useCoinConfirmLocalization);
    remainingCountText->Set(remaining);
    // Without a price row both texts switch to their "none left" keys, and the return keeps the
    // lines below from reading an empty row.
    if (!requiredCoin) {
        useCoinCountText->SetLocalizationKey(noRemainingCountFormatLocalization);
        requiredCoinCountText->SetLocalizationKey(noRequiredCoinCountLocalization);
        return;
    }
    ShowWith(*useCoinCountText, isFree ? freeLocalization : countFormatLocalization, requiredCoin->RequiredCoin);
    ShowWith(*requiredCoinCountText, requiredCoinCountLocalization, requiredCoin->RequiredCoin);
}

void BulkProduceCoinContent::Hide()
{
    if (!isLockWalletBar)
        Broker::Publish(ActiveWalletBar{});
}

void BulkProduceCoinContent::ClickUse()
{
    if (isFree)
        return RequestProduceStageBulkBattle(ProducePaymentType::free);
    if (!requiredCoin)
        return ShowLocalizedToast(this, "TownBulkProduceDialogLayer-ToastMessage1");

    // At a price of 300 with 250 coins held, 50 are missing and the shortage is shown. Holding
    // exactly 300 gives 0, which goes through to the request.
    const int missing = requiredCoin->RequiredCoin - EntityRepository::Get<PlayerEntity>()->Coin->Total();
    missing > 0 ? ShowCoinShortage(missing) : RequestProduceStageBulkBattle(ProducePaymentType::coin);
}

void BulkProduceCoinContent::RequestProduceStageBulkBattle(ProducePaymentType paymentType)
{
    ProduceStageBulkBattleRequest request;
    request.payment_type = ToInt(paymentType);
    QueueRequest(request, this, {}, [this, paymentType](const Row<ErrorData>& error) {
        // The server knows of a free run that this device does not.
        const bool isFreeRunLeft =
            error && error->NameType == ErrorNameType::OrvelProduceRemainingBulkBattleCountWithFreeButCoinCalledError;
        // This retries once at most: the second request carries the free type, so the same error
        // cannot start a third.
        if (isFreeRunLeft && paymentType == ProducePaymentType::coin)
            RequestProduceStageBulkBattle(ProducePaymentType::free);
    });
}

void BulkProduceCoinContent::OnClickPriceList()
{
    // The lock goes on before the push, so that when this layer pauses and hides its page, Hide
    // already knows to leave the wallet bar up.
    isLockWalletBar = true;
    const auto arguments = New<CommonAddCountPriceListDialogProperties>();
    arguments->SetAddCountMasterData(
        ToListOf<Row<IAddCountMasterData>>(Table<ProduceBulkBattleRequiredCoinData>().All()));
    arguments->SetAddedCount(Today().today_executed_count_with_coin);
    ViewDirector::Current().Push(ViewNames::CommonAddCountPriceListDialog, arguments);
}

// The tickets are chosen as the dialog is made, so that their pictures load while it comes in: asked for only when
// their tab first showed, they stood blank beside their names for as long as the load took.
void BulkProduceTicketContent::OnSetup()
{
    const auto current = Table<ConsumableItemData>().Where([](const ConsumableItemData& item) {
        return item.EffectType == ConsumableItemEffectType::produce_bulk_battle_ticket && item.IsStarted() &&
               !item.IsExpired();
    });
    // From here on tickets, useTicketNums and itemSelectButtons share one index. Cutting the list
    // to the number of buttons keeps that index in range: with 5 current kinds and 4 buttons, the
    // last in order is left out.
    tickets = Take(OrderBy(current, &ConsumableItemData::Order), Count(itemSelectButtons));
    useTicketNums.assign(tickets.size(), 0);
    SetUpButtons();
}

void BulkProduceTicketContent::OnShowOnce()
{
    buttonGroup->OnUpdateSelectButton().Subscribe(this, [this](const Handle<CommonPushButton>& button) {
        // The index goes straight into tickets and useTicketNums, so the buttons in the group must
        // be numbered in the order of itemSelectButtons.
        selectedTicketIndex = button->Index;
        SetUseButton();
        SetStateOnButtons();
    });
}

void BulkProduceTicketContent::SetUpButtons()
{
    for (int i = 0; i < Count(itemSelectButtons); ++i) {
        itemSelectButtons[i]->SetActive(i < Count(tickets));
        if (i < Count(tickets))
            itemSelectButtons[i]->Setup(*tickets[i]);
    }
}

void BulkProduceTicketContent::OnShow()
{
    // The buttons are set up again, but the kinds and the chosen counts are kept, so a choice
    // survives a change of tab or a view laid over the dialog.
    SetUpButtons();
    remainingCount = Today().today_limit_count_with_ticket - Today().today_executed_count_with_ticket;
    remainingText->Set(remainingCount);
    useLimitText->Set(Today().today_limit_count_with_ticket);
    SetUseButton();
    SetStateOnButtons();
}

void BulkProduceTicketContent::SetUseButton()
{
    SetUseButtonColor(remainingCount > 0 && Sum(useTicketNums) > 0);
}

void BulkProduceTicketContent::SetStateOnButtons()
{
    for (int i = 0; i < Count(tickets); ++i) {
        CommonItemSelectButton& button = *itemSelectButtons[i];
        button.Button()->SetStateOn(i == selectedTicketIndex, true);
        // An unselected kind with a count above zero does not get the off object, which sets it
        // apart from kinds that are not being used.
        button.OffObject()->SetActive(i != selectedTicketIndex && useTicketNums[i] < 1);
        button.SetUseNum(useTicketNums[i]);
    }
    // With no tickets the slider is hidden and left alone, because index 0 would already lie past
    // the end of both lists.
    ticketSlider->SetActive(!tickets.empty());
    if (!tickets.empty())
        SetTicketSlider();
}

/// It offers no more than the player has, nor than the other kinds leave of the day's runs, and never cuts what is
/// chosen.
void BulkProduceTicketContent::SetTicketSlider()
{
    const int index = selectedTicketIndex;
    const int chosen = useTicketNums[index];
    // Say 10 runs remain, with 3 chosen of one kind and 4 of the selected one. Then 10 - (7 - 4) =
    // 7 runs are open to the selected kind, and owning 5 of it brings the slider's top down to 5.
    const int64_t runsLeft = remainingCount - (Sum(useTicketNums) - chosen);
    const int64_t owned = ToPossession(ItemType::consumable_item, tickets[index]->Id);
    // The callback keeps its own copy of the index, so it writes to the kind the slider was set up
    // for. Limits of the other kinds are not updated here; each is worked out when its button is
    // selected.
    ticketSlider->Initialize(0, std::max<int64_t>(std::min(runsLeft, owned), chosen), chosen, [this, index] {
        useTicketNums[index] = ticketSlider->Value();
        itemSelectButtons[index]->SetUseNum(useTicketNums[index]);
        SetUseButton();
    });
}

void BulkProduceTicketContent::ClickUse()
{
    if (remainingCount < 1)
        return ShowLocalizedToast(this, "TownBulkProduceDialogLayer-ToastMessage2");
    if (Sum(useTicketNums) < 1)
        return ShowLocalizedToast(this, "TownBulkProduceDialogLayer-ToastMessage4");

    ProduceStageMultiBulkBattleRequest request;
    request.payment_type = ToInt(ProducePaymentType::ticket);
    for (int i = 0; i < Count(tickets); ++i) {
        // Kinds left at zero stay out of the request. The sum was tested above, so at least one
        // entry is sent.
        if (useTicketNums[i] != 0)
            request.bulk_battle_ticket_ids.push_back(
                New<ProduceBulkBattleUseTicket>(ProduceBulkBattleUseTicket{tickets[i]->Id, useTicketNums[i]}));
    }
    // The counts are cleared in the response handler and not right after queuing, so a refused
    // request leaves the choice in place. The buttons and slider show the zeros at the next Show.
    QueueRequest(request, this, [this](const auto&) { useTicketNums.assign(tickets.size(), 0); });
}

REGISTER_COMPONENT(BulkProduceCoinContent);
REGISTER_COMPONENT(BulkProduceTicketContent);

} // namespace Orvel::Produce
