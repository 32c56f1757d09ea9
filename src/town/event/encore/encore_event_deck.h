#pragma once

#include "common/thumbnails/party_select_batch_thumbnail_model.h"
#include "network/apis/units/deck_elements.h"
#include "network/models/encore_event_model.h"

namespace Orvel {

class EncoreEventDeckUnit;

/// One unit of the run, as the member list, the slots and the deck share it.
class EncoreEventMemberSelectCellModel final : public IPlayerPartySelectBatchThumbnail {
public:
    explicit EncoreEventMemberSelectCellModel(Ref<GameEventEncoreEventUnit> unit);

    const Ref<GameEventEncoreEventUnit>& Unit() const { return unit; }
    Orvel::UnitType UnitType() const { return unit->UnitType(); }
    bool IsDead() const { return unit->IsDead(); }
    /// The slot that holds it, or none.
    void SetDeckUnit(const Ref<EncoreEventDeckUnit>& slot);

    Ref<IPlayerUnit> PlayerUnit() const override { return nullptr; }
    bool IsMainUnit() const override { return unit->is_main_unit; }
    bool IsSelected() const override { return isSelected; }
    void SetSelected(bool value) override { isSelected = value; }
    bool IsLocked() const override { return false; }
    int FromRank() const override { return 1; }
    int UnitId() const override { return unit->unit_id; }
    Ref<SubUnitMemoriaSubUnitMemoria> SubUnitMemoria() const override { return nullptr; }
    Ref<IUnitPlayerSubUnit> DeckSubPlayerUnit() const override { return nullptr; }
    Ref<AvatarThumbnailCellAvatar> Avatar() const override { return avatar; }
    bool IsInteractable() const override { return true; }
    Ref<IDeckUnit> DeckUnit() const override;
    bool IsBonus() const override { return false; }

private:
    Ref<GameEventEncoreEventUnit> unit;
    Ref<AvatarThumbnailCellAvatar> avatar;
    /// Weak, since the slot holds this model.
    WeakRef<EncoreEventDeckUnit> deckUnit;
    bool isSelected = false;
};

/// One of the deck's twelve slots: 1 to 6 are the front row, 7 to 12 the support row.
class EncoreEventDeckUnit final : public Shared, public IEncoreEventDeckUnit, public IDeckUnit {
public:
    static constexpr int FrontMemberSize = 6;
    static constexpr int EmptyUuid = 0;

    EncoreEventDeckUnit() = default;
    explicit EncoreEventDeckUnit(int position) : position(position) {}
    /// A slot as a battle of the run left it, without the member's model.
    EncoreEventDeckUnit(int position, int uuid) : position(position), uuid(uuid) {}

    int Uuid() const override { return uuid; }
    Orvel::TeamType TeamType() const override;
    int Position() const override { return position; }
    void SetPosition(int value) { position = value; }
    /// Front slots 1 to 6 give 1 to 6, support slots 7 to 12 give 0 to 5.
    int TeamPosition() const override;
    int UnitId() const override;
    Ref<IPlayerUnit> PlayerUnit() const override { return nullptr; }
    bool IsEmpty() const override { return uuid == EmptyUuid; }
    int SubUnitMemoriaId() const override { return 0; }
    /// Slots carry no memoria of their own: this only logs.
    void SetSubUnitMemoriaId(int id) override;

    const Ref<EncoreEventMemberSelectCellModel>& Model() const { return model; }
    /// With `isResetDeck`, the member that leaves forgets the slot. A swap passes false for both slots.
    void SetModel(const Ref<EncoreEventMemberSelectCellModel>& member, bool isResetDeck);

    bool IsSelected = false;

private:
    int position = 0;
    int uuid = EmptyUuid;
    FIELDS(position, uuid)

    mutable int teamPosition = 0;
    Ref<EncoreEventMemberSelectCellModel> model;
};

using EncoreEventMemberModels = std::vector<Ref<EncoreEventMemberSelectCellModel>>;

/// The twelve slots of an encore battle, and the copy of them in the stored settings.
class EncoreEventDeck {
public:
    static constexpr int PositionMax = 12;

    EncoreEventDeck() = default;
    EncoreEventDeck(int encoreEventId, EncoreEventMemberModels models);

    int EncoreEventId() const { return encoreEventId; }
    const std::vector<Ref<EncoreEventDeckUnit>>& DeckUnits() const { return deckUnits; }
    const EncoreEventMemberModels& AllModels() const { return allModels; }

    /// The slots that hold a member, in order.
    std::vector<Ref<EncoreEventDeckUnit>> JoinDeckUnits() const;
    int TotalDeckPower() const;
    /// Every member of a slot is one of `models`.
    bool Validate(const EncoreEventMemberModels& models) const;
    /// Binds the stored slots to the run's members; a member that is out of the run leaves an empty slot.
    void Setup(const EncoreEventMemberModels& models);
    /// The first twelve, in order.
    void SetupForAuto(const EncoreEventMemberModels& sortedModels);
    /// A living member stands after an empty slot or a member who is out.
    bool NeedsLeftAdjust() const;
    /// Moves the living members up, in their order.
    void LeftAdjust();
    Ref<EncoreEventDeckUnit> GetDeckUnitByUuidOrDefault(int uuid) const;
    bool IsAllEmpty() const;
    bool HasTwelveSlots() const { return deckUnits.size() == PositionMax; }

private:
    int encoreEventId = 0;
    std::vector<Ref<EncoreEventDeckUnit>> deckUnits;
    FIELDS(encoreEventId, deckUnits)

    EncoreEventMemberModels allModels;
};

/// The deck that the member select edits, loaded from the stored settings and saved back there.
class EncoreEventEditableDeck {
public:
    EncoreEventEditableDeck(int encoreEventId, const EncoreEventMemberModels& models);

    const Ref<EncoreEventDeck>& Deck() const { return deck; }
    /// A stored deck of another event, naming a unit that is not in the run, or damaged, gives an empty deck.
    void Load(int encoreEventId, const EncoreEventMemberModels& models);
    void Save() const;
    /// A fresh empty deck over the same members, who all forget their slots. Not saved.
    void Clear();

private:
    void CreateDeck(int id, const EncoreEventMemberModels& models);

    int encoreEventId;
    Ref<EncoreEventDeck> deck;
};

} // namespace Orvel
