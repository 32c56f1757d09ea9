/*
 * Runs the design dialog with its two tabs, and the question asked before a re-roll for coins. The
 * dialog layer passes button taps to the tab on show and calls that tab's Setup at each switch;
 * the first Setup requests the offer, later ones only redraw. Both tabs use the same Normal1
 * button, so a tab colours it only while its own object is active. Making pieces is refused with a
 * toast when the tab's model says so, and is otherwise one request whose response updates the tab.
 */
#include "town/inventory/design.h"

#include "base/containers/collections.h"
#include "base/numbers/numeric.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/equipment/equipment_panel.h"
#include "common/thumbnails/equipment_thumbnail.h"
#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/dialogs/dialog_panels.h"
#include "common/widgets/items/item_cells.h"
#include "common/widgets/notices/common_lock.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/player/player_ranks.h"
#include "messages/player_messages.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_standing.h"
#include "network/entity_repository.h"
#include "town/inventory/inventory_properties.h"
#include "ui/effects/color_amount.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

#include <algorithm>

namespace Orvel::Inventory {

/// The design on offer: made for remake points, changed for free a few times and then for coins, or many made at once.
class DesignTab final : public Component {
public:
    static inline const std::vector<CommonDialogBase::ButtonParameters> ButtonParameters{
        {.buttonType = ButtonType::Back, .labelNameLocalization = "DesignTab-CloseButton"},
        {.buttonType = ButtonType::Normal1, .labelNameLocalization = "DesignTab-MakeButton"},
        {.buttonType = ButtonType::Normal2, .labelNameLocalization = "DesignTab-BulkMakeButton"},
    };

    void OnWake() override
    {
        updateEquipmentButton->OnClickUp().Subscribe(this, [this] { ReRoll(); });
    }

    /// The dialog's button tapped while this tab is shown: make one, or many.
    void Answer(ButtonType type)
    {
        if (!model)
            return;
        if (type == ButtonType::Normal1)
            Make();
        else if (type == ButtonType::Normal2)
            BulkMake();
    }

    // Called each time the tab is selected. The flag is set before the request goes out, so
    // switching back and forth while the answer is pending does not ask for a second offer.
    void Setup(Handle<CommonDialogButton> design, Handle<CommonDialogButton> bulkDesign)
    {
        if (isInitialized)
            return UpdateAbleDesignState();
        designButton = std::move(design);
        bulkDesignButton = std::move(bulkDesign);
        // The colour does not block taps: Make and BulkMake test the model themselves and answer
        // with a toast that gives the reason.
        designButton->GetButton()->SetColor(false);
        bulkDesignButton->GetButton()->SetColor(false);
        isInitialized = true;
        // There is no design to show yet, so the tab stays hidden until the response arrives.
        GetObject()->SetActive(false);
        QueueRequest(EquipmentDesignRequest{}, this, [this](const Ref<EquipmentDesignResponse>& response) {
            GetObject()->SetActive(true);
            Refresh(*response);
        });
    }

    /// The price's colour and the buttons again, against what is held now.
    void UpdateAbleDesignState()
    {
        if (!model)
            return;
        needRemakePt->Set(needRemakePoint);
        const int64_t held = RemakePointsHeld();
        needRemakePt->SetColor(held < needRemakePoint ? remakePointShortageColor : remakePointDefaultColor);
        model->UpdateExecutable(held);
        // OnRefreshRequested comes here whichever tab is on show. Colouring the shared button
        // while this tab is hidden would overwrite the state that the special tab gave it.
        if (GetObject()->IsActiveSelf()) {
            designButton->GetButton()->SetColor(model->Executable);
            bulkDesignButton->GetButton()->SetColor(model->BulkExecutable);
        }
    }

