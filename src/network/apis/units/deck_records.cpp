/*
 * Edits, copies and compares decks by writing into the slots they hold, paired by list index. Unit
 * and memoria slots look their member or card up on first use and keep the result, so a changed id
 * has to go through a setter, which drops it. Moves inside a deck carry a member and her card
 * together as an Occupant, read out before the slots are overwritten. The functions at the end go
 * from a game mode to its deck and from a deck number to its modes.
 */
#include "network/apis/units/deck_records.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/units/deck_entity.h"

namespace Orvel {

namespace {

/// Calls `action` with the two slots of each index that both lists have.
template <class Slot, class Action>
void ForEachPair(const std::vector<Ref<Slot>>& slots, const std::vector<Ref<Slot>>& others, Action action)
{
    // Stops at the shorter list: with 3 slots against 5, the last two of the longer list stay as
    // they are.
    for (size_t i = 0; i < std::min(slots.size(), others.size()); ++i)
        action(*slots[i], *others[i]);
}

template <class Slot>
bool AreEqual(const std::vector<Ref<Slot>>& slots, const std::vector<Ref<Slot>>& others)
{
    // The sizes are compared first, so that ChangedSlots gets only lists of one length from here.
    return slots.size() == others.size() && ChangedSlots(slots, others).empty();
}

bool IsFilled(const Ref<DeckPlayerDeckUnit>& slot)
{
    // Goes by the id alone. IsEmpty asks for the member herself, so a slot whose id finds no
    // member is filled here and empty there.
    return slot->unit_id != UnitConstants::EmptyUnitId;
}

/// A member and her card, apart from any slot.
struct Occupant {
    // Left at their defaults, these two describe an empty slot, which AlignUnits pads with.
    int unitId = UnitConstants::EmptyUnitId;
    int subUnitMemoriaId = 0;

    static Occupant Of(const Ref<DeckPlayerDeckUnit>& slot) { return {slot->unit_id, slot->sub_unit_memoria_id}; }

