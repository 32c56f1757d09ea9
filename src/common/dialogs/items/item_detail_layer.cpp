/*
 * Builds one dialog for three kinds of item, choosing the table, the buttons and the texts by the
 * item's type. The row found at the start steers the rest: later steps test which of the three
 * rows is set instead of looking at the type again. Each button leads either to another layer or
 * to a request. After both, the stock is read again, and the dialog closes itself once nothing is
 * left to show. Closing goes through the dialog's own event, which also removes the view and the
 * wallet bar.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/item_exchange_properties.h"
#include "common/dialogs/items/item_dialog_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/items/item_panels.h"
#include "common/dialogs/spend/wallet_bar.h"
#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/small_buttons.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/produce_campaign_widgets.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/cards/equipment_set.h"
#include "masterdata/tables/items/items.h"
#include "masterdata/tables/shop/shop.h"
#include "masterdata/units/unit_types.h"
#include "network/api_request_task.h"
#include "network/apis/cards/equipment_making.h"
#include "network/apis/player/produce.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/event_news_entity.h"
#include "network/entities/player/item_possession.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

// An item without a redeem row counts as not sold for money, so Sell sends it to the exchange
// dialog.
bool SellsForMoney(const ConsumableItemData& item)
{
    const auto redeem = item.RedeemItemData();
    return redeem && redeem->ItemType == ItemType::money;
}

/// What it takes to make the piece. Empty, after an error in the log, when the piece has no levels.
std::string DescriptionOf(const EquipmentFragmentData& fragment)
{
    const int id = fragment.DestinationEquipmentId;
    const auto levels = Table<EquipmentLevelData>().Where(&EquipmentLevelData::EquipmentId, id);
    if (levels.empty()) {
        LogError("{0} has no equipmentId: {1}.", EquipmentLevelData::TableName, id);
        return {};
    }

    // The lowest level on record is the one named in the text: rows for levels 3, 4 and 5 give 3.
    // MinOf needs at least one row, which the check above ensures.
    const int level = MinOf(levels, &EquipmentLevelData::EquipmentLevel);
    const auto equipment = Table<EquipmentData>().FirstOrDefaultWithErrorLog(id);
    if (equipment->EquipableUnitType == EquipableUnitType::all) {
        return LocalizationText::Format("CommonItemDialogLayer-16", fragment.NecessaryNumber, equipment->Name, level,
                                        fragment.NecessaryMoney);
    }
    // This format takes the unit's name between the level and the money, five arguments against
    // the four above, so the two keys cannot be swapped.
    return LocalizationText::Format("CommonItemDialogLayer-17", fragment.NecessaryNumber, equipment->Name, level,
                                    ToName(static_cast<UnitType>(equipment->EquipableUnitType)),
                                    fragment.NecessaryMoney);
}

/// Shows a consumable item, an equipment fragment or a medal, with what can be done with it.
class CommonItemDialogLayer final : public ViewLayerOf<CommonItemDialogProperties> {
    static constexpr const char* CompositeButtonLocalizationKey = "CommonItemDialogLayer-02";
    static constexpr const char* SaleButtonLocalizationKey = "CommonItemDialogLayer-03";
    static constexpr const char* UseButtonLocalizationKey = "CommonItemDialogLayer-04";

    void OnLayerAppearOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    bool FindRow();
    void AddButton(ButtonType type, std::string labelKey, std::function<void()> action);
    void AddItemButton();
    void AddEntryButton();
    void AddFragmentButtons();

    int64_t Possession() const { return ToPossession(item.type, item.id); }
    void ShowContents();
    void InitializeLimit();
    void RefreshOrClose();

    void Use();
    void Sell();
    void EnhanceSkill();
    void ComposeFragments();
    void ExchangeFragments();

    Handle<CommonUniqueDialog> dialog;
    Handle<ItemSummary> summary;
    Handle<ItemUseLimits> limits;
    Handle<CommonAutoRemakeConfigButton> remakeConfigButton;
    Handle<CommonProduceCampaignOverview> campaignOverview;
    FIELDS(dialog, summary, limits, remakeConfigButton, campaignOverview)

    ItemPair item;
    /// One of these three is set.
    Row<ConsumableItemData> itemData;
    Row<EquipmentFragmentData> fragmentData;
    Row<MedalData> medalData;
    // Set by InitializeLimit for consumable items only. Use relies on it without computing it
    // again, so it has to be renewed after each use.
    ItemUseLimits::Verdict verdict;
    /// A prize draw's ticket is dimmed while there is no draw.
    bool isOffered = true;
};

void CommonItemDialogLayer::OnLayerAppearOnce()
{
    item = {GetProperties()->ItemType(), GetProperties()->ItemId()};
    // With no row there is nothing to describe, so the view leaves before a handler is subscribed
    // or the dialog is opened.
    if (!FindRow())
        return PopView();

    // Code that wants to leave later calls only Close on the dialog and relies on this handler for
    // the rest of the cleaning up.
    dialog->OnClosed().Subscribe(this, [this] {
        PopOwnView();
        DeactivateWalletBar();
    });
    // Buttons are written into the dialog's parameters before Open. InitializeLimit comes after
    // it, since it fetches a finished button from the dialog to colour it.
    if (itemData)
        AddItemButton();
    if (fragmentData) {
        ActivateWalletBar({ItemType::money});
        AddFragmentButtons();
    }
    dialog->Open();
    if (itemData)
        InitializeLimit();
    ShowContents();
}

// Looks in one table at most, so no two rows are ever set together. An unknown type and an id
// without a row both give false.
bool CommonItemDialogLayer::FindRow()
{
    switch (item.type) {
    case ItemType::consumable_item: itemData = Table<ConsumableItemData>().FirstOrDefaultWithErrorLog(item.id); break;
    case ItemType::equipment_fragment:
        fragmentData = Table<EquipmentFragmentData>().FirstOrDefaultWithErrorLog(item.id);
        break;
    case ItemType::medal: medalData = Table<MedalData>().FirstOrDefaultWithErrorLog(item.id); break;
    default: LogError("Unsupported ItemType {}", Orvel::ToString(item.type));
    }
    return itemData || fragmentData || medalData;
}

// Each button adds its own subscription to the one click event, so with two buttons a press runs
// both handlers and the type decides which one acts. The types must therefore differ within a
// dialog, or one press would start two actions.
void CommonItemDialogLayer::AddButton(ButtonType type, std::string labelKey, std::function<void()> action)
{
    dialog->CurrentParameters().buttonParameters.push_back(
        {.buttonType = type, .labelNameLocalization = std::move(labelKey)});
    dialog->OnClickButton().Subscribe(this, [type, action = std::move(action)](ButtonType pressed) {
        if (pressed == type)
            action();
    });
}

void CommonItemDialogLayer::AddItemButton()
{
    // The order matters, as one button at most is added. An item meant for use that has expired
    // and can be sold gets the sale button and no use button.
    if (itemData->DialogType == DialogType::sell || itemData->IsExpiredAndSalable())
        AddButton(ButtonType::Normal2, SaleButtonLocalizationKey, [this] { Sell(); });
    else if (itemData->DialogType == DialogType::use)
        AddButton(ButtonType::Normal3, UseButtonLocalizationKey, [this] { Use(); });
    else if (itemData->DialogType == DialogType::composit)
        AddButton(ButtonType::Normal1, CompositeButtonLocalizationKey, [this] { EnhanceSkill(); });
    else if (itemData->EffectType == ConsumableItemEffectType::apply_lottery_ticket)
        AddEntryButton();
}

void CommonItemDialogLayer::AddEntryButton()
{
    // A mismatch is only logged. The button is still added, and the draw is looked up by the
    // item's id.
    if (itemData->EffectValue != item.id)
        LogError("ID: {0} the lottery ticket's effect_value is not valid -> {1}", item.id, itemData->EffectValue);
    const auto news = EntityRepository::GetOrNull<EventNewsEntity>();
    // Without the news entity the ticket counts as having no draw. The button is added all the
    // same, and a tap on it then checks the draw's term anew.
    isOffered = news && news->IsLotteryTicketCampaign(item.id);
    AddButton(ButtonType::Normal3, "LotteryTicket-Button-Apply",
              [this] { ItemDialogUtility::OnActionLotteryTicketCampaignForm(this, item.id); });
}

void CommonItemDialogLayer::AddFragmentButtons()
{
    AddButton(ButtonType::Normal1, "CommonItemDialogLayer-10", [this] { ComposeFragments(); });
    // Composing is offered for each fragment, exchanging only where its row permits it.
    if (fragmentData->CanExchange())
        AddButton(ButtonType::Normal2, "TownInventoryExchangeItemDialogLayer-02", [this] { ExchangeFragments(); });
}

void CommonItemDialogLayer::ShowContents()
{
    if (itemData) {
        summary->Setup(*itemData);
    } else if (fragmentData) {
        // A name that cannot be found is shown as an empty text.
        summary->Setup(item, ToName(item.type, item.id).value_or(""), LocalizationText::Get("CommonItemDialogLayer-12"),
                       DescriptionOf(*fragmentData));
    } else {
        summary->Setup(item, medalData->Name, ToCategoryName(medalData->CategoryType), medalData->Description);
    }
}

void CommonItemDialogLayer::InitializeLimit()
{
    verdict = limits->Setup(*itemData);
    // Normal3 serves both the use of an item and the entry to a draw, so both conditions meet
    // here: a usable ticket without a draw is still dimmed. Use tests the verdict itself and
    // answers a tap with the reason.
    dialog->GetCommonDialogButton(ButtonType::Normal3)->GetButton()->SetColor(verdict.canUse && isOffered);
    if (IsBulkBattleTicket(*itemData)) {
        remakeConfigButton->SetActive(true);
        remakeConfigButton->Setup();
        campaignOverview->SetActive(true);
        campaignOverview->Setup();
    }
}

// With 12 fragments held and 10 spent, 2 remain and the texts are drawn again. With exactly 10
// held none remain, and the dialog closes.
void CommonItemDialogLayer::RefreshOrClose()
{
    if (Possession() < 1)
        return dialog->Close();
    ShowContents();
    if (remakeConfigButton->IsActiveSelf())
        remakeConfigButton->Setup();
}

void CommonItemDialogLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&)
{
    if (viewName == ViewNames::TownInventoryExchangeItemDialog && itemData && SellsForMoney(*itemData))
        ActivateWalletBar({ItemType::money});
    // Whichever layer was on top may have used up the stock, so it is checked on each return.
    RefreshOrClose();
}

void CommonItemDialogLayer::Use()
{
    if (!verdict.canUse) {
        // If the period is fine and use is still refused, the daily count is given as the reason.
        // Otherwise the item is outside its period.
        return ShowLocalizedToast(this, verdict.canUsePeriod ? "CommonItemDialogLayer-CountOfEachDayLimitError"
                                                             : "CommonItemDialogLayer-UseStartError");
    }
    // Bulk battle tickets are the only items with a request here. For others the effect is logged
    // and nothing is sent.
    if (!IsBulkBattleTicket(*itemData))
        return LogUnusableEffect(*itemData);

    ProduceStageBulkBattleRequest request;
    request.bulk_battle_ticket_id = item.id;
    request.payment_type = ToInt(ProducePaymentType::ticket);
    QueueRequest(request, this, [this](const auto&) {
        // The verdict has to be renewed before the test below reads it. With 3 tickets left but
        // the day's uses spent, the dialog closes just as it does with none left.
        InitializeLimit();
        ShowContents();
        if (!verdict.canUse || Possession() < 1)
            dialog->Close();
    });
}

// Both targets receive only the item's id, each in its own type of arguments.
void CommonItemDialogLayer::Sell()
{
    if (SellsForMoney(*itemData)) {
        const auto sale = New<CommonItemSellDialogLayerProperties>();
        sale->SetItemId(item.id);
        Director().Push(ViewNames::CommonItemSellDialog, sale);
    } else {
        const auto exchange = New<TownInventoryExchangeItemDialogProperties>();
        exchange->SetSelectItemId(item.id);
        Director().Push(ViewNames::TownInventoryExchangeItemDialog, exchange);
    }
}

void CommonItemDialogLayer::EnhanceSkill()
{
    const auto arguments = New<TownInventorySkillEnhancementDialogProperties>();
    arguments->SetSelectItemId(item.id);
    Director().Push(ViewNames::TownInventorySkillEnhancementDialog, arguments);
}

// The three checks run in turn, and only the first that fails is reported. Holding exactly the
// needed number or the exact price is enough: for a need of 10, a stock of 10 passes and 9 is
// refused. The request is sent only when all three pass.
void CommonItemDialogLayer::ComposeFragments()
{
    if (EntityRepository::Get<PlayerEquipmentEntity>()->IsInventoryCapacityFull())
        return ShowLocalizedToast(this, "CommonItemDialogLayer-13");
    if (Possession() < fragmentData->NecessaryNumber)
        return ShowLocalizedToast(this, "CommonItemDialogLayer-14");
    if (ToPossession(ItemType::money, 0) < fragmentData->NecessaryMoney)
        return ShowLocalizedToast(this, "CommonItemDialogLayer-15");

    EquipmentFragmentCompositionRequest request;
    request.equipment_fragment_id = item.id;
    QueueRequest(request, this, [this](const Ref<EquipmentFragmentCompositionResponse>& response) {
        // The toast takes the new piece from the answer, so it does not depend on the dialog,
        // which the next line may close.
        ShowItemToast({response->inserted_equipment->ToCommonItemListContent()});
        RefreshOrClose();
    });
}

void CommonItemDialogLayer::ExchangeFragments()
{
    const auto exchange = New<TownInventoryExchangeFragmentDialogProperties>();
    exchange->SetSelectItemId(item.id);
    // The same view as for consumable items is pushed, but with arguments of another type that
    // also carry the player's own record of the fragment.
    exchange->Fragment = EntityRepository::Get<PlayerEquipmentFragmentEntity>()->Get(item.id);
    Director().Push(ViewNames::TownInventoryExchangeItemDialog, exchange);
}

REGISTER_COMPONENT(CommonItemDialogLayer);

} // namespace
} // namespace Orvel