    // The free and the coin re-roll send this same empty request.
    void SendRefresh()
    {
        QueueRequest(EquipmentDesignRefreshRequest{}, this,
                     [this](const Ref<EquipmentDesignRefreshResponse>& response) { Refresh(*response); });
    }

private:
    // Common to the first offer, a re-roll and a make, since all three responses bring the design
    // to show next. Without a candidate the panel keeps its picture and equipmentId becomes 0.
    void Refresh(const IEquipmentDesignResponse& response)
    {
        needRemakePoint = ToPrice(response.MakeResultType());
        // The model takes its prices when it is built, so a new design needs a new model. Its
        // flags start as false and mean nothing until UpdateAbleDesignState has run below.
        model.emplace(needRemakePoint, BulkDesignNeed());
        const auto candidate = response.Equipment();
        if (candidate)
            equipmentPanel->Setup(EquipmentPanel::Parameter(candidate, true, 0));
        UpdateAbleDesignState();
        resultType = response.MakeResultType();
        equipmentId = candidate ? candidate->equipment_id : 0;
        // A response without this info leaves the counter and the free flag as they were. With 1
        // of 3 left the next re-roll is free; with 0 the number takes the shortage colour and
        // ReRoll asks for coins.
        if (const auto info = response.RemakeInfo()) {
            freeUpdateValue->Set(info->remaining_count);
            freeUpdateMax->Set(info->free_total_count);
            freeUpdateValue->SetColor(info->remaining_count == 0 ? freeUpdateValueShortenColor
                                                                 : freeUpdateValueDefaultColor);
            freeUpdatableEquipment = info->remaining_count > 0;
        }
    }

    void Make()
    {
        // Answer has already made sure that there is a model. The flag dates from the last
        // UpdateAbleDesignState, so whatever changes the points has to lead there.
        if (!model->Executable)
            return ShowToast(this, model->WarningToastMessage(false));
        EquipmentDesignMakeRequest request;
        // Names the design on show by the id and result type kept from the last Refresh, so those
        // two must always change together with the panel.
        request.equipment_id = equipmentId;
        request.result_type = ToInt(resultType);
        QueueRequest(request, this, [this](const Ref<EquipmentDesignMakeResponse>& response) {
            // Without an inserted piece there is no toast, but the next design is still taken
            // over.
            if (response->inserted_equipment)
                ShowItemToast({response->inserted_equipment->ToCommonItemListContent()});
            Refresh(*response);
        });
    }

    void BulkMake()
    {
        // This check has to come before the dialog opens, because the slider there offers at least
        // 1 piece even when the points do not pay for it.
        if (!model->BulkExecutable)
            return ShowToast(this, model->WarningToastMessage(true));
        // Its result comes back past the result dialog too, and whatever it made, the points held have changed.
        ViewDirector::Current().Push(ViewNames::TownInventoryBulkDesignDialog).OnResult(this, [this] {
            UpdateAbleDesignState();
        });
    }

    void ReRoll()
    {
        // The button can be tapped before the first offer has arrived.
        if (!model)
            return;
        if (freeUpdatableEquipment)
            return SendRefresh();
        // Only a confirmed answer sends the request; leaving the question by its back button
        // returns IsOk as false and changes nothing.
        ViewDirector::Current()
            .Push(ViewNames::TownInventoryDesignCoinRefreshDialog)
            .OnResult(this, [this](const PopTownInventoryDesignCoinRefreshProperties& coins) {
                if (coins.IsOk)
                    SendRefresh();
            });
    }

    Handle<EquipmentPanel> equipmentPanel;
    Handle<CommonPushButton> updateEquipmentButton;
    Handle<UILocalizationText> needRemakePt;
    Handle<UILocalizationText> freeUpdateValue;
    Handle<UILocalizationText> freeUpdateMax;
    Color freeUpdateValueDefaultColor = Color::FromBytes(55, 47, 87);
    Color freeUpdateValueShortenColor = Color::FromBytes(232, 56, 79);
    Color remakePointShortageColor = Color::FromBytes(232, 56, 79);
    Color remakePointDefaultColor = Color::FromBytes(55, 47, 87);
    FIELDS(equipmentPanel, updateEquipmentButton, needRemakePt, freeUpdateValue, freeUpdateMax,
           freeUpdateValueDefaultColor, freeUpdateValueShortenColor, remakePointShortageColor, remakePointDefaultColor)

