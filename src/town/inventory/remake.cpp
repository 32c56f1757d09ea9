/*
 * Turns spare equipment into remake points through a dialog of slots and a list for picking pieces
 * by hand. The dialog fills the slots from the player's pieces, and the tab derives points, money
 * and button colour from what the slots hold. Tapping an empty slot pushes the list with the
 * current ids, and a confirmed answer replaces the whole set. The remake button hands its request
 * to a confirm box; the response waits in a member until the box returns, then becomes rewards.
 * The free functions for points, money, warnings and rewards keep no state.
 */
#include "town/inventory/remake.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/equipment/equipment_panel.h"
#include "common/thumbnails/equipment_thumbnail.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/localization_text.h"
#include "masterdata/produce/produce_campaign.h"
#include "masterdata/tables/media/sound_types.h"
#include "messages/equipment_dialog_messages.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/cards/equipment_disposal.h"
#include "network/apis/cards/equipment_filters.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/units/deck_entity.h"
#include "network/entity_repository.h"
#include "network/models/deck/deck.h"
#include "network/models/deck/team.h"
#include "sound/se_playback.h"
#include "town/inventory/inventory_messages.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Inventory {

REGISTER_COMPONENT(RemakeThumbnail);
REGISTER_COMPONENT(RemakeSelectThumbnail);

namespace EquipmentScoreEvaluater {

// Compares the piece with the units of the produce deck's Front teams and stops at the first slot
// that reports itself weaker. A piece that is already equipped is logged and answers false, and so
// does a missing produce deck.
bool ExistsEquipableStrongerThan(const EquipmentEquipment& inventoryEquipment)
{
    if (inventoryEquipment.IsEquipped()) {
        LogError("Not equipment in the storehouse. player_equipment_id: {0}", inventoryEquipment.player_equipment_id);
        return false;
    }
    const auto deck = EntityRepository::Get<DeckEntity>()->ProduceDeck();
    if (!deck)
        return false;
    const EquipmentType type = inventoryEquipment.EquipmentData()->EquipmentType;
    for (const auto& team : deck->Teams()) {
        if (team->TeamType() != TeamType::Front)
            continue;
        for (const auto& unit : team->TeamUnits()) {
            // A team position can be null or hold an empty unit; both are passed over before their
            // slots are read.
            if (!unit || unit->IsEmpty())
                continue;
            if (Any(unit->Equipments(), [&](const auto& slot) { return slot->IsWeakerThan(type, inventoryEquipment); }))
                return true;
        }
    }
    return false;
}

} // namespace EquipmentScoreEvaluater

namespace RemakeConfirmUtility {

// Builds the status from two independent bits, which one piece or two different pieces can set. A
// piece over the rank gives 1, a stronger piece gives 2, and both give 1 | 2 = 3, which is
// ContainsPlayerRankOverAndScoreUpEquipments. The cast relies on the enum keeping exactly these
// values.
RemakeConfirmStatusType CheckConfirmStatus(const EquipmentList& pieces)
{
    int status = 0;
    if (Any(pieces, [](const auto& piece) { return !piece->IsUnderPlayerRankLevel(); }))
        status |= ToInt(RemakeConfirmStatusType::ContainsPlayerRankOverEquipments);
    if (Any(pieces, [](const auto& piece) { return EquipmentScoreEvaluater::ExistsEquipableStrongerThan(*piece); }))
        status |= ToInt(RemakeConfirmStatusType::ContainsScoreUpEquipments);
    return static_cast<RemakeConfirmStatusType>(status);
}

// Remake passes true and uses the result without a null check, because every status then yields a
// box. The bundle dialog passes false and takes null as leave to send its request at once.
Ref<CommonDialogProperties> CheckAndGetRemakeConfirmDialogProperties(const EquipmentList& pieces, bool confirmExecution)
{
    std::string message;
    switch (CheckConfirmStatus(pieces)) {
    case RemakeConfirmStatusType::ContainsPlayerRankOverEquipments: message = "RemakeTab-ConfirmOverRankMessage"; break;
    case RemakeConfirmStatusType::ContainsScoreUpEquipments: message = "RemakeTab-ConfirmStrongerMessage"; break;
    case RemakeConfirmStatusType::ContainsPlayerRankOverAndScoreUpEquipments:
        message = "RemakeTab-ConfirmOverRankAndStrongerMessage";
        break;
    case RemakeConfirmStatusType::None:
        if (!confirmExecution)
            return nullptr;
        message = "RemakeTab-ConfirmMessage";
        break;
    }
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get("RemakeTab-ConfirmTitle"));
    box->SetMessage(LocalizationText::Get(message));
    box->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    box->SetIsMountDialog(true);
    // Only the label is set here; the caller adds the action with SetPrimaryButtonActionAsync.
    box->SetPrimaryButton(LocalizationText::Get("RemakeTab-ConfirmRemakeButton"));
    return box;
}

} // namespace RemakeConfirmUtility

