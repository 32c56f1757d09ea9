/*
 * Fills two views of a unit in an encore run: the cell of the member list and the slot of a deck.
 * Both draw HP and SP through the same ratio and pass presses on instead of acting on them. A slot
 * is filled either from the player's deck unit, kept in `model`, or from a rival's unit, kept in
 * `unit`. Each setup sets the child objects both on and off, so that a view filled again shows
 * nothing of its last content.
 */
#include "town/event/encore/encore_event_member_widgets.h"

#include "common/thumbnails/avatar_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/gesture_buttons.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/character.h"
#include "network/apis/units/deck_info_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "town/event/encore/encore_event_deck.h"
#include "ui/effects/color_amount.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

REGISTER_COMPONENT(EncoreEventMemberSelectCell);
REGISTER_COMPONENT(EncoreEventMemberSelectThumbnail);

// Both sides become float before the division: 50 of 200 gives 0.25, where integer division would
// give 0. The result is not clamped, so a value above its maximum gives more than 1.
float EncoreEventGaugeRatio(int value, int max)
{
    return max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.0f;
}

// The handlers read `model` when the press comes, so a later Setup changes whom a press means
// without subscribing again. Before the first Setup it is null and presses are ignored.
void EncoreEventMemberSelectCell::OnWake()
{
    button->OnClicked().Subscribe(this, [this] {
        // A member who is out of the run cannot be placed; she can still be held for her details.
        if (model && !model->IsDead())
            ReportTap();
    });
    button->OnHoldOnce().Subscribe(this, [this] {
        if (model)
            ReportAction(HoldAction);
    });
}

// The model and its unit must exist, as both are dereferenced at once.
void EncoreEventMemberSelectCell::Setup(const Ref<EncoreEventMemberSelectCellModel>& given,
                                        EncoreEventMemberSortFilterManager::SortType sortType)
{
    using SortType = EncoreEventMemberSortFilterManager::SortType;
    model = given;
    const GameEventEncoreEventUnit& unit = *model->Unit();
    cell->Setup(*model, unit.is_main_unit);
    // Sorting by either HP or SP shows both gauges; any other sort shows one line of text in their
    // place.
    const bool isGauge = sortType == SortType::Hp || sortType == SortType::Sp;
    gaugeRoot->SetActive(isGauge);
    labelRoot->SetActive(!isGauge);
    if (isGauge) {
        SetupGauge(unit.hp, unit.sp, unit.max_hp, unit.max_sp);
    } else if (sortType == SortType::Period) {
        const Row<CharacterData> character = Table<CharacterData>().FirstOrDefault(unit.CharacterId());
        // A missing character row clears the text, so the line of a member shown earlier does not
        // stay.
        labelText->SetText(character ? character->GetGenerationName() : "");
    } else if (sortType == SortType::TotalPower) {
        labelText->SetText(LocalizationText::Format(totalBattlePointKey, unit.total_battle_point));
    } else {
        // Reached for Get and Syllabary, which have no line of their own and show the avatar's
        // short name.
        labelText->SetText(model->Avatar()->ShortName());
    }
    // The three marks are set for the living too, which brings a cell back to normal after it has
    // shown a dead member.
    const bool isDead = model->IsDead();
    colorAmount->SetAmount(isDead ? colorAmount->DefaultAmount() : 1.0f);
    overlay->SetActive(isDead);
    cannotJoin->SetActive(isDead);
}

// Without a maximum the gauge is empty but the number still shows: 120 of 0 gives a fill of 0 and
// the text 120.
void EncoreEventMemberSelectCell::SetupGauge(int hp, int sp, int hpMax, int spMax)
{
    hpGauge->SetFillAmount(EncoreEventGaugeRatio(hp, hpMax));
    spGauge->SetFillAmount(EncoreEventGaugeRatio(sp, spMax));
    hpText->Set(hp);
    spText->Set(sp);
}

void EncoreEventMemberSelectThumbnail::OnWake()
{
    // One handler serves the filled and the empty slot, so a listener gets the same event from
    // both and has to look at the slot's content itself.
    const auto tap = [this] { tapped.Publish(); };
    // Only one of the two buttons is subscribed for taps, so a slot with a drag button does not
    // take them from the cell button as well. Holding comes from the cell button in either case.
    if (dragButton)
        dragButton->OnClickEvent().Subscribe(this, tap);
    else
        cellButton->OnClicked().Subscribe(this, tap);
    cellButton->OnHoldOnce().Subscribe(this, [this] { held.Publish(); });
    emptyButton->OnClickUp().Subscribe(this, tap);
}

void EncoreEventMemberSelectThumbnail::InitializeOnce(int /*position*/)
{
    SetupEmpty();
}

void EncoreEventMemberSelectThumbnail::ShowEmptyObject(bool isEmpty)
{
    // The empty frame's button lies over the avatar: a filled slot must leave its presses and drags to the slot.
    emptyObject->SetActive(isEmpty);
    emptyButton->SetActive(isEmpty);
}

// Changes only what is drawn. `model`, `unit`, the selection frame and the plus icon stay as they
// are, so callers set those themselves.
void EncoreEventMemberSelectThumbnail::SetupEmpty()
{
    centerMark->SetActive(false);
    ShowEmptyObject(true);
    avatarThumbnailCell->SetActive(false);
    gaugeRoot->SetActive(false);
    subUnitMemoriaIconObject->SetActive(false);
    activatedSubUnitMemoriaExclusiveIconObject->SetActive(false);
}