    bool isInitialized = false;
    bool freeUpdatableEquipment = false;
    int equipmentId = 0;
    int needRemakePoint = 0;
    RemakeEquipmentResultType resultType{};
    // Empty until the first response. Answer, ReRoll and UpdateAbleDesignState check for that, and
    // the private makes rely on Answer's check.
    std::optional<DesignTabModel> model;
    Handle<CommonDialogButton> designButton;
    Handle<CommonDialogButton> bulkDesignButton;
};

/// One offered special piece in the grid, with how many of it are chosen.
class SpecialDesignItem final : public InfiniteGridCell {
public:
    /// The action of the count button, which opens the cell's slider.
    static constexpr std::string_view ChangeAmountAction = "changeAmount";

    // Borrowed from the tab model's deque and null until the cell is first drawn. A grid cell can
    // be drawn for another row later, so this is the row drawn last, not a fixed one.
    SpecialDesignItemModel* Model = nullptr;

    void OnWake() override
    {
        changeAmountButton->OnClickUp().Subscribe(this, [this] { ReportAction(ChangeAmountAction); });
    }

    void Show(SpecialDesignItemModel& row)
    {
        Model = &row;
        const EquipmentEquipment& piece = *row.Equipment;
        auto values = CommonEquipmentThumbnail::Values::Of(piece);
        // Changes only this local set of values, so the thumbnail appears without growth, fragment
        // or personal marks while the offered piece itself stays as it is.
        values.growLevel = 0;
        values.isFragment = false;
        values.isPersonalEquipment = false;
        thumbnail->Set(values);
        levelText->Set(piece.Level());
        nameText->SetText(piece.EquipmentData()->Name);
        category->SetText(piece.CategoryName());
        basicStatus->Setup(BasicStatus::Parameter{.Model = row.Equipment});
        statusText->Format(piece.LegendUnitParameterLabel(), piece.LegendUnitParameterValueInPercentage());
        OnUpdateOnlyCreateAmount(row);
    }

    // The light redraw, used while the slider is open: each step of the slider refreshes the grid,
    // and this spares the thumbnail, the names and the status. The pointer is renewed as well, so
    // the cell and its count belong to the same row.
    void OnUpdateOnlyCreateAmount(SpecialDesignItemModel& row)
    {
        Model = &row;
        createAmount->Set(row.CreateCount.Value());
    }

    Handle<CommonPushButton> ChangeAmountButton() const { return changeAmountButton; }

private:
    Handle<CommonEquipmentThumbnail> thumbnail;
    Handle<UILocalizationText> statusText;
    Handle<Text> nameText;
    Handle<UILocalizationText> levelText;
    Handle<Text> category;
    Handle<BasicStatus> basicStatus;
    Handle<CommonPushButton> changeAmountButton;
    Handle<UILocalizationText> createAmount;
    FIELDS(thumbnail, statusText, nameText, levelText, category, basicStatus, changeAmountButton, createAmount)
};

/// Moves the count slider over the button that opened it, and hides it again. The panel is wider than a cell, so it
/// stops at the edges of this component's rectangle (the page) rather than reach past the dialog.
class ShowMiniDialogSlider final : public Component {
public:
    /// Shows the slider over `button`.
    void Show(const Handle<Transform>& button)
    {
        // The panel is moved before it is shown, so it does not appear in its old place first.
        // Without a button it opens where it last was.
        if (button)
            MoveOver(button->Position().x);
        SetShown(true);
    }

    void Hide() { SetShown(false); }

private:
    void SetShown(bool isShown)
    {
        miniDialog->GetObject()->SetActive(isShown);
        if (miniDialogCloseButton)
            miniDialogCloseButton->SetActive(isShown);
    }

