/*
 * Lets a deck be edited, undone and sent without touching the original. Edits go to
 * `modifiedDeck`; ApplyModification or EditSubUnit then carries them to `requestDeck`, to the
 * `deck` that is displayed and to the slots. `savedDeck` is the point that Cancel returns to, and
 * the record inside `deck` is what IsUpdateRequired compares with. RequestUpdate sends a clone of
 * `requestDeck`, and OnAccepted takes it as the new record and saves.
 */
#include "town/party/editable_deck.h"

#include "base/containers/collections.h"
#include "base/text/text.h"
#include "common/arguments/unit_dialog_properties.h"
#include "network/apis/units/deck.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entity_repository.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

DeckSlot::DeckSlot(const Ref<DeckPlayerDeckUnit>& deckUnit)
    : PartySelectBatchThumbnailModel(deckUnit->deck_number, deckUnit->PlayerUnit(), true, deckUnit, false, 0)
{
}

bool DeckSlot::IsNextSelectedSlot(const Ref<DeckSlot>& slot) const
{
    // The comparison is strict and positions may be skipped: from position 1, with 2 taken and 3
    // empty, slot 2 fails and slot 3 passes.
    const bool isAfter = !slot || slot->DeckUnit()->Position() < DeckUnit()->Position();
    return isAfter && !IsLocked() && IsEmpty();
}

PushedView DeckSlot::PushUnitDialog(const Ref<Deck>& deck) const
{
    using Mode = UnitDialogDisplayMode;
    const auto arguments = New<TownMemberUnitDialogProperties>();
    arguments->SetDisplayMode(IsEmpty() ? Mode::Edit : Mode::EditRemovable);
    arguments->SetDeck(deck);
    // A filled slot disables its own member, an empty one the unit that the deck gives as its
    // last.
    arguments->SetDisabledUnitIds({IsEmpty() ? deck->GetLastUnitId() : UnitId()});
    return ViewDirector::Current().Push(ViewNames::TownMemberUnitDialog, arguments);
}

// The other copies are cloned from `savedDeck`, so it must stay declared before them.
EditableDeck::EditableDeck(const Ref<Orvel::Deck>& original)
    : savedDeck(original->PlayerDeck()->Clone()),
      modifiedDeck(savedDeck->Clone()),
      requestDeck(savedDeck->Clone()),
      deck(New<Orvel::Deck>(savedDeck->Clone()))
{
    for (const Ref<DeckPlayerDeckUnit>& record : modifiedDeck->player_deck_units)
        subUnitSlots.push_back(New<DeckSlot>(record));
    RefreshSlots();
}

int64_t EditableDeck::TotalDeckPower() const
{
    // Looked up afresh: a member grown above this screen is a new record in the cache, of which this copy is not told.
    // Outside the stage's deck a member is as this deck has her, with its card or with none, as the server counts her.
    const Ref<PlayerUnitEntity> units = EntityRepository::Get<PlayerUnitEntity>();
    const Ref<DeckEntity> decks = EntityRepository::Get<DeckEntity>();
    const int deckNumber = deck->DeckNumber();
    const auto power = [](const auto& unit) -> int64_t { return unit ? unit->Character()->total_battle_point : 0; };
    // A missing unit counts as 0: a centre of 5000, a member of 1200 and one with no record make
    // 6200.
    return power(units->GetMainUnitOrNull(deckNumber)) + Sum(deck->SubUnits(), [&](const Ref<TeamUnit>& unit) {
               return power(decks->GetDeckSubUnitOrNull(deckNumber, unit->UnitId(), unit->SubUnitMemoriaId() == 0));
           });
}

Ref<DeckPlayerDeckUnit> EditableDeck::GetDeckUnit(int unitId) const
{
    return FindEquals(modifiedDeck->player_deck_units, &DeckPlayerDeckUnit::unit_id, unitId);
}

void EditableDeck::SetDeckName(const std::string& deckName)
{
    // An empty name passes and clears the old one.
    if (deckName.empty() || !IsBlank(deckName))
        modifiedDeck->name = deckName;
    ApplyModification(false);
}

void EditableDeck::SetSkillIds(const std::vector<int64_t>& ids)
{
    SetIds(modifiedDeck->Skills(), ids);
    ApplyModification(false);
}

