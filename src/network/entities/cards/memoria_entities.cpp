/*
 * Keeps the player's memoria, their fragments, and the sub unit memoria with their level-up
 * bonuses. News arrives through the Update overloads as full records or as items, and is stored
 * before the deck entity or the broker's listeners hear of it. The list of opened awakening ids is
 * different: it lives in the stored settings and is written back whenever it changes. The free
 * functions at the end reach the entities through the repository and treat a missing entity as
 * nothing held.
 */
#include "network/entities/cards/memoria_entities.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "engine/storage/stored_settings_json.h"
#include "messages/badge_messages.h"
#include "messages/memoria_messages.h"
#include "messages/unit_messages.h"
#include "network/apis/player/item_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/units/deck_entity.h"

namespace Orvel {
namespace {

bool FitsSlot(const MemoriaMemoria& memoria, MemoriaSlotType slotType)
{
    // A card without a master row fits no slot.
    const auto row = memoria.Memoria();
    return row && row->MemoriaSlotType == slotType;
}

/// Puts a record in the place of the first with the same key, or else at the end.
template <class Record>
void ReplaceOrAdd(std::vector<Ref<Record>>& records, const Ref<Record>& record, int Record::* key)
{
    // A replaced record keeps its position, so the order of the list does not change. The old
    // object is not altered, and anyone still holding it keeps the old values.
    const int index = FindIndex(records, [&](const auto& held) { return (*held).*key == (*record).*key; });
    if (index < 0)
        records.push_back(record);
    else
        records[index] = record;
}

} // namespace

MemoriaEntity::MemoriaEntity(const std::vector<Ref<MemoriaMemoria>>& memorias, std::vector<int> favoriteMemoriaIds)
    : favoriteMemoriaIds(std::move(favoriteMemoriaIds))
{
    // Passing false keeps the initial fill from announcing each card as new.
    for (const auto& memoria : memorias)
        AddMemoria(memoria, false);
    LoadMemoriaAwakeningInfoList();
}

Ref<MemoriaMemoria> MemoriaEntity::GetMemoria(int id) const
{
    // The empty id is an ordinary value for "no card", so it gives null without the error that an
    // unknown id logs.
    if (id == MemoriaConstants::EmptyMemoriaId)
        return nullptr;
    const auto memoria = GetMemoriaOrNull(id);
    if (!memoria)
        LogError("Memoria id ({0}) is not held", id);
    return memoria;
}

bool MemoriaEntity::Any(MemoriaSlotType slotType) const
{
    // The qualifier is needed, because inside the class the plain name finds this member and not
    // the free function.
    return Orvel::Any(Memorias(), [&](const auto& memoria) { return FitsSlot(*memoria, slotType); });
}

bool MemoriaEntity::IsBadge() const
{
    return Orvel::Any(Memorias(), &MemoriaMemoria::IsBadge);
}

void MemoriaEntity::AddMemoria(const Ref<MemoriaMemoria>& memoria, bool isNotifyMessage)
{
    // A card that is held already stays as it is, and no message goes out for the rejected one.
    if (!memorias.TryAdd(memoria->id, memoria))
        LogError("Tried to add memoria ({0}, which is already held", memoria->id);
    else if (isNotifyMessage)
        Broker::Publish(AddMemoriaMessage{memoria});
}

void MemoriaEntity::Update(const ItemUpdatedItem& item, bool isNotifyMessage)
{
    // Ids are only meaningful together with their type, so an item of another type must not be
    // taken for a card.
    if (item.ItemType() != ItemType::memoria) {
        LogError("ItemType ({1}) is not {0}", ItemType::memoria, item.ItemType());
        return;
    }
    // An item says nothing of level or awakening, so it has no news of a card that is owned.
    if (!memorias.ContainsKey(item.id))
        AddMemoria(New<MemoriaMemoria>(item.id), isNotifyMessage);
}

void MemoriaEntity::Update(const Ref<MemoriaMemoria>& to, bool isNotifyMessage)
{
    if (to->id == MemoriaConstants::EmptyMemoriaId)
        return;
    const auto owned = GetMemoriaOrNull(to->id);
    if (!owned) {
        AddMemoria(to, isNotifyMessage);
        return;
    }

    // Copies the values into the owned record instead of replacing it, so that everyone who holds
    // the record sees them.
    owned->SetAwakeningCount(to->awakening_count);
    owned->SetLevel(to->level);
    // Both values must be set before this point, as each step from here on tells somebody to look
    // at the card. `isNotifyMessage` silences only the last message; the deck, the unit message
    // and the card's own notification do not depend on it.
    EntityRepository::Get<DeckEntity>()->NotifyUpdate(*owned);
    if (owned->IsEquipped())
        Broker::Publish(UpdateUnitMessage{.IsBlockTap = true});
    owned->NotifyUpdate();
    if (isNotifyMessage)
        Broker::Publish(UpdateMemoriaMessage{owned->id});
}

bool MemoriaEntity::IsFavorite(int id) const
{
    return Contains(favoriteMemoriaIds, id);
}

int MemoriaEntity::GetFavoriteMemoriaIdByMemoriaSlotType(MemoriaSlotType slotType) const
{
    // Walks the held cards and not the favorites, so a favorite that is not held is never
    // returned. If several favorites fit the slot, the first in the map's order wins.
    for (const auto& [id, memoria] : memorias) {
        if (IsFavorite(id) && FitsSlot(*memoria, slotType))
            return id;
    }
    return MemoriaConstants::EmptyMemoriaId;
}

void MemoriaEntity::LoadMemoriaAwakeningInfoList()
{
    const auto stored =
        StoredSettingsJson::GetPrefs<JsonUtilityArray<int>>(StoredSettingsKeys::MemoriaAwakeningInfoList());
    // Repeated ids are dropped, so 3, 5, 3 becomes 3 and 5. RemoveOpenMemoriaAwakeningId relies on
    // this, as it takes out a single entry. With nothing stored the list is empty.
    openedMemoriaAwakeningIds = stored ? Distinct(stored->array) : std::vector<int>();
}

void MemoriaEntity::SaveOpenMemoriaAwakeningId(int id)
{
    // An id that is known already causes no write to the settings.
    if (Contains(openedMemoriaAwakeningIds, id))
        return;
    openedMemoriaAwakeningIds.push_back(id);
    SaveMemoriaAwakeningInfoList();
}

void MemoriaEntity::RemoveOpenMemoriaAwakeningId(int id)
{
    if (RemoveFirst(openedMemoriaAwakeningIds, id))
        SaveMemoriaAwakeningInfoList();
}

void MemoriaEntity::ResetMemoriaAwakeningInfoList()
{
    // The key has to go first: the load that follows then finds nothing and empties the list in
    // memory as well.
    StoredSettings::DeleteKey(StoredSettingsKeys::MemoriaAwakeningInfoList());
    LoadMemoriaAwakeningInfoList();
}

void MemoriaEntity::SaveMemoriaAwakeningInfoList() const
{
    StoredSettingsJson::SetPrefs(StoredSettingsKeys::MemoriaAwakeningInfoList(),
                                 JsonUtilityArray<int>{openedMemoriaAwakeningIds});
}

MemoriaFragmentEntity::MemoriaFragmentEntity(const std::vector<Ref<MemoriaMemoriaFragment>>& fragments)
{
    for (const auto& fragment : fragments)
        Add(fragment);
}

Ref<MemoriaMemoriaFragment> MemoriaFragmentEntity::Get(int id) const
{
    const auto fragment = GetOrNull(id);
    if (!fragment)
        LogError("Memoria fragment ({0}) is not held", id);
    return fragment;
}

bool MemoriaFragmentEntity::IsBadge() const
{
    return Any(MemoriaFragments(), &MemoriaMemoriaFragment::IsBadge);
}

void MemoriaFragmentEntity::Update(const ItemUpdatedItem& item)
{
    if (item.ItemType() != ItemType::memoria_fragment) {
        LogError("ItemType ({1}) is not {0}", ItemType::memoria_fragment, item.ItemType());
        return;
    }

    // An unknown id creates an empty entry here, and the reference lets the block below fill it in
    // the map itself.
    auto& fragment = memoriaFragments[item.id];
    if (!fragment) {
        fragment = New<MemoriaMemoriaFragment>();
        fragment->id = item.id;
    }
    // The item carries the new total and not a difference: with 3 held and an after_quantity of 5,
    // the stock becomes 5.
    fragment->quantity = static_cast<int>(item.after_quantity);
    PublishMessage();
}

void MemoriaFragmentEntity::PublishMessage() const
{
    Broker::Publish(UpdateMemoriaFragmentMessage{});
}

SubUnitMemoriaEntity::SubUnitMemoriaEntity(std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> subUnitMemorias,
                                           std::vector<Ref<SubUnitMemoriaLevelUpBonus>> bonuses)
    : subUnitMemorias(std::move(subUnitMemorias)), bonuses(std::move(bonuses))
{
}

std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> SubUnitMemoriaEntity::OpenedSubUnitMemorias() const
{
    // The list can also contain records that Update made only to count fragments, so it has to be
    // filtered.
    return Where(subUnitMemorias, &SubUnitMemoriaSubUnitMemoria::IsOpen);
}

Ref<SubUnitMemoriaSubUnitMemoria> SubUnitMemoriaEntity::GetOrNull(int id) const
{
    return FindEquals(subUnitMemorias, &SubUnitMemoriaSubUnitMemoria::sub_unit_memoria_id, id);
}

bool SubUnitMemoriaEntity::HasActivatedExclusiveSkillEffect(int subUnitMemoriaId,
                                                            const Ref<UnitPlayerSubUnit>& equippedUnit) const
{
    const auto record = GetOrNull(subUnitMemoriaId);
    // The qualifier selects the free function; the plain name would find this member. Without a
    // record the effect is not active.
    return record && Orvel::HasActivatedExclusiveSkillEffect(*record, equippedUnit);
}

bool SubUnitMemoriaEntity::IsBadge() const
{
    return Any(subUnitMemorias, &SubUnitMemoriaSubUnitMemoria::CanAwakening);
}

float SubUnitMemoriaEntity::GetBonusValue(SubUnitMemoriaLevelUpBonusEffectType type) const
{
    const auto bonus = FindEquals(bonuses, &SubUnitMemoriaLevelUpBonus::BonusType, type);
    // A bonus that has not been received adds nothing.
    return bonus ? bonus->BonusValue() : 0;
}

void SubUnitMemoriaEntity::Update(const std::vector<Ref<SubUnitMemoriaSubUnitMemoria>>& records)
{
    // Each record sends its own messages, so an empty list sends none.
    for (const auto& record : records)
        Update(record);
}

void SubUnitMemoriaEntity::Update(const Ref<SubUnitMemoriaSubUnitMemoria>& record)
{
    if (record->sub_unit_memoria_id == MemoriaConstants::EmptyMemoriaId)
        return;
    // The record is replaced whole, unlike in MemoriaEntity, where values are copied over. It is
    // stored before the notifications, so a lookup by id from a listener finds the new one.
    ReplaceOrAdd(subUnitMemorias, record, &SubUnitMemoriaSubUnitMemoria::sub_unit_memoria_id);
    EntityRepository::Get<DeckEntity>()->NotifyUpdate(*record);
    PublishMessage(record->sub_unit_memoria_id);
}

void SubUnitMemoriaEntity::Update(const Ref<SubUnitMemoriaLevelUpBonus>& bonus)
{
    // Null and type 0 both mean that there is no bonus to store. Nothing is announced here.
    if (bonus && bonus->level_up_bonus_type != 0)
        ReplaceOrAdd(bonuses, bonus, &SubUnitMemoriaLevelUpBonus::level_up_bonus_type);
}

void SubUnitMemoriaEntity::Update(const ItemUpdatedItem& item)
{
    // An item knows only the fragment count. The held record is therefore changed in place, which
    // keeps its other values, and a new one is made only for an unknown id.
    auto record = GetOrNull(item.id);
    if (!record) {
        record = New<SubUnitMemoriaSubUnitMemoria>();
        record->sub_unit_memoria_id = item.id;
    }
    record->fragment_quantity = static_cast<int>(item.after_quantity);
    // For a held record this puts the same object back in its place; the call matters for the deck
    // notification and the messages. A new record is added by it.
    Update(record);
}

void SubUnitMemoriaEntity::PublishMessage(int subUnitMemoriaId) const
{
    Broker::Publish(UpdateSubUnitMemoriaMessage{subUnitMemoriaId});
    // The badge may depend on fragments as well as on the record, so it is refreshed with every
    // update.
    Broker::Publish(UpdateMemoriaBadge{});
}

Ref<MemoriaMemoria> PossessionMemoria(const MemoriaData& memoria)
{
    // Gives null without logging, both before the entity exists and for a card that is not held,
    // so it can be used to ask.
    const auto entity = EntityRepository::GetOrNull<MemoriaEntity>();
    return entity ? entity->GetMemoriaOrNull(memoria.Id) : nullptr;
}

bool IsOpenable(const MemoriaData& memoria)
{
    // A card that is owned cannot be opened again, however many fragments are left.
    if (IsOpen(memoria))
        return false;
    const auto fragment = memoria.FragmentData();
    // Exactly the required number is enough: if 50 are needed, 50 held will do and 49 will not. A
    // card without fragment data cannot be opened this way.
    return fragment && HeldQuantity(*fragment) >= memoria.RequiredFragment();
}

int HeldQuantity(const MemoriaFragmentData& fragment)
{
    const auto entity = EntityRepository::GetOrNull<MemoriaFragmentEntity>();
    const auto held = entity ? entity->GetOrNull(fragment.Id) : nullptr;
    // A missing entity and a fragment never received both count as 0, so callers can compare the
    // result directly.
    return held ? held->quantity : 0;
}

} // namespace Orvel