    // Only the x changes. The distances to the panel's edges are measured from its position, so a
    // pivot off the middle works too. With a page from 0 to 1000 and a panel reaching 200 to
    // either side, the position stays within 200 to 800: a button at 50 gives 200, one at 500
    // gives 500.
    void MoveOver(float x)
    {
        Vector3 position = miniDialog->Position();
        const auto panel = miniDialog->WorldCorners();
        const float leftOfCentre = position.x - panel[0].x;
        const float rightOfCentre = panel[2].x - position.x;
        const auto page = GetRectTransform()->WorldCorners();
        const float least = page[0].x + leftOfCentre;
        // On a page from 0 to 300 the same panel gives a least of 200 and a most of 100.
        // std::clamp is undefined for such a reversed range, hence the test below, which then
        // picks 150.
        const float most = page[2].x - rightOfCentre;
        // A page narrower than the panel keeps it centred on the page.
        position.x = least <= most ? std::clamp(x, least, most) : (page[0].x + page[2].x) / 2;
        miniDialog->SetPosition(position);
    }

    Handle<RectTransform> miniDialog;
    OptionalHandle<EngineObject> miniDialogCloseButton;
    FIELDS(miniDialog, miniDialogCloseButton)
};

/// The special pieces on offer: a count for each, all made with one request for remake and legend points.
class SpecialDesignTab final : public Component {
public:
    // The slider reaches down to 0, so a row that was chosen can be dropped again.
    static constexpr int CreateAmountMin = 0;
    static inline const std::vector<CommonDialogBase::ButtonParameters> ButtonParameters{
        {.buttonType = ButtonType::Back, .labelNameLocalization = "SpecialDesignTab-CloseButton"},
        {.buttonType = ButtonType::Normal1, .labelNameLocalization = "SpecialDesignTab-MakeButton"},
    };

    static bool IsSpecialDesignOpen() { return !IsLocked(PlayerRankBonusType::unlock_special_equipment_design); }

    void OnWake() override
    {
        // The action carries an index rather than a cell, so the cell that now shows this index is
        // looked up. The slider needs the cell itself, for its button's place and its row.
        gridScroll->OnCellAction(SpecialDesignItem::ChangeAmountAction).Subscribe(this, [this](int index) {
            for (const Handle<InfiniteGridCell>& cell : gridScroll->GetCellList())
                if (cell->Index() == index)
                    OpenSlider(cell.As<SpecialDesignItem>());
        });
        sliderMiniDialog->OnClickOkAsObservable().Subscribe(this, [this](int value) {
            if (Edited())
                SetCount(*Edited(), value);
            sliderPanel->Hide();
        });
        // Moving the slider has already changed the row's count through the callback in
        // OpenSlider. Closing therefore has to write the initial value back, or the abandoned
        // choice would stay in the totals.
        sliderMiniDialog->OnClickCloseAsObservable().Subscribe(this, [this](int initial) {
            if (Edited())
                SetCount(*Edited(), initial);
            sliderPanel->Hide();
        });
        // A change of the player can raise the rank or alter what is held, so both the lock and
        // the totals are worked out again.
        Broker::Receive<UpdatePlayerEntityMessage>().Subscribe(this, [this] { Refresh(); });
    }

    /// The dialog's button tapped while this tab is shown: make all that the counts ask for.
    void Answer(ButtonType type)
    {
        if (type == ButtonType::Normal1)
            Make();
    }

    /// Wires the tab's button and its lock in the dialog; once, as the dialog starts.
    void Bind(Handle<CommonPushButton> tabButton, Handle<CommonPushButton> lockButton, Handle<CommonLock> lock)
    {
        specialDesignTabButton = std::move(tabButton);
        specialDesignTabLockButton = std::move(lockButton);
        specialDesignTabLock = std::move(lock);
        if (specialDesignTabButton)
            specialDesignTabColorAmount = specialDesignTabButton->GetColorAmount();
    }