// A piece without grade data counts as 0 points instead of stopping the sum.
int RemakePoints(const EquipmentList& pieces)
{
    int points = Sum(pieces, [](const auto& piece) {
        const auto grade = piece->GradeSettingData();
        return grade ? grade->RemakePrice : 0;
    });
    const auto bonus = ToWeekdayData(ProduceCampaignType::remake);
    // The bonus is a percentage of the whole sum, with the fraction dropped once. At 10 percent,
    // three pieces of 5 points give 15 + 1 = 16; rounding down for each piece would lose the bonus
    // and give 15.
    if (bonus && bonus->IsMatchDayOfWeek())
        points += static_cast<int>(static_cast<float>(points) * static_cast<float>(bonus->BonusValue) / 100.0f);
    return points;
}

// Adds up the cost of growing each piece from level 0 to its present level. Pieces still at level
// 0 add nothing, and the sum is kept in 64 bits.
int64_t RemakeMoney(const EquipmentList& pieces)
{
    int64_t money = 0;
    for (const auto& piece : pieces)
        if (piece->grow_level > 0)
            money += piece->CalculateNecessaryMoney(0, piece->grow_level);
    return money;
}

// Entries with a player_equipment_id of 0 and items whose quantity did not rise are left out, so
// the contents can end up empty. The order of the two loops is the order of the contents.
Ref<CommonGetRewardDialogProperties> RemakeRewards(const EquipmentRemakeResponse& response)
{
    std::vector<CommonItemListContent> contents;
    for (const auto& piece : response.inserted_equipments)
        if (piece->player_equipment_id != 0)
            contents.push_back(piece->ToCommonItemListContent());
    for (const auto& item : response.updated_items)
        if (item->GainedQuantity() > 0)
            contents.push_back(item->ToCommonItemListContent());
    const auto rewards = New<CommonGetRewardDialogProperties>();
    rewards->SetContents(std::move(contents));
    return rewards;
}

// The slot only reports the tap; RemakeTab decides what it means, since that depends on the other
// slots too.
void RemakeThumbnail::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { tapped.Publish(); });
}

// Null empties the slot: the empty mark shows, the picture and level hide, and the early return
// keeps the null model from being read. Totals are not touched here, so RemakeTab has to recount
// after each call.
void RemakeThumbnail::Setup(Ref<EquipmentEquipment> given)
{
    model = std::move(given);
    empty->SetActive(!model);
    thumbnail->SetActive(model != nullptr);
    levelText->SetActive(model != nullptr);
    if (!model)
        return;
    thumbnail->Set(*model);
    levelText->Set(model->Level());
}

// A tap asks for the opposite of the cell's present state; a cell that has no model yet ignores
// it.
void RemakeSelectThumbnail::OnWake()
{
    SelectorToggleCell::OnWake();
    button->OnClickUp().Subscribe(this, [this] {
        if (model)
            SetIsOn(!model->IsOn);
    });
}