void EditableDeck::SetMemoriaIds(const std::vector<int>& memoriaIds)
{
    SetIds(modifiedDeck->Memorias(), memoriaIds);
    ApplyModification(false);
}

void EditableDeck::SetSubUnit(int deckPosition, int unitId, bool isAlign)
{
    modifiedDeck->SetSubUnit(deckPosition, unitId);
    // Without alignment the members stay at the positions chosen until Save aligns them.
    if (isAlign)
        modifiedDeck->AlignUnits();
    EditSubUnit();
}

void EditableDeck::SetSubUnitMemoria(int unitId, int subUnitMemoriaId)
{
    modifiedDeck->UpdateUnitEquippedSubUnitMemoria(unitId, subUnitMemoriaId);
    EditSubUnit();
}

void EditableDeck::AllRemoveSubUnitMemoria()
{
    for (const Ref<DeckPlayerDeckUnit>& record : modifiedDeck->player_deck_units)
        record->SetSubUnitMemoriaId(0);
    ApplyModification(false);
}

void EditableDeck::Clear()
{
    // The records keep their positions, by which RefreshSlots finds them.
    for (const Ref<DeckPlayerDeckUnit>& record : modifiedDeck->player_deck_units)
        record->SetUnitId(UnitConstants::EmptyUnitId);
    ApplyModification(false);
}

void EditableDeck::Paste(const DeckPlayerDeck& copiedDeck)
{
    modifiedDeck->Paste(copiedDeck);
    ApplyModification(false);
}

Ref<Deck> EditableDeck::ToModifiedDeck()
{
    return New<Orvel::Deck>(modifiedDeck);
}

void EditableDeck::Save()
{
    // Aligned before the copy, so that the saved and the edited deck are equal afterwards and
    // IsSaveRequired turns false.
    modifiedDeck->AlignUnits();
    modifiedDeck->CopyTo(*savedDeck);
    ApplyModification(true);
}

void EditableDeck::Cancel()
{
    savedDeck->CopyTo(*modifiedDeck);
    ApplyModification(false);
}

void EditableDeck::RequestUpdate(Owner owner, DeckEditCallback onResponse)
{
    // The clone fixes what was sent, so edits made while the request is under way are not taken as
    // accepted; `self` keeps this object alive until the answer.
    const Ref<DeckPlayerDeck> sent = requestDeck->Clone();
    deck->RequestUpdate(sent, owner, [self = RefTo(this), sent, onResponse](const Ref<IDeckEditResponse>& response) {
        self->OnAccepted(*sent, response->UpdatedDeckNames());
        if (onResponse)
            onResponse(response);
    });
}

void EditableDeck::OnAccepted(DeckPlayerDeck& sent, const std::vector<Ref<DeckUpdatedDeckName>>& updatedNames)
{
    if (updatedNames.empty())
        modifiedDeck->name = savedDeck->name;
    // Both records take the server's name, or they would differ and an update would still seem
    // required.
    for (const Ref<DeckUpdatedDeckName>& name : updatedNames) {
        modifiedDeck->NotifyUpdate(name);
        sent.NotifyUpdate(name);
    }
    deck->SetPlayerDeck(sent);
    Save();
}

void EditableDeck::ApplyModification(bool isAlign)
{
    modifiedDeck->CopyTo(*requestDeck);
    if (isAlign) {
        Align(requestDeck->Skills());
        requestDeck->AlignUnits();
    }
    deck->EditDeck(*modifiedDeck);
    RefreshSlots();
}

void EditableDeck::EditSubUnit()
{
    modifiedDeck->CopyTo(*requestDeck);
    deck->EditSubUnit(*modifiedDeck);
    RefreshSlots();
}

void EditableDeck::RefreshSlots()
{
    for (const Ref<DeckSlot>& slot : subUnitSlots) {
        // Matched by position, not by index, so each slot's position must have a record in
        // `modifiedDeck`. The slot objects themselves are kept, so a selection held elsewhere
        // stays valid.
        const auto record =
            FindEquals(modifiedDeck->player_deck_units, &DeckPlayerDeckUnit::position, slot->DeckUnit()->Position());
        slot->SetPlayerUnit(record->PlayerUnit());
        slot->SetDeckUnit(record, true);
    }
}

} // namespace Orvel