    void Setup(Handle<CommonDialogButton> makeButton)
    {
        // On later visits the offer and the chosen counts are kept; only the lock, the totals and
        // the view are renewed. As in the other tab, the flag is set ahead of the request so that
        // it goes out once.
        if (isInitialized)
            return Refresh();
        normal1Button = std::move(makeButton);
        isInitialized = true;
        QueueRequest(
            EquipmentSpecialDesignRequest{}, this,
            [this](const Ref<EquipmentSpecialDesignResponse>& response) { Show(response->special_equipments); });
    }

    // The lock is renewed even before an offer exists. The totals follow while the tab is hidden
    // too, but drawing waits until it is shown, as the make button also serves the other tab.
    void Refresh()
    {
        RefreshPlayerRankLock();
        if (!model)
            return;
        model->UpdateExecutable();
        if (GetObject()->IsActiveSelf())
            UpdateView();
    }

    void InitializeLock()
    {
        RefreshPlayerRankLock();
        // A tab that is already open needs neither the warning toast nor the rank on its lock, so
        // nothing is subscribed.
        if (!IsLocked(PlayerRankBonusType::unlock_special_equipment_design) || !specialDesignTabLockButton)
            return;
        const int targetRank = GetTargetRank(PlayerRankBonusType::unlock_special_equipment_design);
        // The rank is captured by value, since the local is gone by the time of a tap.
        specialDesignTabLockButton->OnClickUp().Subscribe(this, [this, targetRank] {
            ShowLocalizationFormatToast(this, "TownInventoryDesignDialogLayer-SpecialDesignNotOpenedWarning",
                                        targetRank);
        });
        specialDesignTabLock->Setup(targetRank);
    }

    // The lock button is shown exactly while the tab button takes no taps, so a tap on the closed
    // tab lands on the lock and gives the warning. Every Refresh comes through here, so a rank
    // gained while the dialog is open unlocks the tab at once.
    void RefreshPlayerRankLock()
    {
        const bool open = IsSpecialDesignOpen();
        if (specialDesignTabButton)
            specialDesignTabButton->SetInteractable(open);
        if (specialDesignTabLockButton)
            specialDesignTabLockButton->GetObject()->SetActive(!open);
        if (specialDesignTabColorAmount) {
            if (open)
                specialDesignTabColorAmount->SetAmount(1);
            else
                specialDesignTabColorAmount->SetAmount();
        }
    }

private:
    void Show(const EquipmentList& offered)
    {
        // The model must exist before the cells are bound, as the callback below reads its rows by
        // index. It is built once, and the rows are never added to or removed afterwards, so
        // references to them stay valid.
        model.emplace(SpecialDesignOrder(offered));
        gridScroll->Initialize();
        gridScroll->BindCells(static_cast<int>(model->Models.size()), [this](InfiniteGridCell& cell) {
            // The grid's cell prefab has to carry a SpecialDesignItem: the cast to a reference
            // throws for any other cell, and at() throws for an index past the rows.
            auto& item = dynamic_cast<SpecialDesignItem&>(cell);
            auto& row = model->Models.at(static_cast<size_t>(cell.Index()));
            if (sliderMiniDialog->GetObject()->IsActiveSelf())
                item.OnUpdateOnlyCreateAmount(row);
            else
                item.Show(row);
        });
        // All rows draw on the same points, so a change of one count has to refresh the totals for
        // the whole page.
        for (auto& row : model->Models)
            row.CreateCount.Subscribe(this, [this](int) { Refresh(); });
    }

