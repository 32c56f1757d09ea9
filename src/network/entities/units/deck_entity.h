#pragma once

#include "base/containers/ordered_map.h"
#include "engine/scene/lifetime.h"
#include "network/apis/units/all_unit_deck_records.h"
#include "network/entity_repository.h"

namespace Orvel {

class Deck;
struct DeckListResponse;
struct SubUnitMemoriaSubUnitMemoria;

/// The player's decks: the records as the server has them, and a model of each numbered one.
class DeckEntity : public Entity<DeckEntity> {
public:
    /// Needs the player, units, avatars and equipment to be cached already.
    DeckEntity(const std::vector<Ref<DeckPlayerDeck>>& records,
               const std::vector<Ref<DeckAllUnitDeckPlayerDeckInfo>>& allUnitDecks);

    std::vector<Ref<Deck>> Decks() const { return decks.Values(); }
    Ref<Deck> GetDeckOrNull(int deckNumber) const { return decks.GetOrDefault(deckNumber); }
    Ref<Deck> GetDeck(int deckNumber) const;
    Ref<Deck> GetDeckOrNull(GameMode gameMode) const;
    Ref<Deck> GetDeck(GameMode gameMode) const;
    Ref<Deck> ProduceDeck() const { return GetDeck(GameMode::stage); }
    /// Every named type has one, even if the server has sent none.
    Ref<DeckAllUnitDeckPlayerDeckInfo> GetAllUnitDeck(AllUnitDeckType type) const;

    // Of the produce deck's main unit.
    int CenterCharacterId() const;
    int CenterUnitId() const;
    int CenterAvatarId() const;
    UnitType CenterUnitType() const;

    /// A member with the parameters that she has in that deck. She `isDefaultUnit` when she has no card there.
    Ref<UnitPlayerSubUnit> GetDeckSubUnitOrNull(int deckNumber, int unitId, bool isDefaultUnit) const;
    bool IsMemoriaEquipped(int memoriaId) const;

    static int GetMaxDeckPosition(int rank);
    /// The player's rank now allows more positions than the models were built with.
    bool IsMaxPositionUpdated() const;

    /// Without `isUpdateDeck`, the record reaches its model only at the next rebuild.
    void Update(const Ref<DeckPlayerDeck>& deck, bool isUpdateDeck);
    void Update(const std::vector<Ref<DeckPlayerDeck>>& records);
    void Update(const Ref<DeckAllUnitDeckPlayerDeckInfo>& deck);
    void Update(const std::vector<Ref<DeckAllUnitDeckPlayerDeckInfo>>& records);
    /// Answers what has changed in the members of the produce deck.
    UnitUpdateDifferences Update(const std::vector<Ref<DeckDeckSubUnits>>& deckSubUnits);
    void Update(const DeckListResponse& response);
    void UpdateEquipments();

    /// Rebuilds every model from its record.
    void NotifyUpdate();
    void NotifyUpdate(const UnitPlayerMainUnit& updatedUnit);
    void NotifyUpdate(const UnitPlayerSubUnit& updatedUnit);
    void NotifyUpdate(const MemoriaMemoria& updatedMemoria);
    void NotifyUpdate(const SubUnitMemoriaSubUnitMemoria& updatedMemoria);

    /// Calls back at once when the decks are known to be current.
    void RequestDeckList(Owner owner, std::function<void()> callback, bool isForceRequest = false) const;

private:
    Ref<UnitPlayerMainUnit> CenterUnit() const;
    bool IsEquippedToAllUnitDeck(int memoriaId) const;
    Ref<UnitPlayerSubUnit> GetDeckDiffSubUnitOrNull(int deckNumber, int unitId) const;
    void UpdateDeckDiffSubUnits(const DeckDeckSubUnits& deck);

    OrderedMap<int, Ref<Deck>> decks;
    OrderedMap<int, Ref<DeckPlayerDeck>> playerDecks;
    /// By deck, the members whom a sub-unit memoria there makes differ from their defaults.
    OrderedMap<int, std::vector<Ref<UnitPlayerSubUnit>>> deckDiffSubUnits;
    OrderedMap<AllUnitDeckType, Ref<DeckAllUnitDeckPlayerDeckInfo>> playerAllUnitDecks;
    int maxPosition = 0;
    bool isRequiredDeckListRequest = true;
};

} // namespace Orvel