// The base call comes first because it takes over the arguments, and the code below reads the
// base's model instead. A cell model of another type leaves the picture and level as they were.
void RemakeSelectThumbnail::OnUpdateModel(Ref<ToggleCellModel> given, Ref<ToggleCellSelector::Parameters> all)
{
    SelectorToggleCell::OnUpdateModel(std::move(given), std::move(all));
    if (const auto cell = model.As<ToggleCellModelOf<Ref<EquipmentEquipment>>>()) {
        thumbnail->Set(*cell->Model);
        lvText->Set(cell->Model->Level());
    }
}

namespace {

using CellModel = ToggleCellModelOf<Ref<EquipmentEquipment>>;

/// The remake's ten slots, with the points and money that they bring.
class RemakeTab final : public Component {
public:
    static constexpr int EmptyCount = 0;

    void OnWake() override
    {
        // Each subscription captures its own copy of the handle, so the handler knows which slot
        // was tapped.
        for (const Handle<RemakeThumbnail>& slot : thumbnails)
            slot->OnTapped().Subscribe(this, [this, slot] { OnTapped(slot); });
    }

    // Fills the slots from the front and empties the rest: with 3 models, slots 0 to 2 are filled
    // and the others get null. Models beyond the last slot are dropped and do not count in the
    // totals.
    void Setup(const EquipmentList& models, Handle<CommonDialogButton> button)
    {
        normal2Button = std::move(button);
        for (int i = 0; i < Count(thumbnails); ++i)
            thumbnails[i]->Setup(i < Count(models) ? models[i] : nullptr);
        UpdateSelectionCount();
    }

    // True when all the slots are empty, not just one. It reads the cached count, so it is right
    // only after UpdateSelectionCount has followed the last change to a slot.
    bool IsEmptySlot() const { return selectionCount == EmptyCount; }
    // The slots themselves are the record of what is selected; gaps left by emptied slots are
    // skipped and slot order is kept.
    EquipmentList TargetEquipments() const
    {
        EquipmentList pieces;
        for (const auto& slot : thumbnails)
            if (!slot->IsEmpty())
                pieces.push_back(slot->Model());
        return pieces;
    }
    std::vector<int> SelectionPlayerEquipmentIds() const
    {
        return Select(TargetEquipments(), &EquipmentEquipment::player_equipment_id);
    }

private:
    // Must run after every change to a slot, as it refreshes the cached count, both totals and the
    // button colour together. The colour does not replace the check for an empty selection, which
    // Remake makes itself.
    void UpdateSelectionCount()
    {
        const auto pieces = TargetEquipments();
        selectionCount = Count(pieces);
        acquireRemakePt->Set(RemakePoints(pieces));
        acquireMoneyPt->Set(RemakeMoney(pieces));
        if (normal2Button)
            normal2Button->GetButton()->SetColor(!IsEmptySlot());
    }

    // Emptying a slot leaves a gap, and the other pieces stay where they are. They close up only
    // when Setup runs again, for example after the list has been confirmed.
    void OnTapped(const Handle<RemakeThumbnail>& slot)
    {
        if (!slot->IsEmpty()) {
            slot->Setup(nullptr);
            return UpdateSelectionCount();
        }
        const auto arguments = New<TownInventoryRemakeSelectProperties>();
        // The list gets the ids now in the slots so that it can open with them ticked; its answer
        // is a full selection, not an addition.
        arguments->SetSelectedPlayerEquipmentIds(SelectionPlayerEquipmentIds());
        ViewDirector::Current()
            .Push(ViewNames::TownInventoryRemakeSelect, arguments)
            .OnResult(this, [this](const PopTownInventoryRemakeSelectProperties& selected) {
                if (!selected.IsOk)
                    return;
                const auto pieces = EntityRepository::Get<PlayerEquipmentEntity>();
                EquipmentList chosen;
                // Ids are looked up again in the repository, and any that no longer resolve are
                // skipped.
                for (const int id : selected.SelectedPlayerEquipmentIds)
                    if (auto piece = pieces->Get(id))
                        chosen.push_back(std::move(piece));
                // Setup takes the button by value, so passing the member hands over a copy that is
                // then moved back into it.
                Setup(chosen, normal2Button);
            });
    }

