/*
 * Lists the contents of a choose-one box, keeps a single choice among them and opens a number of
 * boxes for it. A press on a cell arrives as a broadcast message, from which `OnSelect` sets the
 * choice, the slider's range and the gain shown. `OnOpen` then takes one of three ways: a warning
 * whose answer leads to `OpenBox`, a separate confirmation that sends its own requests, or
 * `OpenBox` at once. `isAlert` holds `OpenBox` back after a refusal, and
 * `isResumeRefreshPossession` tells the next resume that boxes were opened.
 */
#include "base/containers/collections.h"
#include "common/arguments/box_dialog_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/items/grant_list.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/items/treasure_box_utility.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_slider.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/items/items.h"
#include "masterdata/units/avatar.h"
#include "network/api_request_task.h"
#include "network/apis/player/item.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/entity_repository.h"
#include "town/inventory/boxes/set_treasure_box_widgets.h"
#include "town/inventory/inventory_messages.h"
#include "town/inventory/treasure_box_widgets.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Inventory {
namespace {

/// A box whose owner picks one of its contents, and how many boxes to open for it. It warns before fragments beyond
/// what a card or an avatar still needs, and hands avatar fragments to their own confirmation.
class TownInventorySetTreasureBoxDialogLayer final : public ViewLayerOf<TownInventorySetTreasureBoxDialogProperties> {
public:
    static constexpr int ExchangeMin = 1;

private:
    void InitializeOnce() override;
    void OnLayerEnter() override { DisplayUpdate(); }
    void OnLayerAppearOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    int SelectItemId() const { return GetProperties()->SelectItemId(); }
    int64_t Possession() const { return ToPossession(ItemType::consumable_item, SelectItemId()); }
    bool AnySelected() const
    {
        return Any(cellModels, [](const auto& model) { return model->IsOn; });
    }
    // The dialog has two scrolls and uses one. `InitializeOnce` settles the flag before a grid is
    // set up, and it must not change later, or calls would go to a scroll without cells.
    Handle<InfiniteGridScroll> TargetGridScroll() const
    {
        return isIncludedAvatarFragment ? includeAvatarGridScroll : notIncludeAvatarGridScroll;
    }

    void DisplayUpdate();
    void InitializeSlider();
    void UpdateOpenButton();
    void UpdateCount();
    void OnSelect(const UpdateSelectToggleCell& selected);
    void OnOpen();
    /// The message key of the warning, when the choice gives more fragments than are still needed.
    std::optional<std::string> IsOverFragmentsAlert(const SetTreasureBoxCellModel& chosen) const;
    void OpenBox();
    Ref<SetTreasureBoxCell::Model> Chosen() const;

    Handle<CommonUniqueDialog> uniqueDialog;
    Handle<CommonPushButton> openButton;
    Handle<CommonSlider> countSelectSlider;
    Handle<EngineObject> includeAvatarObject;
    Handle<EngineObject> notIncludeAvatarObject;
    Handle<InfiniteGridScroll> notIncludeAvatarGridScroll;
    Handle<InfiniteGridScroll> includeAvatarGridScroll;
    Handle<UILocalizationText> exchangeCountText;
    Handle<UILocalizationText> getCountText;
    Handle<SetTreasureBoxThumbnail> setBoxThumbnail;
    std::string receivedDialogTitleLocalizationKey = "CommonGetRewardDialogLayer-Default-Title";
    std::string receivedDialogBodyLocalizationKey = "CommonGetRewardDialogLayer-Default-Header";
    std::string convertDialogTitleLocalizationKey = "TownPresentConvertDialogLayer-Title";
    std::string convertDialogBodyLocalizationKey = "TownPresentConvertDialogLayer-01";
    FIELDS(uniqueDialog, openButton, countSelectSlider, includeAvatarObject, notIncludeAvatarObject,
           notIncludeAvatarGridScroll, includeAvatarGridScroll, exchangeCountText, getCountText, setBoxThumbnail,
           receivedDialogTitleLocalizationKey, receivedDialogBodyLocalizationKey, convertDialogTitleLocalizationKey,
           convertDialogBodyLocalizationKey)