    void MoveInto(DeckPlayerDeckUnit& slot) const
    {
        // Both go through the setters, so that the slot forgets the member it had looked up.
        // Position and deck number stay with the slot.
        slot.SetUnitId(unitId);
        slot.SetSubUnitMemoriaId(subUnitMemoriaId);
    }
};

} // namespace

void BasePlayerDeck::UpdateUnitEquippedSubUnitMemoria(int unitId, int subUnitMemoriaId)
{
    // The list is a new one, but its slots are the deck's own, so the writes below reach the deck.
    const DeckUnitList units = Units();
    // 0 stands for no card and may be in several slots, so it has no holder to look for.
    if (subUnitMemoriaId != 0) {
        if (const Ref<IDeckUnit> holder = FindEquals(units, &IDeckUnit::SubUnitMemoriaId, subUnitMemoriaId))
            holder->SetSubUnitMemoriaId(0);
    }
    // Comes after the card has left its holder. The other way round, the search could find this
    // unit with her new card and clear it again.
    if (const Ref<IDeckUnit> unit = FindEquals(units, &IDeckUnit::UnitId, unitId))
        unit->SetSubUnitMemoriaId(subUnitMemoriaId);
    else
        LogError("Tried to update the member memoria of unit [{0}], which does not exist", unitId);
}

bool BasePlayerDeck::HasUnitEquippedWithSubUnitMemoria(int subUnitMemoriaId) const
{
    // Asked about 0, this tells whether some slot has no card.
    return AnyEquals(Units(), &IDeckUnit::SubUnitMemoriaId, subUnitMemoriaId);
}

void DeckPlayerDeckUnit::SetUnitId(int id)
{
    unit_id = id;
    playerUnit.reset();
}

void DeckPlayerDeckUnit::SetSubUnitMemoriaId(int id)
{
    sub_unit_memoria_id = id;
    playerUnit.reset();
}

Ref<IPlayerUnit> DeckPlayerDeckUnit::PlayerUnit() const
{
    // The optional tells a lookup not yet made from one that found nobody, so a miss is kept too,
    // until a setter or NotifyUpdate clears it. The last argument is true for a slot without a
    // card.
    if (!playerUnit)
        playerUnit =
            EntityRepository::Get<DeckEntity>()->GetDeckSubUnitOrNull(deck_number, unit_id, sub_unit_memoria_id == 0);
    return *playerUnit;
}

void DeckPlayerDeckUnit::NotifyUpdate(const UnitPlayerSubUnit& updatedUnit)
{
    if (updatedUnit.UnitId() == unit_id)
        playerUnit.reset();
}

bool DeckPlayerDeckUnit::operator==(const DeckPlayerDeckUnit& other) const
{
    // The deck number is left out, so slots of two decks are equal when member, place and card
    // agree.
    return unit_id == other.unit_id && position == other.position && sub_unit_memoria_id == other.sub_unit_memoria_id;
}

Ref<IDeckSkill> DeckPlayerDeckSkill::Clone() const
{
    // Needs the namespace, since a plain Clone would find this method, which takes no argument.
    return Orvel::Clone(*this);
}

void DeckPlayerDeckMemoria::SetMemoriaId(int id)
{
    // Setting the same id again keeps the card already looked up. Unit slots drop their member on
    // each call.
    if (id != memoria_id)
        NotifyUpdate();
    memoria_id = id;
}

Ref<MemoriaMemoria> DeckPlayerDeckMemoria::Memoria() const
{
    // Null also means not looked up yet, so a slot for which no card is found asks the entity on
    // each call.
    if (!memoria)
        memoria = EntityRepository::Get<MemoriaEntity>()->GetMemoria(memoria_id);
    return memoria;
}

bool DeckPlayerDeckMemoria::IsBadge() const
{
    // A card decides for itself. Without one, the entity is asked once by slot type, and the
    // answer stays until NotifyUpdate.
    if (const Ref<MemoriaMemoria> card = Memoria())
        return card->IsBadge();
    if (!isEmptySlotBadge)
        isEmptySlotBadge = EntityRepository::Get<MemoriaEntity>()->Any(SlotType());
    return *isEmptySlotBadge;
}

Ref<IDeckMemoria> DeckPlayerDeckMemoria::Clone() const
{
    return Orvel::Clone(*this);
}

void DeckPlayerDeckMemoria::NotifyUpdate()
{
    memoria = nullptr;
    isEmptySlotBadge.reset();
}

DeckMemoriaList DeckPlayerDeck::Memorias() const
{
    return {player_deck_memorias.begin(), player_deck_memorias.end()};
}

DeckSkillList DeckPlayerDeck::Skills() const
{
    return {player_deck_skills.begin(), player_deck_skills.end()};
}

DeckUnitList DeckPlayerDeck::Units() const
{
    return {player_deck_units.begin(), player_deck_units.end()};
}

Ref<DeckPlayerDeck> DeckPlayerDeck::Clone() const
{
    return Orvel::Clone(*this);
}

void DeckPlayerDeck::CopyTo(DeckPlayerDeck& deck) const
{
    deck.deck_number = deck_number;
    deck.name = name;
    // These writes pass no setter. What a unit slot had looked up under its old number goes when
    // Paste calls the setters below.
    const auto copyDeckNumber = [](const auto& from, auto& to) { to.deck_number = from.deck_number; };
    ForEachPair(player_deck_memorias, deck.player_deck_memorias, copyDeckNumber);
    ForEachPair(player_deck_skills, deck.player_deck_skills, copyDeckNumber);
    ForEachPair(player_deck_units, deck.player_deck_units, copyDeckNumber);
    deck.Paste(*this);
}

void DeckPlayerDeck::Paste(const DeckPlayerDeck& deck)
{
    ForEachPair(deck.player_deck_memorias, player_deck_memorias, [](const auto& from, auto& to) {
        to.SetMemoriaId(from.memoria_id);
        to.slot_type = from.slot_type;
    });
    ForEachPair(deck.player_deck_skills, player_deck_skills, [](const auto& from, auto& to) {
        // Skill slots keep no lookup, so plain writes are enough.
        to.battle_skill_id = from.battle_skill_id;
        to.position = from.position;
    });
    ForEachPair(deck.player_deck_units, player_deck_units, [](const auto& from, auto& to) {
        to.position = from.position;
        to.SetUnitId(from.unit_id);
        to.SetSubUnitMemoriaId(from.sub_unit_memoria_id);
    });
}

bool DeckPlayerDeck::IsAligned() const
{
    const auto hasSkill = [](const Ref<DeckPlayerDeckSkill>& slot) { return !slot->IsEmpty(); };
    // Judges by the order of the lists, not by position. Filled, filled, empty passes; filled,
    // empty, filled does not; a list without slots passes.
    return std::is_partitioned(player_deck_skills.begin(), player_deck_skills.end(), hasSkill) &&
           std::is_partitioned(player_deck_units.begin(), player_deck_units.end(), IsFilled);
}

void DeckPlayerDeck::AlignUnits()
{
    // Copies the members out, by position, before any slot is written, since a slot may be both
    // source and target. Slots holding A, nobody, B give A, B.
    auto occupants = Select(OrderBy(Where(player_deck_units, IsFilled), &DeckPlayerDeckUnit::position), Occupant::Of);
    // Pads with empty occupants, here to A, B, nobody, so that the slots left behind are cleared.
    // It cannot cut anyone, as there are no more members than slots.
    occupants.resize(player_deck_units.size());
    for (size_t i = 0; i < occupants.size(); ++i)
        occupants[i].MoveInto(*player_deck_units[i]);
}

void DeckPlayerDeck::SetSubUnit(int deckPosition, int unitId)
{
    const Ref<DeckPlayerDeckUnit> target = FindEquals(player_deck_units, &DeckPlayerDeckUnit::position, deckPosition);
    if (!target) {
        LogError("Tried to place unit ({2}) at position ({1}), which deck ({0} does not have", deck_number,
                 deckPosition, unitId);
        return;
    }
    // A member who is new to the deck arrives without a card; the one that was in the slot does
    // not pass to her.
    Occupant arriving{unitId};
    // With A and card 11 at position 1 and B and card 12 at 2, placing A at 2 puts B with 12 at 1
    // and A with 11 at 2. Only filled slots are searched, so that placing the empty id clears the
    // target instead of swapping it with some empty slot.
    if (const auto source = FindEquals(Where(player_deck_units, IsFilled), &DeckPlayerDeckUnit::unit_id, unitId)) {
        arriving = Occupant::Of(source);
        Occupant::Of(target).MoveInto(*source);
    }
    arriving.MoveInto(*target);
}

Ref<DeckPlayerDeck> DeckPlayerDeck::ToRequestDiff(const DeckPlayerDeck& old) const
{
    // The lists are cut down in a clone, so this deck keeps its full ones. If no slot differs, the
    // three lists are empty, but number and name are still filled in.
    Ref<DeckPlayerDeck> diff = Clone();
    diff->player_deck_memorias = ChangedSlots(diff->player_deck_memorias, old.player_deck_memorias);
    diff->player_deck_skills = ChangedSlots(diff->player_deck_skills, old.player_deck_skills);
    diff->player_deck_units = ChangedSlots(diff->player_deck_units, old.player_deck_units);
    return diff;
}

void DeckPlayerDeck::NotifyUpdate(const Ref<DeckUpdatedDeckName>& updatedName)
{
    if (updatedName && updatedName->deck_number == deck_number)
        name = updatedName->deck_name;
}

void DeckPlayerDeck::NotifyUpdate(const UnitPlayerSubUnit& updatedUnit)
{
    for (const Ref<DeckPlayerDeckUnit>& slot : player_deck_units)
        slot->NotifyUpdate(updatedUnit);
}

bool DeckPlayerDeck::operator==(const DeckPlayerDeck& other) const
{
    return name == other.name && AreEqual(player_deck_memorias, other.player_deck_memorias) &&
           AreEqual(player_deck_skills, other.player_deck_skills) &&
           AreEqual(player_deck_units, other.player_deck_units);
}

Ref<DeckAssignmentDeck> GetByGameMode(const DeckAssignmentList& assignments, GameMode gameMode)
{
    return FindEquals(assignments, &DeckAssignmentDeck::GameMode, gameMode);
}

int GetDeckNumber(const DeckAssignmentList& assignments, GameMode gameMode)
{
    const Ref<DeckAssignmentDeck> assignment = GetByGameMode(assignments, gameMode);
    // The caller always gets a number and cannot tell the fallback from an assignment. Use
    // GetByGameMode, which gives null, where that matters.
    return assignment ? assignment->deck_number : DeckConstants::ProduceDeckNumber;
}

bool IsPvp(const DeckAssignmentList& assignments, int deckNumber)
{
    // A deck may serve several modes, and one PvP mode among them is enough.
    return Any(assignments, [&](const Ref<DeckAssignmentDeck>& assignment) {
        return assignment->deck_number == deckNumber && Orvel::IsPvp(assignment->GameMode());
    });
}

} // namespace Orvel
