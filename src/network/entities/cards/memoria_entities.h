#pragma once

#include "base/containers/ordered_map.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/entity_repository.h"

namespace Orvel {

struct ItemUpdatedItem;

/// The cards that the player owns, and which of them are favourites.
class MemoriaEntity : public Entity<MemoriaEntity> {
public:
    MemoriaEntity(const std::vector<Ref<MemoriaMemoria>>& memorias, std::vector<int> favoriteMemoriaIds);

    /// In the order in which they were added.
    std::vector<Ref<MemoriaMemoria>> Memorias() const { return memorias.Values(); }
    Ref<MemoriaMemoria> GetMemoriaOrNull(int id) const { return memorias.GetOrDefault(id); }
    /// Logs an error for a card that is not owned, unless the id is that of an empty slot.
    Ref<MemoriaMemoria> GetMemoria(int id) const;
    bool Any(MemoriaSlotType slotType) const;
    bool IsBadge() const;

    void AddMemoria(const Ref<MemoriaMemoria>& memoria, bool isNotifyMessage);
    /// Adds the card at level 1, unless it is owned already.
    void Update(const ItemUpdatedItem& item, bool isNotifyMessage);
    /// Adds the card, or gives the held record its level and awakening.
    void Update(const Ref<MemoriaMemoria>& to, bool isNotifyMessage);

    const std::vector<int>& FavoriteMemoriaIds() const { return favoriteMemoriaIds; }
    void UpdateFavoriteMemoriaIds(std::vector<int> ids) { favoriteMemoriaIds = std::move(ids); }
    bool IsFavorite(int id) const;
    /// 0 when no favourite fits that slot.
    int GetFavoriteMemoriaIdByMemoriaSlotType(MemoriaSlotType slotType) const;

    /// The cards whose next awakening the player has looked at, which silences their badge. The device remembers them.
    const std::vector<int>& OpenedMemoriaAwakeningIds() const { return openedMemoriaAwakeningIds; }
    void LoadMemoriaAwakeningInfoList();
    void SaveOpenMemoriaAwakeningId(int id);
    void RemoveOpenMemoriaAwakeningId(int id);
    void ResetMemoriaAwakeningInfoList();

private:
    void SaveMemoriaAwakeningInfoList() const;

    OrderedMap<int, Ref<MemoriaMemoria>> memorias;
    std::vector<int> openedMemoriaAwakeningIds;
    std::vector<int> favoriteMemoriaIds;
};

/// The player's stock of each card's fragments.
class MemoriaFragmentEntity : public Entity<MemoriaFragmentEntity> {
public:
    explicit MemoriaFragmentEntity(const std::vector<Ref<MemoriaMemoriaFragment>>& fragments);

    std::vector<Ref<MemoriaMemoriaFragment>> MemoriaFragments() const { return memoriaFragments.Values(); }
    Ref<MemoriaMemoriaFragment> GetOrNull(int id) const { return memoriaFragments.GetOrDefault(id); }
    /// Logs an error, and is empty, when there is none.
    Ref<MemoriaMemoriaFragment> Get(int id) const;
    bool IsBadge() const;

    /// Replaces any record of the same id.
    void Add(const Ref<MemoriaMemoriaFragment>& fragment) { memoriaFragments[fragment->id] = fragment; }
    void Update(const ItemUpdatedItem& item);
    void PublishMessage() const;

private:
    OrderedMap<int, Ref<MemoriaMemoriaFragment>> memoriaFragments;
};

/// The player's sub-unit memoria, and the bonuses that their levels grant.
class SubUnitMemoriaEntity : public Entity<SubUnitMemoriaEntity> {
public:
    SubUnitMemoriaEntity(std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> subUnitMemorias,
                         std::vector<Ref<SubUnitMemoriaLevelUpBonus>> bonuses);

    /// Those too of which the player has only fragments.
    const std::vector<Ref<SubUnitMemoriaSubUnitMemoria>>& SubUnitMemorias() const { return subUnitMemorias; }
    std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> OpenedSubUnitMemorias() const;
    Ref<SubUnitMemoriaSubUnitMemoria> GetOrNull(int id) const;
    bool HasActivatedExclusiveSkillEffect(int subUnitMemoriaId, const Ref<UnitPlayerSubUnit>& equippedUnit) const;
    bool IsBadge() const;

    const std::vector<Ref<SubUnitMemoriaLevelUpBonus>>& Bonuses() const { return bonuses; }
    /// In percent.
    float GetBonusValue(SubUnitMemoriaLevelUpBonusEffectType type) const;

    /// A record takes the place of the held one of its id. One that the answer left out is passed over.
    void Update(const std::vector<Ref<SubUnitMemoriaSubUnitMemoria>>& records);
    void Update(const Ref<SubUnitMemoriaSubUnitMemoria>& record);
    void Update(const Ref<SubUnitMemoriaLevelUpBonus>& bonus);
    /// Takes the new stock of a card's fragments.
    void Update(const ItemUpdatedItem& item);
    void PublishMessage(int subUnitMemoriaId) const;

private:
    std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> subUnitMemorias;
    std::vector<Ref<SubUnitMemoriaLevelUpBonus>> bonuses;
};

/// The player's own copy of the card, if any, as the entity has it now.
Ref<MemoriaMemoria> PossessionMemoria(const MemoriaData& memoria);
/// The player holds the card.
inline bool IsOpen(const MemoriaData& memoria)
{
    return PossessionMemoria(memoria) != nullptr;
}
/// The player lacks the card and holds the fragments to make it.
bool IsOpenable(const MemoriaData& memoria);
/// How many of the card's fragments the player holds.
int HeldQuantity(const MemoriaFragmentData& fragment);

} // namespace Orvel