    std::vector<Ref<SetTreasureBoxCell::Model>> cellModels;
    // What one box gives of the chosen content. It is zero until a choice is made, so the gain
    // reads 0 at first.
    int baseCount = 0;
    // Starts at a value that no filled cell has, so the first choice always gives the slider its
    // full range.
    int selectCellIndex = -1;
    // True from the moment a warning is shown until it is accepted. A refusal leaves it true, and
    // the next press on the button works it out anew.
    bool isAlert = false;
    bool isInitialized = false;
    bool isResumeRefreshPossession = false;
    bool isIncludedAvatarFragment = false;
};

void TownInventorySetTreasureBoxDialogLayer::InitializeOnce()
{
    uniqueDialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    openButton->OnClickUp().Subscribe(this, [this] { OnOpen(); });
    const int boxId = SelectItemId();
    for (const auto& row : Table<TreasureBoxSelectData>().Where(&TreasureBoxSelectData::BoxItemId, boxId))
        cellModels.push_back(New<SetTreasureBoxCell::Model>(SetTreasureBoxCellModel(row)));
    // Counts avatar fragments given directly and those listed inside an inner box. The answer
    // picks the scroll and also makes the dialog close after one opening.
    isIncludedAvatarFragment = Any(cellModels, [](const auto& model) {
        const auto& row = *model->Content.SelectData;
        if (row.ItemType == ItemType::avatar_fragment)
            return true;
        if (row.ItemType != ItemType::consumable_item)
            return false;
        return Any(UnlockTreasureBoxItemListModel::GetUnlockTreasureBoxItemList(row.ItemId), [](const auto& section) {
            return Any(section.Models,
                       [](const auto& content) { return content.ItemType == ItemType::avatar_fragment; });
        });
    });
    includeAvatarObject->SetActive(isIncludedAvatarFragment);
    notIncludeAvatarObject->SetActive(!isIncludedAvatarFragment);
    UpdateCount();
}

void TownInventorySetTreasureBoxDialogLayer::OnLayerAppearOnce()
{
    Broker::Receive<UpdateSelectToggleCell>().Subscribe(
        this, [this](const UpdateSelectToggleCell& selected) { OnSelect(selected); });
    const auto grid = TargetGridScroll();
    grid->Initialize();
    grid->BindCells(Count(cellModels), [this](InfiniteGridCell& cell) {
        if (cell.Index() >= 0 && cell.Index() < Count(cellModels))
            dynamic_cast<SetTreasureBoxCell&>(cell).Setup(cellModels[cell.Index()]);
    });
    grid->Refresh();
    uniqueDialog->Open();
    PauseUnveiling(true);
}

void TownInventorySetTreasureBoxDialogLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&)
{
    // An empty stock closes the dialog, except on the way back from the common dialog, which is
    // where the overflow warning is answered. A box with avatar fragments closes after one opening
    // even with stock left: of 5 boxes, opening 2 closes it with 3 remaining.
    if ((Possession() < 1 && viewName != ViewNames::CommonDialog) ||
        (isIncludedAvatarFragment && isResumeRefreshPossession))
        return uniqueDialog->Close();
    PauseUnveiling(true);
    TargetGridScroll()->Refresh();
    // Cleared as it is read, so one opening counts for one resume.
    if (std::exchange(isResumeRefreshPossession, false))
        DisplayUpdate();
}

void TownInventorySetTreasureBoxDialogLayer::InitializeSlider()
{
    // With 3 boxes held the slider runs from 1 to 3, unless `OpenBoxMax` is lower.
    countSelectSlider->Initialize(ExchangeMin, std::min<int64_t>(Constants::OpenBoxMax, Possession()), ExchangeMin,
                                  [this] { UpdateCount(); });
}

// The first run, on entering, holds the slider at one. Later runs, such as the one after an
// opening, take its range from the present stock.
void TownInventorySetTreasureBoxDialogLayer::DisplayUpdate()
{
    // Nothing above one can be chosen before a content is.
    if (!std::exchange(isInitialized, true))
        countSelectSlider->Initialize(ExchangeMin, ExchangeMin, ExchangeMin, [this] { UpdateCount(); });
    else
        InitializeSlider();
    UpdateOpenButton();
    setBoxThumbnail->Setup(SelectItemId(), Possession());
    // Has to follow the slider's setup, since both texts are worked out from its value.
    UpdateCount();
}