    // Expects a model with fresh flags; Refresh sees to both. The grid's refresh at the end runs
    // the callback from Show, which brings the new counts into the cells.
    void UpdateView()
    {
        needRemakePointText->Set(model->NeedRemakePoint);
        needRemakePointText->SetColor(model->IsShortenRemakePoint ? shortenTextColor : defaultTextColor);
        needLegendPointText->Set(model->NeedLegendPoint);
        needLegendPointText->SetColor(model->IsShortenLegendPoint ? shortenTextColor : defaultTextColor);
        if (normal1Button)
            normal1Button->GetButton()->SetColor(model->Executable);
        gridScroll->Refresh();
    }

    // Writing the count is enough to update the page, because the subscription made in Show
    // answers with Refresh.
    static void SetCount(SpecialDesignItemModel& row, int value) { row.CreateCount.SetValue(value); }

    /// The row that the open slider edits.
    SpecialDesignItemModel* Edited() const { return editedItem ? editedItem->Model : nullptr; }

    void OpenSlider(const Handle<SpecialDesignItem>& item)
    {
        if (!model || !item || !item->Model)
            return;
        // Remembered before the slider opens, since the OK and close handlers find their row
        // through Edited().
        editedItem = item;
        sliderPanel->Show(item->ChangeAmountButton()->GetTransform());
        SpecialDesignItemModel& row = *item->Model;
        const int current = row.CreateCount.Value();
        // Of the two values passed last, only the first is raised to 1: a row at 0 passes 1 and 0,
        // a row at 3 passes 3 and 3. The upper end is fixed at opening, which works because
        // SliderMax already counts what this row has taken.
        sliderMiniDialog->Setup(CreateAmountMin, model->SliderMax(row), std::max(current, 1), current,
                                [this, &row](int value) {
                                    // This has to come first: it triggers Refresh, so the shortage
                                    // flags read next belong to the new count and not to the one
                                    // before.
                                    SetCount(row, value);
                                    // Only a lack of points disables OK. A lack of room is caught
                                    // by Executable in Make, with its own line in the toast.
                                    sliderMiniDialog->OkButtonInteractableChange(
                                        !(model->IsShortenRemakePoint || model->IsShortenLegendPoint));
                                });
    }

    void Make()
    {
        if (!model)
            return;
        if (!model->Executable)
            return ShowToast(this, model->GetWarningToastMessage());
        EquipmentSpecialDesignMakeRequest request;
        // Rows left at 0 are not sent. Executable is true only when some row has a count, so the
        // list is never empty here.
        for (const auto& row : model->Models)
            if (row.HasCount()) {
                auto entry = New<EquipmentMakeSpecialDesign>();
                entry->equipment_id = row.EquipmentId();
                entry->quantity = row.CreateCount.Value();
                request.special_equipments.push_back(entry);
            }
        QueueRequest(request, this, [this](const Ref<EquipmentSpecialDesignMakeResponse>& response) {
            // The counts are cleared only after a response, so a make that brings none leaves the
            // choice as it was. Each reset row refreshes the page, which ends with a cost of 0 and
            // the make button in its unavailable colour.
            for (auto& row : model->Models)
                row.ResetAmount();
            std::vector<CommonItemListContent> made;
            // Pieces without a player equipment id do not go into the reward list.
            for (const auto& piece : response->inserted_equipments)
                if (piece->player_equipment_id != 0)
                    made.push_back(piece->ToCommonItemListContent());
            const auto arguments = New<CommonGetRewardDialogProperties>();
            arguments->SetContents(std::move(made));
            ViewDirector::Current().Push(ViewNames::CommonGetRewardDialog, arguments);
        });
    }

    Handle<InfiniteGridScroll> gridScroll;
    Handle<CommonMiniDialogSlider> sliderMiniDialog;
    Handle<ShowMiniDialogSlider> sliderPanel;
    Handle<UILocalizationText> needRemakePointText;
    Handle<UILocalizationText> needLegendPointText;
    Color defaultTextColor = Color::FromBytes(55, 47, 87);
    Color shortenTextColor = Color::FromBytes(232, 56, 79);
    FIELDS(gridScroll, sliderMiniDialog, sliderPanel, needRemakePointText, needLegendPointText, defaultTextColor,
           shortenTextColor)

