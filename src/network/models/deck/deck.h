#pragma once

#include "engine/scene/lifetime.h"
#include "network/apis/units/all_unit_deck_records.h"
#include "network/models/deck/team.h"

namespace Orvel {

class IDeckEditResponse;

using DeckEditCallback = std::function<void(const Ref<IDeckEditResponse>&)>;

/// A deck as the screens show it. It has its own copy of its record.
class BaseDeck : public Shared {
public:
    const Ref<TeamUnit>& MainUnit() const { return mainUnit; }
    const std::vector<Ref<TeamUnit>>& SubUnits() const { return subUnits; }

    virtual std::string DeckName() const = 0;
    virtual int DeckNumber() const = 0;
    virtual Ref<Orvel::BasePlayerDeck> BasePlayerDeck() const = 0;
    /// A copy of the record, to edit and hand to `RequestUpdate`.
    virtual Ref<Orvel::BasePlayerDeck> Clone() const = 0;

    /// Sends how `requestDeck` now differs from this deck. The cache takes it on once the server has, even if `owner`
    /// is gone by then. With nothing to send, it calls back at once with a response that is not `IsUpdated`. If the
    /// request is given up after an error, `onGivenUp` runs instead of `onResponse`.
    virtual void RequestUpdate(const Ref<Orvel::BasePlayerDeck>& requestDeck, Owner owner, DeckEditCallback onResponse,
                               bool isShowParameterBox = false, bool isMainUnit = true, int unitId = 0,
                               std::function<void()> onGivenUp = {}) const = 0;

    /// Whether the player has a card that would earn more in that event than what one of the slots holds.
    bool HasRecommendMemorias(RaidType raidType, int raidId) const;

protected:
    Ref<TeamUnit> mainUnit;
    std::vector<Ref<TeamUnit>> subUnits;
};

/// A numbered deck: its front, its support, and the other members on the bench.
class Deck final : public BaseDeck {
public:
    /// Aligns the skills and members of the record that it is given, before it copies it.
    explicit Deck(const Ref<DeckPlayerDeck>& deck);

    const Ref<DeckPlayerDeck>& PlayerDeck() const { return playerDeck; }
    std::string DeckName() const override { return playerDeck->name; }
    int DeckNumber() const override { return playerDeck->deck_number; }
    Ref<Orvel::BasePlayerDeck> BasePlayerDeck() const override { return playerDeck; }
    Ref<Orvel::BasePlayerDeck> Clone() const override { return playerDeck->Clone(); }
    bool PlayerDeckEquals(const DeckPlayerDeck& other) const { return *playerDeck == other; }

    /// Front, support and waiting.
    const std::vector<Ref<Team>>& Teams() const { return teams; }
    Ref<Team> GetTeam(TeamType teamType) const;
    /// An entry for each position, empty where that is.
    const std::vector<Ref<TeamUnit>>& SubUnitSlots() const { return subUnitSlots; }
    /// The last unit of the last team that has any position.
    int GetLastUnitId() const;
    int64_t TotalBattlePoint() const;

    bool IsMemoriaBadge() const;
    bool IsBadge() const;
    bool IsPvpDeck() const { return IsPvpDeck(GameMode::pvp_attack) || IsPvpDeck(GameMode::pvp_defense); }
    bool IsPvpDeck(GameMode pvpMode) const;

    void SetPlayerDeck(const DeckPlayerDeck& deck);
    /// Shows that record in the teams, while `PlayerDeck` stays as it is.
    void EditDeck(const DeckPlayerDeck& modifiedDeck) { Setup(modifiedDeck); }
    /// A quicker `EditDeck` for when only members have moved.
    void EditSubUnit(const DeckPlayerDeck& deck);
    void UpdateEquipments();

    void NotifyUpdate(const UnitPlayerMainUnit& updatedUnit);
    void NotifyUpdate(const UnitPlayerSubUnit& updatedUnit);
    void NotifyUpdate(const MemoriaMemoria& updatedMemoria);

    void RequestUpdate(const Ref<Orvel::BasePlayerDeck>& requestDeck, Owner owner, DeckEditCallback onResponse,
                       bool isShowParameterBox = false, bool isMainUnit = true, int unitId = 0,
                       std::function<void()> onGivenUp = {}) const override;

private:
    void Setup(const DeckPlayerDeck& deck);
    void SetupSubUnit(const DeckPlayerDeck& deck);

    std::vector<Ref<Team>> teams;
    Ref<DeckPlayerDeck> playerDeck;
    std::vector<Ref<TeamUnit>> subUnitSlots;
};

/// A deck that fields every member the player has.
class AllUnitDeck final : public BaseDeck {
public:
    explicit AllUnitDeck(const Ref<DeckAllUnitDeckPlayerDeckInfo>& deck);

    const Ref<DeckAllUnitDeckPlayerDeckInfo>& PlayerDeck() const { return playerDeck; }
    std::string DeckName() const override { return ToName(playerDeck->AllUnitDeckType()); }
    int DeckNumber() const override { return DeckConstants::EmptyDeckNumber; }
    Ref<Orvel::BasePlayerDeck> BasePlayerDeck() const override { return playerDeck; }
    Ref<Orvel::BasePlayerDeck> Clone() const override { return playerDeck->Clone(); }
    bool PlayerDeckEquals(const DeckAllUnitDeckPlayerDeckInfo& other) const { return *playerDeck == other; }

    void SetSubUnitMemoria(int unitId, int subUnitMemoriaId);
    void AllRemoveSubUnitMemoria();

    /// It never shows a parameter box.
    void RequestUpdate(const Ref<Orvel::BasePlayerDeck>& requestDeck, Owner owner, DeckEditCallback onResponse,
                       bool isShowParameterBox = false, bool isMainUnit = true, int unitId = 0,
                       std::function<void()> onGivenUp = {}) const override;

private:
    void BindSubUnits();

    Ref<DeckAllUnitDeckPlayerDeckInfo> playerDeck;
};

} // namespace Orvel