void TownInventorySetTreasureBoxDialogLayer::UpdateOpenButton()
{
    openButton->SetInteractable(Possession() > 0);
    // The colour follows the choice, but the button can be pressed whenever there is stock. That
    // is how `OnOpen` gets to show its toast when nothing is chosen.
    openButton->SetColor(AnySelected());
}

void TownInventorySetTreasureBoxDialogLayer::UpdateCount()
{
    exchangeCountText->Set(countSelectSlider->Value());
    // Widened before the multiplication, so the product is taken in 64 bits. A content of 10 with
    // 3 boxes shows 30.
    getCountText->Set(int64_t{baseCount} * countSelectSlider->Value());
}

void TownInventorySetTreasureBoxDialogLayer::OnSelect(const UpdateSelectToggleCell& selected)
{
    // The message is broadcast, so it can come from another kind of cell, for which the cast gives
    // null.
    const auto cell = selected.SelectCell.As<SetTreasureBoxCell>();
    if (!cell || !cell->CellModel())
        return;
    UpdateOpenButton();
    // Only a different cell sets the slider up again; pressing the chosen one keeps the count
    // already set.
    if (cell->Index() != selectCellIndex) {
        selectCellIndex = cell->Index();
        InitializeSlider();
    }
    // Turns the pressed model on and the rest off in one pass, so pressing the chosen cell again
    // leaves it chosen.
    for (const auto& model : cellModels)
        model->IsOn = model == cell->CellModel();
    // Where the choice was before, the cell shows it at once.
    TargetGridScroll()->Refresh();
    UpdateOpenButton();
    // Taken before the last `UpdateCount`, as the slider setup above still ran with the former
    // content's amount.
    baseCount = cell->CellModel()->Content.Quantity();
    UpdateCount();
}

Ref<SetTreasureBoxCell::Model> TownInventorySetTreasureBoxDialogLayer::Chosen() const
{
    // Null when nothing is chosen, which both callers test for.
    return FirstOrDefault(cellModels, [](const auto& model) { return model->IsOn; });
}

std::optional<std::string>
TownInventorySetTreasureBoxDialogLayer::IsOverFragmentsAlert(const SetTreasureBoxCellModel& chosen) const
{
    const auto& row = *chosen.SelectData;
    const int64_t coming = int64_t{chosen.Quantity()} * countSelectSlider->Value();
    const int64_t held = ToPossession(row.ItemType, row.ItemId);
    if (row.ItemType == ItemType::memoria_fragment && chosen.MemoriaFragmentData) {
        const auto memoria = chosen.MemoriaFragmentData->Memoria();
        // Picked up front because two tests below return it. A fragment without a card row gets
        // the second message.
        const std::string key = memoria && memoria->IsGachaExclusive
                                    ? "TownInventorySetTreasureBoxDialogLayer-AlertFormatMemoria"
                                    : "TownInventorySetTreasureBoxDialogLayer-AlertFormatMemoriaGem";
        const auto record = EntityRepository::Get<MemoriaFragmentEntity>()->GetOrNull(row.ItemId);
        // A card that is open, or can be opened already, needs no more fragments, so here any
        // amount brings the warning, whatever the count.
        if (record && (record->IsOpen() || record->IsOpenable()))
            return key;
        // Landing exactly on the need does not warn. With 20 held and 3 boxes of 10 coming, the
        // total is 50: a need of 50 passes, a need of 49 warns.
        if (memoria && memoria->RequiredFragment() < held + coming)
            return key;
        return std::nullopt;
    }
    if (row.ItemType == ItemType::avatar_fragment && chosen.SubUnitData &&
        chosen.SubUnitData->RequiredFragment < held + coming)
        return "TownInventorySetTreasureBoxDialogLayer-AlertFormatAvatarGem";
    // Reached by contents that are not fragments, inner boxes included, and by avatar fragments
    // that stay within the need or have no avatar row.
    return std::nullopt;
}

