/*
 * Keeps a deck of memoria slots, skill slots and member cards complete, comparable and ready to
 * send. The deck's OnAfterDeserialize fills in missing slots first, and the badge checks and
 * comparisons then work on those lists. ToRequestDiff strips what an older deck already has from a
 * copy. Slots look up their card, and members their unit, on first use and keep the result.
 * Members are listed sparsely, so the code on units treats an unlisted member as one with card 0.
 */
#include "network/apis/units/all_unit_deck_records.h"

#include "base/containers/collections.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/memoria_limited_bonus_utility.h"

namespace Orvel {

namespace {

using MemoriaSlot = DeckAllUnitDeckPlayerDeckMemoria;
using SkillSlot = DeckAllUnitDeckPlayerDeckSkill;
using Member = DeckAllUnitDeckPlayerDeckUnit;

/// One slot for each key, in their order. Where there is none, it is a new and empty one.
template <class Slot>
std::vector<Ref<Slot>> WithAllSlots(const std::vector<Ref<Slot>>& slots, int Slot::* keyField,
                                    const std::vector<int>& keys)
{
    // A list as long as the keys is taken as complete and keeps its own order.
    if (slots.size() == keys.size())
        return slots;
    // Walks the keys, not the slots, so the result is in key order. With keys 1, 2, 3 and slots
    // for 3 and 1, it gives the old 1, a new 2 and the old 3. A slot whose key is not among the
    // keys is dropped.
    return Select(keys, [&](int key) {
        Ref<Slot> slot = FindEquals(slots, keyField, key);
        if (!slot) {
            slot = New<Slot>();
            (*slot).*keyField = key;
        }
        return slot;
    });
}

template <class Slot>
void RemoveThoseIn(std::vector<Ref<Slot>>& slots, const std::vector<Ref<Slot>>& others)
{
    // The slots are compared by value, through the refs, so an equal slot in another object is
    // removed too.
    std::erase_if(slots, [&](const Ref<Slot>& slot) {
        return Any(others, [&](const Ref<Slot>& other) { return *slot == *other; });
    });
}

// Looks one way only: members listed just in `others` go unnoticed. Unit 7 with card 0 matches an
// empty `others`, while an empty `members` matches anything, so a full comparison needs a second
// call with the lists swapped.
bool HaveSameCardsIn(const std::vector<Ref<Member>>& members, const std::vector<Ref<Member>>& others)
{
    return All(members, [&](const Ref<Member>& member) {
        const Ref<Member> other = FindEquals(others, &Member::unit_id, member->unit_id);
        return member->sub_unit_memoria_id == (other ? other->sub_unit_memoria_id : 0);
    });
}

bool IsFillable(const Ref<MemoriaSlot>& slot)
{
    return slot->memoria_id == MemoriaConstants::EmptyMemoriaId &&
           EntityRepository::Get<MemoriaEntity>()->Any(slot->SlotType());
}

} // namespace

void DeckAllUnitDeckPlayerDeckMemoria::SetMemoriaId(int id)
{
    memoria_id = id;
    // Drops the card kept by Memoria(), which would otherwise go on answering for the old id.
    memoria = nullptr;
}

Ref<MemoriaMemoria> DeckAllUnitDeckPlayerDeckMemoria::Memoria() const
{
    // A null result is not remembered, so the next call looks again.
    if (!memoria)
        memoria = EntityRepository::Get<MemoriaEntity>()->GetMemoria(memoria_id);
    return memoria;
}

bool DeckAllUnitDeckPlayerDeckMemoria::IsBadge() const
{
    const Ref<MemoriaMemoria> card = Memoria();
    // With no card in the slot, the badge tells whether the player entity has any memoria of this
    // slot's type.
    return card ? card->IsBadge() : EntityRepository::Get<MemoriaEntity>()->Any(SlotType());
}

Ref<IDeckMemoria> DeckAllUnitDeckPlayerDeckMemoria::Clone() const
{
    // The qualifier is needed: a plain Clone would find this member function instead of the one in
    // the namespace.
    return Orvel::Clone(*this);
}

Ref<IDeckSkill> DeckAllUnitDeckPlayerDeckSkill::Clone() const
{
    return Orvel::Clone(*this);
}

Ref<IPlayerUnit> DeckAllUnitDeckPlayerDeckUnit::PlayerUnit() const
{
    if (!playerUnit)
        playerUnit = EntityRepository::Get<PlayerUnitEntity>()->GetDefaultSubUnitOrNull(unit_id);
    return playerUnit;
}

bool DeckAllUnitDeckPlayerDeckUnit::operator==(const DeckAllUnitDeckPlayerDeckUnit& other) const
{
    // The cached player unit is left out, so having called PlayerUnit() on one side does not make
    // two equal entries differ.
    return unit_id == other.unit_id && sub_unit_memoria_id == other.sub_unit_memoria_id;
}

DeckAllUnitDeckPlayerDeckInfo::DeckAllUnitDeckPlayerDeckInfo(Orvel::AllUnitDeckType type)
    : all_unit_deck_type(ToInt(type))
{
    // The lists are still empty here, so this creates every slot.
    OnAfterDeserialize();
}

void DeckAllUnitDeckPlayerDeckInfo::OnAfterDeserialize()
{
    const std::vector<int> slotTypes = Select(EnumValues<MemoriaSlotType>(), ToInt<MemoriaSlotType>);
    player_deck_memorias = WithAllSlots(player_deck_memorias, &MemoriaSlot::slot_type, slotTypes);

    // Must come before the fill, which finds skills by position. The list from Skills() is a
    // temporary one, but its refs lead to the slots of this deck.
    Align(Skills());
    player_deck_skills =
        WithAllSlots(player_deck_skills, &SkillSlot::position, IntRange(1, SkillConstants::MaxCenterSkillCount));
}

DeckMemoriaList DeckAllUnitDeckPlayerDeckInfo::Memorias() const
{
    // Builds a new list of interface refs. Changing a slot through it changes the deck; adding to
    // or removing from the list does not.
    return {player_deck_memorias.begin(), player_deck_memorias.end()};
}

DeckSkillList DeckAllUnitDeckPlayerDeckInfo::Skills() const
{
    return {player_deck_skills.begin(), player_deck_skills.end()};
}

DeckUnitList DeckAllUnitDeckPlayerDeckInfo::Units() const
{
    return {player_deck_units.begin(), player_deck_units.end()};
}

void DeckAllUnitDeckPlayerDeckInfo::UpdateUnitEquippedSubUnitMemoria(int unitId, int subUnitMemoriaId)
{
    // The entry is added before the base class runs, starting with card 0. This also happens when
    // the card being set is 0, which operator== treats like no entry.
    if (!AnyEquals(player_deck_units, &Member::unit_id, unitId))
        player_deck_units.push_back(New<Member>(unitId));
    BasePlayerDeck::UpdateUnitEquippedSubUnitMemoria(unitId, subUnitMemoriaId);
}

Ref<DeckAllUnitDeckPlayerDeckInfo> DeckAllUnitDeckPlayerDeckInfo::Clone() const
{
    return Orvel::Clone(*this);
}

Ref<DeckAllUnitDeckPlayerDeckInfo>
DeckAllUnitDeckPlayerDeckInfo::ToRequestDiff(const DeckAllUnitDeckPlayerDeckInfo& old) const
{
    // Entries are erased from the copy's lists, so this deck keeps its own. If unit 7 had card 3
    // and now has 0, its entry differs from the old one and stays in the diff.
    Ref<DeckAllUnitDeckPlayerDeckInfo> diff = Clone();
    RemoveThoseIn(diff->player_deck_memorias, old.player_deck_memorias);
    RemoveThoseIn(diff->player_deck_skills, old.player_deck_skills);
    RemoveThoseIn(diff->player_deck_units, old.player_deck_units);
    return diff;
}

bool DeckAllUnitDeckPlayerDeckInfo::IsCenterSkillBadge() const
{
    // One skill in any slot is enough to turn this off, even while others are empty.
    return All(player_deck_skills, &SkillSlot::IsEmpty);
}

bool DeckAllUnitDeckPlayerDeckInfo::IsCenterMemoriaBadge() const
{
    return Any(player_deck_memorias, IsFillable);
}

bool DeckAllUnitDeckPlayerDeckInfo::IsCenterMemoriaBadge(RaidType raidType, int raidId) const
{
    const auto bonusCards =
        Select(MemoriaLimitedBonusUtility::GetPossessionGameEventMemorias(raidType, raidId), &MemoriaDate::Memoria);
    return Any(player_deck_memorias, [&](const Ref<MemoriaSlot>& slot) {
        // Empty slots are settled first. Otherwise the empty id would pass for a card without a
        // bonus, and only bonus cards could light the badge.
        if (slot->memoria_id == MemoriaConstants::EmptyMemoriaId)
            return IsFillable(slot);
        const auto fits = [&](const Ref<MemoriaMemoria>& card) {
            return card->Memoria()->MemoriaSlotType == slot->SlotType();
        };
        // A slot that already holds a bonus card never asks for another. With bonus cards 5 and 9
        // of its type, a slot holding 5 gives false and one holding 2 gives true.
        return !AnyEquals(bonusCards, &MemoriaMemoria::id, slot->memoria_id) && Any(bonusCards, fits);
    });
}

bool DeckAllUnitDeckPlayerDeckInfo::IsSubUnitMemoriaBadge() const
{
    const bool listsEveryone = player_deck_units.size() == EntityRepository::Get<PlayerUnitEntity>()->SubUnits().size();
    // The search for card 0 can see only listed members. Its failure proves that nobody lacks a
    // card only when the list is as long as that of all members.
    if (listsEveryone && !HasUnitEquippedWithSubUnitMemoria(0))
        return false;
    return Any(EntityRepository::Get<SubUnitMemoriaEntity>()->OpenedSubUnitMemorias(),
               [this](const auto& card) { return !HasUnitEquippedWithSubUnitMemoria(card->sub_unit_memoria_id); });
}

bool DeckAllUnitDeckPlayerDeckInfo::operator==(const DeckAllUnitDeckPlayerDeckInfo& other) const
{
    // The cards are compared in both directions, because each pass checks just the members listed
    // on its first side.
    return all_unit_deck_type == other.all_unit_deck_type && EqualsMemoria(Memorias(), other.Memorias()) &&
           ChangedSlots(player_deck_skills, other.player_deck_skills).empty() &&
           HaveSameCardsIn(player_deck_units, other.player_deck_units) &&
           HaveSameCardsIn(other.player_deck_units, player_deck_units);
}

} // namespace Orvel