    // The order here is the order in which pieces are filled in and sent, and the length limits
    // how many fit.
    std::vector<Handle<RemakeThumbnail>> thumbnails;
    Handle<UILocalizationText> acquireRemakePt;
    Handle<UILocalizationText> acquireMoneyPt;
    FIELDS(thumbnails, acquireRemakePt, acquireMoneyPt)

    Handle<CommonDialogButton> normal2Button;
    // Number of filled slots, cached by UpdateSelectionCount.
    int selectionCount = 0;
};

/// Turns up to ten spare pieces into remake points, asking first.
class TownInventoryRemakeDialogLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] {
            PopOwnView();
            Orvel::Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true});
        });
        // Fetched before AutoSelect below, which passes it to the tab for colouring.
        normal2Button = dialog->GetCommonDialogButton(ButtonType::Normal2);
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type == ButtonType::Normal2)
                Remake();
            else if (type == ButtonType::Normal1)
                Director().Push(ViewNames::TownInventoryRemakeBundleMountDialog).OnResult(this, [this] {
                    // The bundle dialog may have used up pieces shown in the slots, so they are
                    // filled afresh when it returns. This also replaces a selection made by hand.
                    AutoSelect();
                });
        });
        dialog->Open();
        AutoSelect();
    }

    void OnLayerAppear() override
    {
        // The select list switches the bar off when it opens, and this is the one place in the
        // layer that switches it on.
        Orvel::Broker::Publish(ActiveWalletBar{.IsActive = true,
                                               .WalletItems = {{ItemType::money, 0}, {ItemType::remake_point, 0}},
                                               .IsEnabledBgImage = true,
                                               .IsInteractableChargeButton = true});
    }

    // Takes the leading candidates in the order RemakeSourceSelections gives them. With fewer
    // candidates than the limit the resize is skipped, since it would otherwise pad the list with
    // null entries.
    void AutoSelect()
    {
        auto sources = RemakeSourceSelections(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments());
        if (Count(sources) > Constants::RemakeSelectableCount)
            sources.resize(Constants::RemakeSelectableCount);
        remakeTab->Setup(sources, normal2Button);
    }

    // The request is fixed before the box opens: the ids are copied into the task, and the box's
    // primary button runs it. The pieces checked for warnings and the ids sent both come from the
    // same slots.
    void Remake()
    {
        if (remakeTab->IsEmptySlot())
            return ShowLocalizedToast(this, "TownInventoryRemakeButtonWarningMessage");
        const auto confirm =
            RemakeConfirmUtility::CheckAndGetRemakeConfirmDialogProperties(remakeTab->TargetEquipments(), true);
        EquipmentRemakePlayerEquipmentIdsRequest request;
        request.player_equipment_ids = remakeTab->SelectionPlayerEquipmentIds();
        const auto task = APIRequestTask::ToTask(std::move(request), true);
        task->OnResponse(this, [this](const Ref<EquipmentRemakePlayerEquipmentIdsResponse>& response) {
            // The response arrives in the task's callback but is needed in the box's result, so it
            // is kept in the member in between.
            remakeResponse = response;
        });
        confirm->SetPrimaryButtonActionAsync(task);
        // The rewards follow a remake that went through; a box left by its back button changes nothing.
        Director().Push(ViewNames::CommonDialog, confirm).OnResult(this, [this] {
            if (!remakeResponse)
                return;
            PlaySe(SeType::Remake);
            // Taking the response out also clears the member. Otherwise a later box that was
            // cancelled would find the old response and show its rewards again.
            Director().Push(ViewNames::CommonGetRewardDialog, RemakeRewards(*std::exchange(remakeResponse, nullptr)));
            // Runs straight after the push, without waiting for the reward dialog to close.
            AutoSelect();
        });
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<RemakeTab> remakeTab;
    FIELDS(dialog, remakeTab)

    Handle<CommonDialogButton> normal2Button;
    // Null except between a successful response and the confirm box's result.
    Ref<EquipmentRemakePlayerEquipmentIdsResponse> remakeResponse;
};