void TownInventorySetTreasureBoxDialogLayer::OnOpen()
{
    const auto chosen = Chosen();
    if (!chosen)
        return ShowLocalizedToast(this, "TownInventorySetTreasureBoxDialogLayer-NotSelectedToast");
    const auto alert = IsOverFragmentsAlert(chosen->Content);
    // Set afresh on each press, so an earlier refusal does not block a later choice.
    isAlert = alert.has_value();
    if (isAlert) {
        const auto warning = New<CommonDialogProperties>();
        warning->SetTitle(LocalizationText::Get("TownInventorySetTreasureBoxDialogLayer-ReleaseWarningTitle"));
        warning->SetMessage(LocalizationText::Get(*alert));
        warning->SetPrimaryButton(LocalizationText::Get("TownInventorySetTreasureBoxDialogLayer-ReleaseWarningOk"));
        warning->SetBackButton(LocalizationText::Get("dialog_button_close"));
        warning->SetIsMountDialog(true);
        Director()
            .Push(ViewNames::CommonDialog, warning)
            .OnResult(this, [this](const PopCommonDialogProperties& answer) {
                // `OpenBox` is called for whichever answer comes back. Only the primary button
                // clears `isAlert`; with it still set, `OpenBox` returns without a request.
                if (answer.ClickButtonType() == ViewButtonType::Primary)
                    isAlert = false;
                OpenBox();
            });
        return;
    }
    const auto& row = *chosen->Content.SelectData;
    // An inner box counts only if avatar fragments are all it holds; a mixed one is opened
    // directly. Avatar fragments that brought up the warning do not get here either, since that
    // branch has returned.
    const bool avatarsOnly =
        row.ItemType == ItemType::avatar_fragment ||
        (row.ItemType == ItemType::consumable_item && TreasureBoxUtility::IsOnlyAvatarFragmentBoxItemList(row.ItemId));
    if (avatarsOnly) {
        const auto confirm = New<TownInventoryConfirmAvatarFragmentTreasureBoxProperties>();
        confirm->SetBoxItemId(SelectItemId());
        confirm->SetQuantity(countSelectSlider->Value());
        confirm->SetSelectTreasureBox(chosen->Content.SelectData);
        Director()
            .Push(ViewNames::TownInventoryConfirmAvatarFragmentTreasureBoxDialog, confirm)
            .OnResult(this, [this](const PopTownInventoryConfirmAvatarFragmentTreasureBoxProperties& answer) {
                // The confirmation has sent the requests itself, so nothing is opened here. The
                // flag is what lets the resume know that the stock has changed.
                if (answer.IsOpened)
                    isResumeRefreshPossession = true;
            });
        return;
    }
    OpenBox();
}

void TownInventorySetTreasureBoxDialogLayer::OpenBox()
{
    // Looked up again rather than passed in, as this also runs from the warning's answer, after
    // another view was on top.
    const auto chosen = Chosen();
    if (isAlert || !chosen)
        return;
    ItemOpenSelectBoxRequest request;
    request.box_item_id = SelectItemId();
    request.quantity = countSelectSlider->Value();
    request.select_item_id = chosen->Content.SelectData->Id;
    QueueRequest(request, this, [this](const Ref<ItemOpenSelectBoxResponse>& response) {
        // Set before the reward flow starts, so that the resume after its dialogs finds it and
        // closes the frame.
        if (isIncludedAvatarFragment)
            isResumeRefreshPossession = true;
        ItemDialogUtility::StartGetFlow(response->updated_items, receivedDialogTitleLocalizationKey,
                                        receivedDialogBodyLocalizationKey, response->converted_items,
                                        convertDialogTitleLocalizationKey, convertDialogBodyLocalizationKey,
                                        response->opened_sub_unit_memorias);
        // Brings the stock, the slider and the button up to date under the reward dialogs. Without
        // avatar fragments the flag is not set here, so the resume would not do it.
        DisplayUpdate();
    });
}

} // namespace

REGISTER_COMPONENT(TownInventorySetTreasureBoxDialogLayer);

} // namespace Orvel::Inventory
