/*
 * Lets one member of a deck swap her card for another or take it off. The change dialog lists the
 * opened cards she does not carry, keeps one of them selected, and on a tap sends the deck, hands
 * the choice back, or pushes the confirm dialog when the chosen card is already worn in the deck.
 * Both dialogs write their answer into a PopSubUnitMemoriaChangeProperties before closing, because
 * their close handlers are what deliver it. Edits are made on a clone of the deck, which is then
 * passed to RequestUpdate.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/sub_unit_memoria_thumbnail.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/units/avatar.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/units/deck_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/models/deck/deck.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_detail_tabs.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_dialog_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::SubUnitMemoria {

/// A member card in brief: its picture, name, level and skills, or an empty state.
class SubUnitMemoriaDetail final : public Component {
public:
    // A null model is a valid input and shows the empty state; nothing behind the early return may
    // run without one. The unit may be null too, for a card shown without a member.
    void Setup(const Ref<SubUnitMemoriaDetailModel>& model, const Ref<IUnitPlayerSubUnit>& unit)
    {
        goDetail->SetActive(model != nullptr);
        goEmpty->SetActive(model == nullptr);
        if (!model)
            return;
        thumbnail->Setup(*model);
        nameText->SetDirectText(model->SubUnitMemoria->Name);
        levelText->Format(model->Level, model->MaxLevel());
        goActivatedSkillEffect->SetActive(model->HasActivatedExclusiveSkillEffect);
        scroll->Setup(*model, false, unit);
    }

private:
    Handle<EngineObject> goDetail;
    Handle<EngineObject> goEmpty;
    Handle<SubUnitMemoriaThumbnail> thumbnail;
    Handle<UILocalizationText> nameText;
    Handle<UILocalizationText> levelText;
    Handle<EngineObject> goActivatedSkillEffect;
    Handle<SubUnitMemoriaDetailScroll> scroll;
    FIELDS(goDetail, goEmpty, thumbnail, nameText, levelText, goActivatedSkillEffect, scroll)
};

/// A card of the change dialog's grid. Its grid hears its taps.
class SubUnitMemoriaSelectCell final : public InfiniteGridCell {
public:
    // The marks are read from the model each time the cell is set up, so a changed flag becomes
    // visible with the grid's next refresh. The model must not be null.
    void Setup(const Ref<SubUnitMemoriaDetailModel>& model)
    {
        thumbnail->Setup(*model);
        levelText->Format(model->Level, model->MaxLevel());
        goEquippedIcon->SetActive(model->IsEquipped);
        goSelect->SetActive(model->IsSelect);
        goActivatedSkillEffect->SetActive(model->HasActivatedExclusiveSkillEffect);
    }

    void OnWake() override
    {
        button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
    }

private:
    Handle<CommonPushButton> button;
    Handle<SubUnitMemoriaThumbnail> thumbnail;
    Handle<UILocalizationText> levelText;
    Handle<EngineObject> goEquippedIcon;
    Handle<EngineObject> goSelect;
    Handle<EngineObject> goActivatedSkillEffect;
    FIELDS(button, thumbnail, levelText, goEquippedIcon, goSelect, goActivatedSkillEffect)
};

namespace {

// Gives null when no member of the deck has this id, which callers have to expect.
Ref<TeamUnit> FindSubUnit(const BaseDeck& deck, int unitId)
{
    const auto found =
        std::ranges::find_if(deck.SubUnits(), [&](const Ref<TeamUnit>& unit) { return unit->UnitId() == unitId; });
    return found == deck.SubUnits().end() ? nullptr : *found;
}

// Carries the null of a missing member through, so callers can pass the result of FindSubUnit
// straight in.
Ref<IUnitPlayerSubUnit> SubPlayerUnitOf(const Ref<TeamUnit>& unit)
{
    return unit ? Ref<IUnitPlayerSubUnit>(unit->SubPlayerUnit()) : nullptr;
}

/// Gives one member of a deck another member card, or none. It sends the deck itself, or only hands the choice back.
class TownSubUnitMemoriaChangeDialogLayer final : public ViewLayerOf<SubUnitMemoriaChangeProperties> {
    void OnLayerAppearOnce() override;
    void SelectMemoria(const Ref<SubUnitMemoriaDetailModel>& model);
    void OnClickDialog(ButtonType buttonType);
    void RequestRemoveEquipment();
    void RequestChangeEquipment();
    void Send(int subUnitMemoriaId, bool isShowParameterBox, bool isMainUnit, int unitId);
    // Normal2 is the change button. It can be missing, as in the layout without a deck, so the
    // result needs a check.
    Handle<CommonDialogButton> ChangeButton() const { return dialog->GetCommonDialogButton(ButtonType::Normal2); }

    Handle<CommonUniqueDialog> dialog;
    Handle<SubUnitMemoriaDetail> equippedMemoria;
    Handle<SubUnitMemoriaDetail> selectedMemoria;
    Handle<EngineObject> goEmptyMessage;
    Handle<InfiniteGridScroll> scroll;
    FIELDS(dialog, equippedMemoria, selectedMemoria, goEmptyMessage, scroll)

    std::vector<Ref<SubUnitMemoriaDetailModel>> models;
    // Null when there is no card to choose from; otherwise it points into models.
    Ref<SubUnitMemoriaDetailModel> selectedModel;
    Ref<BaseDeck> deck;
    Ref<TeamUnit> unit;
    // Null when the member carries nothing, or when the record of her card is missing or not open.
    Ref<SubUnitMemoriaDetailModel> equippedModel;
    Ref<PopSubUnitMemoriaChangeProperties> popProperties = New<PopSubUnitMemoriaChangeProperties>();
};

void TownSubUnitMemoriaChangeDialogLayer::OnLayerAppearOnce()
{
    const auto& arguments = *GetProperties();
    deck = arguments.Deck();
    // Set at once, so that the answer names the member even when the dialog is closed without a
    // choice.
    popProperties->SetUnitId(arguments.UnitId());
    scroll->Initialize();
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnClickDialog(type); });
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(popProperties); });
    if (!deck) {
        // Without a deck there is nobody to give a card to; the dialog still lets the player out.
        LogError("TownSubUnitMemoriaChangeDialog: no deck is given");
        dialog->Open();
        dialog->SetButtons({{.buttonType = ButtonType::Back, .labelNameLocalization = "dialog_button_close"}});
        equippedMemoria->Setup(nullptr, nullptr);
        selectedMemoria->Setup(nullptr, nullptr);
        goEmptyMessage->SetActive(true);
        // The list is still empty here; binding it leaves the grid without cells.
        scroll->Bind<SubUnitMemoriaSelectCell>(models);
        return;
    }
    // The cards worn by any member of this deck, used for the equipped mark. An id of 0 means a
    // member without a card and is left out.
    std::vector<int> equippedIds;
    for (const auto& teamUnit : deck->SubUnits()) {
        if (teamUnit->SubUnitMemoriaId() != 0)
            equippedIds.push_back(teamUnit->SubUnitMemoriaId());
    }
    unit = FindSubUnit(*deck, arguments.UnitId());
    const auto subPlayerUnit = SubPlayerUnitOf(unit);
    // A member that is not found counts as carrying nothing, so no card is held back from the
    // list.
    const int carried = unit ? unit->SubUnitMemoriaId() : 0;
    const auto entity = EntityRepository::Get<SubUnitMemoriaEntity>();
    for (const auto& record : entity->OpenedSubUnitMemorias()) {
        // Her own card is shown in the equipped panel and is no choice here. For the cards that
        // remain, the equipped mark therefore means that another member wears them.
        if (record->sub_unit_memoria_id == carried)
            continue;
        const auto model = New<SubUnitMemoriaDetailModel>(*record, subPlayerUnit);
        model->IsEquipped = Contains(equippedIds, record->sub_unit_memoria_id);
        models.push_back(model);
    }
    // Values are negated so that an ascending sort puts the larger first: cards with an activated
    // exclusive effect, then higher level, rarity and id. A level 10 card with the effect has the
    // key (0, -10, ...) and comes before a level 40 card without it, (1, -40, ...). The id at the
    // end settles ties.
    models = Sorted(models, [](const auto& a, const auto& b) {
        const auto key = [](const SubUnitMemoriaDetailModel& model) {
            return std::tuple(model.HasActivatedExclusiveSkillEffect ? 0 : 1, -model.Level,
                              -ToInt(model.SubUnitMemoria->RarityType), -model.SubUnitMemoria->Id);
        };
        return key(*a) < key(*b);
    });

    const auto carriedRecord = carried != 0 ? entity->GetOrNull(carried) : nullptr;
    if (carriedRecord && carriedRecord->IsOpen())
        equippedModel = New<SubUnitMemoriaDetailModel>(*carriedRecord, subPlayerUnit);
    equippedMemoria->Setup(equippedModel, subPlayerUnit);

    // The index is checked against models before use, and taps that arrive while the dialog is
    // inactive are dropped.
    scroll->OnCellTapped().Subscribe(this, [this](int index) {
        if (IsActiveInHierarchy() && index >= 0 && index < Count(models))
            SelectMemoria(models[index]);
    });
    scroll->Bind<SubUnitMemoriaSelectCell>(models);
    dialog->Open();
    // This set leaves out the remove button, for a member with nothing to take off or a caller
    // that does not allow it. It is put in place before SelectMemoria, which then enables or
    // disables the change button actually on show.
    if (!equippedModel || !arguments.IsEnableRemove())
        dialog->SetButtons({{.buttonType = ButtonType::Back, .labelNameLocalization = "dialog_button_close"},
                            {.buttonType = ButtonType::Normal2,
                             .labelNameLocalization = "TownSubUnitMemoriaChangeDialogLayer-Change"}});
    // The first card of the sorted list is preselected; an empty list selects null, which empties
    // the panel and disables the change button.
    SelectMemoria(models.empty() ? nullptr : models.front());
    goEmptyMessage->SetActive(models.empty());
}

void TownSubUnitMemoriaChangeDialogLayer::SelectMemoria(const Ref<SubUnitMemoriaDetailModel>& model)
{
    // The old mark goes before the new one is set, so at most one model is marked, and a second
    // tap on the same card leaves it selected.
    if (selectedModel)
        selectedModel->IsSelect = false;
    selectedModel = model;
    if (selectedModel)
        selectedModel->IsSelect = true;
    selectedMemoria->Setup(selectedModel, SubPlayerUnitOf(unit));
    if (const auto change = ChangeButton())
        change->SetInteractable(selectedModel != nullptr);
    // The cells do not watch the flag themselves; without this the highlight would stay on the
    // previous card.
    scroll->Refresh();
}

void TownSubUnitMemoriaChangeDialogLayer::OnClickDialog(ButtonType buttonType)
{
    if (buttonType == ButtonType::Normal1)
        RequestRemoveEquipment();
    else if (buttonType == ButtonType::Normal2)
        RequestChangeEquipment();
}

void TownSubUnitMemoriaChangeDialogLayer::RequestChangeEquipment()
{
    if (!selectedModel || !deck)
        return;
    const auto& arguments = *GetProperties();
    const int chosen = selectedModel->SubUnitMemoria->Id;
    // Her own card is not in the list, so a match here means taking the card from someone else.
    // The confirm dialog then takes over the sending and the answer, and popProperties of this
    // dialog stays as it was.
    if (deck->BasePlayerDeck()->HasUnitEquippedWithSubUnitMemoria(chosen)) {
        const auto confirm = New<SubUnitMemoriaChangeConfirmProperties>();
        confirm->SetSubUnitMemoriaId(chosen);
        confirm->SetDeck(deck);
        confirm->SetUnitId(arguments.UnitId());
        confirm->SetIsRequest(arguments.IsRequest());
        Director().Push(ViewNames::TownSubUnitMemoriaChangeConfirmDialog, confirm);
        return;
    }
    popProperties->SetIsChange(true);
    popProperties->SetSubUnitMemoriaId(chosen);
    // The caller wants just the choice: the close handler returns it and no request is sent.
    if (!arguments.IsRequest()) {
        dialog->Close();
        return;
    }
    Send(chosen, true, false, arguments.UnitId());
}

void TownSubUnitMemoriaChangeDialogLayer::RequestRemoveEquipment()
{
    // A change with id 0 means the card was taken off, which the receiver must tell apart from no
    // change at all.
    popProperties->SetIsChange(true);
    popProperties->SetSubUnitMemoriaId(0);
    if (!GetProperties()->IsRequest()) {
        dialog->Close();
        return;
    }
    // The trailing 0 does not decide whose card comes off: Send takes that member from the
    // properties and merely passes this value on to RequestUpdate.
    Send(0, false, true, 0);
}

void TownSubUnitMemoriaChangeDialogLayer::Send(int subUnitMemoriaId, bool isShowParameterBox, bool isMainUnit,
                                               int unitId)
{
    // The edit goes into a copy, so the deck that the screens share is not altered before the
    // server has agreed. The dialog closes from the answer's callback, not when the request
    // leaves.
    const auto requestDeck = deck->Clone();
    requestDeck->UpdateUnitEquippedSubUnitMemoria(GetProperties()->UnitId(), subUnitMemoriaId);
    deck->RequestUpdate(
        requestDeck, this, [this](const Ref<IDeckEditResponse>&) { dialog->Close(); }, isShowParameterBox, isMainUnit,
        unitId);
}

/// Asks before a card moves from the member of the deck who carries it now.
class TownSubUnitMemoriaChangeConfirmDialogLayer final : public ViewLayerOf<SubUnitMemoriaChangeConfirmProperties> {
    void OnLayerAppearOnce() override;
    void OnClickSet();

    Handle<CommonUniqueDialog> dialog;
    Handle<AvatarThumbnail> thumbnail;
    Handle<UILocalizationText> unitNameText;
    FIELDS(dialog, thumbnail, unitNameText)

    Ref<PopSubUnitMemoriaChangeProperties> popProperties = New<PopSubUnitMemoriaChangeProperties>();
};

void TownSubUnitMemoriaChangeConfirmDialogLayer::OnLayerAppearOnce()
{
    const auto& arguments = *GetProperties();
    // Filled in before a choice is made, like the answer of the change dialog.
    popProperties->SetUnitId(arguments.UnitId());
    dialog->OnClosed().Subscribe(this, [this] {
        // After a choice both dialogs go, and the answer reaches the screen below them.
        Director().PopTo(ViewNames::TownSubUnitMemoriaChangeDialog, popProperties->IsChange(), popProperties);
    });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            OnClickSet();
    });
    if (const auto& deck = arguments.Deck()) {
        // Looks for the member who wears the card now, so that the player sees whom it is taken
        // from. If she or her avatar is not found, the picture and name are not set, but the
        // question is still asked.
        const auto carrier = std::ranges::find_if(deck->SubUnits(), [&](const Ref<TeamUnit>& unit) {
            return unit->SubUnitMemoriaId() == arguments.SubUnitMemoriaId();
        });
        if (carrier != deck->SubUnits().end() && (*carrier)->SubUnitAvatar()) {
            const SubUnitAvatarData& avatar = *(*carrier)->SubUnitAvatar();
            thumbnail->Setup(avatar.Id, (*carrier)->UnitType(), false, true);
            unitNameText->Format(avatar.Title, avatar.Name);
        }
    }
    dialog->Open();
}

void TownSubUnitMemoriaChangeConfirmDialogLayer::OnClickSet()
{
    const auto& arguments = *GetProperties();
    // Must be set before both ways out: the close handler reads IsChange to decide how far to pop.
    popProperties->SetIsChange(true);
    popProperties->SetSubUnitMemoriaId(arguments.SubUnitMemoriaId());
    // Without a request to make, or without a deck to make it on, the choice alone is handed back.
    if (!arguments.IsRequest() || !arguments.Deck()) {
        dialog->Close();
        return;
    }
    const auto& deck = arguments.Deck();
    const auto requestDeck = deck->Clone();
    requestDeck->UpdateUnitEquippedSubUnitMemoria(arguments.UnitId(), arguments.SubUnitMemoriaId());
    deck->RequestUpdate(
        requestDeck, this, [this](const Ref<IDeckEditResponse>&) { dialog->Close(); }, true, false, arguments.UnitId());
}

} // namespace

REGISTER_COMPONENT(SubUnitMemoriaDetail);
REGISTER_COMPONENT(SubUnitMemoriaSelectCell);
REGISTER_COMPONENT(TownSubUnitMemoriaChangeDialogLayer);
REGISTER_COMPONENT(TownSubUnitMemoriaChangeConfirmDialogLayer);

} // namespace Orvel::SubUnitMemoria
