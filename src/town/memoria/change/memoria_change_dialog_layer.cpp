/*
 * Lets the player swap the card in one memoria slot of a deck. InitializeOnce collects the owned
 * cards that fit the slot, OnLayerAppearOnce shows the present card and preselects the first
 * candidate, and taps on the grid move the selection through SelectMemoria. Confirming writes the
 * choice into a working list of slots, then either hands the ids back to the caller or sends them
 * to the server first. The result travels in exitProperties, which is passed on when the dialog
 * closes.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/memoria_edit_properties.h"
#include "common/thumbnails/memoria_thumbnail_messages.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/cards/memoria.h"
#include "messages/town_broker.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/units/deck.h"
#include "network/apis/units/deck_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "network/models/memoria_limited_bonus_utility.h"
#include "town/memoria/detail/memoria_component.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_layer.h"

namespace Orvel::Memoria::ChangeDialog {
namespace {

/// An owned card that could go into the slot, with the bonus that it gave when the dialog opened.
struct BonusMemoriaModel {
    BonusMemoriaModel(Ref<MemoriaMemoria> memoria, Orvel::LimitedType limitedType)
        : Memoria(std::move(memoria)), LimitedType(limitedType)
    {
    }

    Ref<MemoriaMemoria> Memoria;
    Orvel::LimitedType LimitedType;
};

/// Puts another of the player's cards into one memoria slot of a deck: the card there now beside the one chosen, and
/// all that fit the slot.
class TownMemoriaChangeDialogLayer final : public ViewLayerOf<TownMemoriaChangeDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;

    void SelectMemoria(int memoriaId);
    bool GetSelected(const MemoriaMemoria& memoria) const;
    void OnClickButton(ButtonType buttonType);
    void RequestUpdate();

    Handle<CommonUniqueDialog> dialog;
    Handle<MemoriaDetails> equippedMemoria;
    Handle<MemoriaDetails> selectedMemoria;
    Handle<EngineObject> emptyObject;
    Handle<InfiniteGridScroll> gridScroll;
    FIELDS(dialog, equippedMemoria, selectedMemoria, emptyObject, gridScroll)

    Ref<BaseDeck> deck;
    // Set just when the caller wants the change sent to the server.
    Ref<BasePlayerDeck> requestDeck;
    // A working copy of the slots, so that the deck's own list is not touched by the choice made
    // here.
    DeckMemoriaList memorias;
    std::vector<BonusMemoriaModel> filteredModels;
    std::optional<BonusMemoriaModel> selectedModel;
    // Null until the player confirms, so leaving by the back button before that returns no result.
    Ref<TownMemoriaExitProperties> exitProperties;
};

void TownMemoriaChangeDialogLayer::InitializeOnce()
{
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnClickButton(type); });
    // Reads exitProperties at the time of closing, so it must be filled before dialog->Close() is
    // called.
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(exitProperties); });
    const auto& arguments = *GetProperties();
    deck = arguments.Deck();
    // Stops before the grid is set up and leaves the candidates empty; OnLayerAppearOnce handles
    // the same case when it opens the dialog.
    if (!deck)
        return;

    gridScroll->Initialize();
    gridScroll->OnCellTapped().Subscribe(this, [this](int index) {
        if (IsInRange(filteredModels, index))
            SelectMemoria(filteredModels[static_cast<size_t>(index)].Memoria->id);
    });
    // The clone takes the new ids and is what gets sent, while deck keeps its present slots during
    // the request.
    if (arguments.IsRequest())
        requestDeck = deck->Clone();
    memorias = CloneMemorias(deck->BasePlayerDeck()->Memorias());
    // The slots start from the ids that the caller passed, which replace those copied from the
    // deck.
    SetIds(memorias, arguments.MemoriaIds());

    const std::vector<int> eventIds = MemoriaLimitedBonusUtility::GetGameEventMemoriaIds();
    const std::vector<int> guildRaidIds = MemoriaLimitedBonusUtility::GetGuildRaidMemoriaIds();
    for (const auto& memoria : EntityRepository::Get<MemoriaEntity>()->Memorias()) {
        // Leaves out cards made for another slot type and the card that the slot already holds, as
        // choosing that one would change nothing.
        if (memoria->Memoria()->MemoriaSlotType != arguments.SlotType() || memoria->id == arguments.MemoriaId())
            continue;
        // The bonuses are combined as bits: a card in both lists carries both, and a card in
        // neither carries 0.
        const int bits = (Contains(eventIds, memoria->id) ? ToInt(LimitedType::GameEvent) : 0) |
                         (Contains(guildRaidIds, memoria->id) ? ToInt(LimitedType::GuildRaid) : 0);
        filteredModels.emplace_back(memoria, static_cast<LimitedType>(bits));
    }
    // The selection mark is worked out as a cell is filled, which is why SelectMemoria has to
    // refresh the grid.
    gridScroll->Bind<MemoriaSelectThumbnail>(
        filteredModels, [this](MemoriaSelectThumbnail& cell, const BonusMemoriaModel& model) {
            cell.Setup(*model.Memoria, GetSelected(*model.Memoria), model.LimitedType);
        });
}

void TownMemoriaChangeDialogLayer::OnLayerAppearOnce()
{
    if (!deck) {
        // A deck is what the dialog changes; without one it shows nothing, and only leads back.
        LogError("TownMemoriaChangeDialog: no deck is given");
        emptyObject->SetActive(true);
        equippedMemoria->Setup(nullptr, 0, LimitedType::None);
        selectedMemoria->Setup(nullptr, 0, LimitedType::None);
        if (const auto ok = dialog->GetCommonDialogButton(ButtonType::Normal1))
            ok->SetInteractable(false);
        dialog->Open();
        return;
    }
    const auto& arguments = *GetProperties();
    const int centerUnitId = EntityRepository::Get<DeckEntity>()->CenterUnitId();
    equippedMemoria->Setup(EntityRepository::Get<MemoriaEntity>()->GetMemoriaOrNull(arguments.MemoriaId()),
                           centerUnitId, MemoriaLimitedBonusUtility::GetLimitedType(arguments.MemoriaId()));
    // With no candidates the empty id goes in and finds no match, so SelectMemoria clears the
    // right-hand card and disables the confirm button.
    SelectMemoria(filteredModels.empty() ? MemoriaConstants::EmptyMemoriaId : filteredModels.front().Memoria->id);
    emptyObject->SetActive(filteredModels.empty());
    dialog->Open();
}

// Finds the candidate by id and brings the card view, the confirm button and the grid into line
// with it. An id that matches no candidate clears the selection.
void TownMemoriaChangeDialogLayer::SelectMemoria(int memoriaId)
{
    const auto& arguments = *GetProperties();
    selectedModel =
        TryFirst(filteredModels, [&](const BonusMemoriaModel& model) { return model.Memoria->id == memoriaId; });
    const int centerUnitId = EntityRepository::Get<DeckEntity>()->CenterUnitId();
    if (selectedModel) {
        std::vector<int> ids = arguments.MemoriaIds();
        // Slot types count from 1 and the ids from 0, so type 2 replaces ids[1]. A type outside
        // the list leaves the ids as they are.
        const int slot = ToInt(arguments.SlotType()) - 1;
        if (slot >= 0 && slot < Count(ids)) {
            ids[slot] = memoriaId;
            // Stored before the card view is filled, so the properties already hold the tried card
            // then. The working list in memorias is not changed until the player confirms.
            GetProperties()->SetMemoriaIds(ids);
        }
        selectedMemoria->Setup(selectedModel->Memoria, centerUnitId, selectedModel->LimitedType);
    } else {
        selectedMemoria->Setup(nullptr, centerUnitId, LimitedType::None);
    }
    if (const auto ok = dialog->GetCommonDialogButton(ButtonType::Normal1))
        ok->SetInteractable(selectedModel.has_value());
    gridScroll->Refresh(true);
}

bool TownMemoriaChangeDialogLayer::GetSelected(const MemoriaMemoria& memoria) const
{
    return selectedModel && selectedModel->Memoria->id == memoria.id;
}

void TownMemoriaChangeDialogLayer::OnClickButton(ButtonType buttonType)
{
    // RequestUpdate uses the selected model without testing it, so this check has to stay ahead of
    // it.
    if (buttonType == ButtonType::Normal1 && deck && selectedModel)
        RequestUpdate();
    else if (buttonType == ButtonType::Back)
        dialog->Close();
}

// Commits the selection. The full list of slot ids is returned, not just the changed one.
void TownMemoriaChangeDialogLayer::RequestUpdate()
{
    const auto& arguments = *GetProperties();
    Set(memorias, arguments.SlotType(), selectedModel->Memoria->id);
    const std::vector<int> ids = ToIds(memorias);
    exitProperties = New<TownMemoriaExitProperties>();
    exitProperties->SetMemoriaIds(ids);
    // The caller wants only the choice: it gets the ids through exitProperties, and nothing is
    // sent.
    if (!arguments.IsRequest()) {
        dialog->Close();
        return;
    }
    SetIds(requestDeck->Memorias(), ids);
    // The dialog stays open until the answer comes, since IsUpdated has to be in exitProperties
    // before closing hands them to the caller.
    deck->RequestUpdate(
        requestDeck, this,
        [this](const Ref<IDeckEditResponse>& response) {
            exitProperties->SetIsUpdated(response->IsUpdated);
            dialog->Close();
        },
        arguments.IsShowParameterBox(), true, 0);
}

} // namespace

REGISTER_COMPONENT(TownMemoriaChangeDialogLayer);

} // namespace Orvel::Memoria::ChangeDialog
