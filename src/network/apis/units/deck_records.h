#pragma once

#include "masterdata/events/game_mode.h"
#include "network/apis/units/deck_elements.h"
#include "network/apis/units/unit_records.h"

namespace Orvel {

/// A numbered deck or an all-unit deck.
struct BasePlayerDeck : Shared {
    virtual DeckMemoriaList Memorias() const = 0;
    virtual DeckSkillList Skills() const = 0;
    virtual DeckUnitList Units() const = 0;

    /// Takes the card from whoever has it in this deck.
    virtual void UpdateUnitEquippedSubUnitMemoria(int unitId, int subUnitMemoriaId);
    bool HasUnitEquippedWithSubUnitMemoria(int subUnitMemoriaId) const;
};

/// Change it through its setters, which make it look its member up again.
struct DeckPlayerDeckUnit : IDeckUnit {
    int deck_number = 0;
    int position = 0;
    int sub_unit_memoria_id = 0;
    int unit_id = 0;
    FIELDS(deck_number, position, sub_unit_memoria_id, unit_id)

    int DeckNumber() const { return deck_number; }
    int Position() const override { return position; }
    void SetPosition(int value) { position = value; }
    int UnitId() const override { return unit_id; }
    void SetUnitId(int id);
    int SubUnitMemoriaId() const override { return sub_unit_memoria_id; }
    void SetSubUnitMemoriaId(int id) override;

    /// The member with the parameters that she has in this deck.
    Ref<IPlayerUnit> PlayerUnit() const override;
    bool IsEmpty() const override { return !PlayerUnit(); }
    void NotifyUpdate(const UnitPlayerSubUnit& updatedUnit);

    bool operator==(const DeckPlayerDeckUnit& other) const;

private:
    mutable std::optional<Ref<UnitPlayerSubUnit>> playerUnit;
};

struct DeckPlayerDeckSkill : IDeckSkill {
    int64_t battle_skill_id = 0;
    int deck_number = 0;
    int position = 0;
    FIELDS(battle_skill_id, deck_number, position)

    int64_t BattleSkillId() const override { return battle_skill_id; }
    void SetBattleSkillId(int64_t id) override { battle_skill_id = id; }
    int Position() const override { return position; }
    void SetPosition(int value) override { position = value; }
    Ref<IDeckSkill> Clone() const override;
};

struct DeckPlayerDeckMemoria : IDeckMemoria {
    int deck_number = 0;
    int memoria_id = 0;
    int slot_type = 0;
    FIELDS(deck_number, memoria_id, slot_type)

    int MemoriaId() const override { return memoria_id; }
    void SetMemoriaId(int id) override;
    MemoriaSlotType SlotType() const override { return static_cast<MemoriaSlotType>(slot_type); }
    void SetSlotType(MemoriaSlotType type) override { slot_type = ToInt(type); }
    Ref<MemoriaMemoria> Memoria() const override;
    bool IsBadge() const override;
    int DeckNumber() const override { return deck_number; }
    Ref<IDeckMemoria> Clone() const override;

    /// Makes it look its card and its badge up again.
    void NotifyUpdate();

private:
    mutable Ref<MemoriaMemoria> memoria;
    mutable std::optional<bool> isEmptySlotBadge;
};

struct DeckUpdatedDeckName {
    std::string deck_name;
    int deck_number = 0;
    FIELDS(deck_name, deck_number)
};

/// A numbered deck. Its operations write into the slots that it has, so that whoever holds a slot stays bound to it.
struct DeckPlayerDeck : BasePlayerDeck {
    int deck_number = 0;
    std::string name;
    std::vector<Ref<DeckPlayerDeckMemoria>> player_deck_memorias;
    std::vector<Ref<DeckPlayerDeckSkill>> player_deck_skills;
    std::vector<Ref<DeckPlayerDeckUnit>> player_deck_units;
    FIELDS(deck_number, name, player_deck_memorias, player_deck_skills, player_deck_units)

    DeckMemoriaList Memorias() const override;
    DeckSkillList Skills() const override;
    DeckUnitList Units() const override;

    Ref<DeckPlayerDeck> Clone() const;
    void CopyTo(DeckPlayerDeck& deck) const;
    /// Takes the other's skills, members and cards, and keeps its own number and name.
    void Paste(const DeckPlayerDeck& deck);

    /// No empty slot stands before a skill or before a member.
    bool IsAligned() const;
    /// Moves the members up into the empty slots, each with her card.
    void AlignUnits();
    /// A member who is in another slot already changes places with this slot's.
    void SetSubUnit(int deckPosition, int unitId);

    /// This deck's number and name, and those of its slots that differ from the same slots of `old`.
    Ref<DeckPlayerDeck> ToRequestDiff(const DeckPlayerDeck& old) const;

    void NotifyUpdate(const Ref<DeckUpdatedDeckName>& updatedName);
    void NotifyUpdate(const UnitPlayerSubUnit& updatedUnit);

    /// The deck number does not count.
    bool operator==(const DeckPlayerDeck& other) const;
};

/// The members of one deck, with the parameters that its sub-unit memorias give them.
struct DeckDeckSubUnits {
    int deck_number = 0;
    std::vector<Ref<UnitPlayerSubUnit>> units;
    FIELDS(deck_number, units)
};

/// Which deck a game mode uses.
struct DeckAssignmentDeck {
    int deck_number = 0;
    int game_mode = 0;
    FIELDS(deck_number, game_mode)

    Orvel::GameMode GameMode() const { return static_cast<Orvel::GameMode>(game_mode); }
    Ref<DeckAssignmentDeck> Clone() const { return New<DeckAssignmentDeck>(*this); }
    void CopyTo(DeckAssignmentDeck& other) const { other = *this; }
    bool operator==(const DeckAssignmentDeck&) const = default;
};

using DeckAssignmentList = std::vector<Ref<DeckAssignmentDeck>>;

Ref<DeckAssignmentDeck> GetByGameMode(const DeckAssignmentList& assignments, GameMode gameMode);
/// The first deck for a mode that has none assigned.
int GetDeckNumber(const DeckAssignmentList& assignments, GameMode gameMode);
bool IsPvp(const DeckAssignmentList& assignments, int deckNumber);

} // namespace Orvel