// The flag is also written to the deck unit, from which Setup reads it back when the slot is drawn
// again. A slot without a deck unit, such as a rival's, changes only its frame.
void EncoreEventMemberSelectThumbnail::SetSelected(bool isSelected)
{
    selectedObject->SetActive(isSelected);
    if (model)
        model->IsSelected = isSelected;
}

void EncoreEventMemberSelectThumbnail::Setup(const Ref<EncoreEventDeckUnit>& deckUnit)
{
    // Must come before SetSelected, which writes to `model`: otherwise the new unit's flag would
    // land on the deck unit shown before.
    model = deckUnit;
    SetSelected(deckUnit->IsSelected);
    ShowEmptyObject(deckUnit->IsEmpty());
    // Set ahead of the early return below, so that an empty slot also loses its drag.
    if (dragButton)
        dragButton->SetDragInteractable(!deckUnit->IsEmpty());
    const Ref<EncoreEventMemberSelectCellModel>& member = deckUnit->Model();
    // A deck unit that has no member model is drawn as empty too, since everything after this
    // reads the member.
    if (deckUnit->IsEmpty() || !member)
        return SetupEmpty();
    const GameEventEncoreEventUnit& unit = *member->Unit();
    centerMark->SetActive(unit.is_main_unit);
    ShowEmptyObject(false);
    gaugeRoot->SetActive(true);
    avatarThumbnailCell->SetActive(true);
    avatarThumbnailCell->Setup(*member, unit.is_main_unit);
    SetupGauge(unit.hp, unit.sp, unit.max_hp, unit.max_sp);
    // Only a rival's sub unit shows a memoria icon; both are hidden here in case the slot showed
    // one before.
    subUnitMemoriaIconObject->SetActive(false);
    activatedSubUnitMemoriaExclusiveIconObject->SetActive(false);
}

// Current HP and SP come from the event's state and the maxima from the unit's battle parameters:
// 300 left of 1200 fills a quarter of the gauge. The main unit must not be null, unlike a sub
// unit.
void EncoreEventMemberSelectThumbnail::SetupForEnemyMainUnit(const Ref<UnitPlayerMainUnit>& mainUnit,
                                                             const GameEventEncoreEventEnemyState& state)
{
    unit = mainUnit;
    isMainUnit = true;
    ShowEmptyObject(false);
    avatarThumbnailCell->SetActive(true);
    gaugeRoot->SetActive(true);
    avatarThumbnailCell->Setup(
        New<AvatarThumbnailCellAvatar>(mainUnit->Avatar(), mainUnit->UnitId(), mainUnit->UnitType()), true, nullptr,
        false, false);
    centerMark->SetActive(true);
    SetupGauge(state.hp, state.sp, mainUnit->battle_parameter.max_hp, mainUnit->battle_parameter.max_sp);
    subUnitMemoriaIconObject->SetActive(false);
    activatedSubUnitMemoriaExclusiveIconObject->SetActive(false);
}

void EncoreEventMemberSelectThumbnail::SetupForEnemySubUnit(const Ref<UnitSubUnitAndEquipments>& subUnit,
                                                            const GameEventEncoreEventEnemyState& state)
{
    isMainUnit = false;
    // An absent sub unit is a normal case. `unit` is cleared so that Unit() does not go on
    // returning the rival shown before, and the plus icon is hidden.
    if (!subUnit || !subUnit->unit) {
        unit = nullptr;
        SetupEmpty();
        plusIcon->SetActive(false);
        return;
    }
    const Ref<UnitPlayerSubUnit>& member = subUnit->unit;
    unit = member;
    ShowEmptyObject(false);
    centerMark->SetActive(false);
    avatarThumbnailCell->SetActive(true);
    gaugeRoot->SetActive(true);
    avatarThumbnailCell->Setup(
        New<AvatarThumbnailCellAvatar>(member->Avatar(), member->UnitId(), member->character->GetUnitType()), true,
        subUnit, false, false);
    SetupGauge(state.hp, state.sp, member->battle_parameter.max_hp, member->battle_parameter.max_sp);
    const bool hasMemoria = subUnit->SubUnitMemoriaId() != 0;
    // The id test comes first and guards the dereference of the memoria: an id of 0 means there is
    // none.
    const bool isActivated = hasMemoria && subUnit->sub_unit_memoria->HasActivatedExclusiveSkillEffect(member);
    // At most one icon shows: none without a memoria, the plain one while its exclusive effect is
    // not activated, the other once it is.
    subUnitMemoriaIconObject->SetActive(hasMemoria && !isActivated);
    activatedSubUnitMemoriaExclusiveIconObject->SetActive(isActivated);
}

void EncoreEventMemberSelectThumbnail::SetupForEnemyEmpty()
{
    isMainUnit = false;
    unit = nullptr;
    SetupEmpty();
    plusIcon->SetActive(false);
    // Goes further than an absent sub unit does: the empty frame's button is disabled as well.
    emptyButton->SetInteractable(false);
}

void EncoreEventMemberSelectThumbnail::SetupGauge(int hp, int sp, int hpMax, int spMax)
{
    hpGauge->SetFillAmount(EncoreEventGaugeRatio(hp, hpMax));
    spGauge->SetFillAmount(EncoreEventGaugeRatio(sp, spMax));
    hpText->Set(hp);
    spText->Set(sp);
}

} // namespace Orvel