    Handle<CommonPushButton> specialDesignTabButton;
    Handle<ColorAmount> specialDesignTabColorAmount;
    Handle<CommonLock> specialDesignTabLock;
    Handle<CommonPushButton> specialDesignTabLockButton;
    bool isInitialized = false;
    // Empty until the offer arrives, then kept in place for good: the cells, the count
    // subscriptions and the slider's callback all point into it.
    std::optional<SpecialDesignTabModel> model;
    /// The cell whose slider is open.
    Handle<SpecialDesignItem> editedItem;
    // The dialog's own button, not this tab's: DesignTab colours the same one, so write to it only
    // while this tab is active.
    Handle<CommonDialogButton> normal1Button;
};

namespace {

void ShowWallet(std::vector<WalletItem> items, bool isSpecialCommercial = false)
{
    Broker::Publish(ActiveWalletBar{.IsActive = true,
                                    .WalletItems = std::move(items),
                                    .IsEnabledBgImage = true,
                                    .IsInteractableChargeButton = true,
                                    .IsSpecialCommercialCode = isSpecialCommercial});
}

// Sent before a dialog pops, so that the view beneath can publish its own wallet when it appears.
void HideWallet()
{
    Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true});
}

/// Crafting new pieces with remake points.
class TownInventoryDesignDialogLayer final : public ViewLayerOf<TownInventoryDesignDialogProperties> {
    void InitializeOnce() override
    {
        // Only the tab that becomes selected matters; the one being left needs no work.
        dialog->OnTabChanged().Subscribe(this, [this](int index, bool selected) {
            if (selected)
                OnTabChanged(index);
        });
        dialog->OnClosed().Subscribe(this, [this] {
            HideWallet();
            PopOwnView();
        });
        normal1Button = dialog->GetCommonDialogButton(ButtonType::Normal1);
        normal2Button = dialog->GetCommonDialogButton(ButtonType::Normal2);
        specialDesignTab->Bind(dialog->TabButton(ToInt(RemakeDialogTabType::SpecialDesign)), specialDesignTabLockButton,
                               specialDesignTabLock);
        // The special tab opens first only when it was asked for and is unlocked. In every other
        // case, also without properties, the dialog starts on the normal design.
        const bool special =
            GetProperties() && GetProperties()->IsSpecialDesignTab() && SpecialDesignTab::IsSpecialDesignOpen();
        // Has to be set before Open, which starts the dialog from these parameters.
        dialog->CurrentParameters().startTabIndex =
            ToInt(special ? RemakeDialogTabType::SpecialDesign : RemakeDialogTabType::Design);
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (currentTabType == RemakeDialogTabType::Design)
                designTab->Answer(type);
            else if (currentTabType == RemakeDialogTabType::SpecialDesign)
                specialDesignTab->Answer(type);
        });
        dialog->Open();
        // Needs the handles that Bind stored above.
        specialDesignTab->InitializeLock();
        // Sets up the first tab by hand. If opening has already reported that tab, the second call
        // does no harm, because Setup sends its request only once.
        OnTabChanged(dialog->ViewTabIndex());
    }

    void OnTabChanged(int index)
    {
        // The tab being left may have put its unavailable colour on the buttons, so both start
        // afresh before the new tab colours them.
        normal1Button->GetButton()->SetColor(true);
        normal2Button->GetButton()->SetColor(true);
        currentTabType = static_cast<RemakeDialogTabType>(index);
        if (currentTabType == RemakeDialogTabType::SpecialDesign) {
            dialog->SetButtons(SpecialDesignTab::ButtonParameters);
            // Stays like this until the special offer is there. On a later visit, Setup refreshes
            // at once and gives the button its real state.
            normal1Button->GetButton()->SetColor(false);
            specialDesignTab->Setup(normal1Button);
        } else {
            dialog->SetButtons(DesignTab::ButtonParameters);
            designTab->Setup(normal1Button, normal2Button);
        }
        ShowTabWallet();
    }

    void ShowTabWallet()
    {
        if (currentTabType == RemakeDialogTabType::SpecialDesign)
            ShowWallet({{ItemType::remake_point, 0}, {ItemType::legend_point, 0}});
        else
            ShowWallet({{ItemType::remake_point, 0}});
    }

    // The coin question hides the wallet bar as it closes, so the bar has to be published again
    // when this dialog comes back.
    void OnLayerAppear() override { ShowTabWallet(); }

    // Whatever covered the dialog may have spent or brought the points that the special pieces take.
    void OnLayerResumeFrom(const std::string& /*viewName*/, const Ref<Properties>& /*result*/) override
    {
        specialDesignTab->Refresh();
    }

    // Also works while the design tab is hidden: the price is renewed and the buttons are left
    // alone.
    void OnRefreshRequested() override { designTab->UpdateAbleDesignState(); }

    Handle<CommonUniqueDialog> dialog;
    Handle<DesignTab> designTab;
    Handle<SpecialDesignTab> specialDesignTab;
    Handle<CommonPushButton> specialDesignTabLockButton;
    Handle<CommonLock> specialDesignTabLock;
    FIELDS(dialog, designTab, specialDesignTab, specialDesignTabLockButton, specialDesignTabLock)

    RemakeDialogTabType currentTabType = RemakeDialogTabType::Design;
    Handle<CommonDialogButton> normal1Button;
    Handle<CommonDialogButton> normal2Button;
};