/// The spare pieces to remake, ten at most, with the tapped one's details.
class TownInventoryRemakeSelectLayer final : public ViewLayerOf<TownInventoryRemakeSelectProperties> {
public:
    // Should not exceed the number of slots in RemakeTab, because its Setup drops whatever does
    // not fit.
    static constexpr int MaxSelectableCount = 10;

private:
    void InitializeOnce() override
    {
        // Any way of closing ends here, and isOk tells confirmation from cancelling. A cancelled
        // list answers with no ids, and RemakeTab then leaves its slots alone.
        dialog->OnClosed().Subscribe(this, [this] {
            const auto result = New<PopTownInventoryRemakeSelectProperties>();
            result->IsOk = isOk;
            if (isOk)
                for (const auto& cell : parameters->CellModels)
                    if (cell->IsOn)
                        result->SelectedPlayerEquipmentIds.push_back(cell.As<CellModel>()->Model->player_equipment_id);
            PopOwnView(result);
        });
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type != ButtonType::Normal1)
                return;
            // Set before Close, because the closing handler reads it to build the answer.
            isOk = true;
            dialog->Close(true);
        });
        const auto chosen = GetProperties()->SelectedPlayerEquipmentIds();
        std::vector<Ref<ToggleCellModel>> cells;
        for (const auto& piece : RemakeSourceSelections(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments())) {
            const auto cell = New<CellModel>(piece);
            // Pieces already in the slots start ticked; unticked, they would drop out of the
            // selection on confirming.
            cell->IsOn = Contains(chosen, piece->player_equipment_id);
            cells.push_back(cell);
        }
        parameters = New<ToggleCellSelector::Parameters>(std::move(cells), MaxSelectableCount);
        selector->Setup(parameters);
        description->SetActive(true);
        thumbnailRoot->SetActive(false);
        parametersRoot->SetActive(false);
        notAvairable->SetActive(parameters->CellModels.empty());
        selector->OnCellTapped().Subscribe(this, [this](int index) { OnCellTapped(index); });
        dialog->Open();
        Orvel::Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true});
    }

    // Shows the tapped piece's details. An id of 0 means nothing has been tapped yet, so the first
    // tap swaps the description for the detail area, and later taps skip that step.
    void OnCellTapped(int index)
    {
        if (!IsInRange(parameters->CellModels, index))
            return;
        const auto piece = parameters->CellModels[static_cast<size_t>(index)].As<CellModel>()->Model;
        if (clickedPlayerEquipmentId == 0) {
            description->SetActive(false);
            notAvairable->SetActive(false);
            thumbnailRoot->SetActive(true);
            parametersRoot->SetActive(true);
        }
        // The exchange stores the new id and returns the previous one, so tapping the same piece
        // twice does not set up the panel again.
        if (std::exchange(clickedPlayerEquipmentId, piece->player_equipment_id) != piece->player_equipment_id)
            equipmentPanel->Setup(EquipmentPanel::Parameter(piece, true, 0));
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<EngineObject> thumbnailRoot;
    Handle<EngineObject> parametersRoot;
    Handle<EngineObject> notAvairable;
    Handle<EngineObject> description;
    Handle<EquipmentPanel> equipmentPanel;
    Handle<ToggleCellSelector> selector;
    FIELDS(dialog, thumbnailRoot, parametersRoot, notAvairable, description, equipmentPanel, selector)

    Ref<ToggleCellSelector::Parameters> parameters;
    bool isOk = false;
    int clickedPlayerEquipmentId = 0;
};

} // namespace

// These three types sit in the unnamed namespace above, so they can be registered only in this
// source file.
REGISTER_COMPONENT(RemakeTab);
REGISTER_COMPONENT(TownInventoryRemakeDialogLayer);
REGISTER_COMPONENT(TownInventoryRemakeSelectLayer);

} // namespace Orvel::Inventory