/// Asks before a re-roll that costs coins.
class TownInventoryDesignCoinRefreshLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type != ButtonType::Normal1)
                return;
            const int need = ToValue(EquipmentSettingType::need_coin_for_make_equipment);
            const int64_t held = ToPossession(ItemType::coin, 0);
            // The coins are counted again at the tap. With a need of 50 and 20 held, the shortage
            // dialog is told 30, and this dialog stays open beneath it so that the player can
            // confirm afterwards.
            if (held < need) {
                const auto shortage = New<CommonShortageDialogProperties>();
                shortage->SetShortageCoinCount(need - held);
                Director().Push(ViewNames::CommonShortageDialog, shortage);
                return;
            }
            // Set before closing, because the closed handler hands popProperties back. Every other
            // way out leaves IsOk false, which DesignTab takes as a refusal.
            popProperties->IsOk = true;
            dialog->Close();
        });
        dialog->OnClosed().Subscribe(this, [this] {
            HideWallet();
            PopOwnView(popProperties);
        });
        dialog->IsClickBackButtonAutoClose = true;
        dialog->Open();
    }

    // Runs at each appearance rather than once, so the price loses its shortage colour after the
    // player returns with enough coins.
    void OnLayerAppear() override
    {
        const int need = ToValue(EquipmentSettingType::need_coin_for_make_equipment);
        needCoinText->Set(need);
        needCoinText->SetColor(ToPossession(ItemType::coin, 0) < need ? shortenColor : defaultColor);
        ShowWallet({{ItemType::coin, 0}}, true);
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> needCoinText;
    Color defaultColor = Color::FromBytes(55, 47, 87);
    Color shortenColor = Color::FromBytes(232, 56, 79);
    FIELDS(dialog, needCoinText, defaultColor, shortenColor)

    Ref<PopTownInventoryDesignCoinRefreshProperties> popProperties = New<PopTownInventoryDesignCoinRefreshProperties>();
};

} // namespace

REGISTER_COMPONENT(DesignTab);
REGISTER_COMPONENT(SpecialDesignItem);
REGISTER_COMPONENT(ShowMiniDialogSlider);
REGISTER_COMPONENT(SpecialDesignTab);
REGISTER_COMPONENT(TownInventoryDesignDialogLayer);
REGISTER_COMPONENT(TownInventoryDesignCoinRefreshLayer);
} // namespace Orvel::Inventory
