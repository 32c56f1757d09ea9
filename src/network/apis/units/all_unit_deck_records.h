#pragma once

#include "network/apis/units/deck_records.h"

namespace Orvel {

struct DeckAllUnitDeckPlayerDeckMemoria : IDeckMemoria {
    int memoria_id = 0;
    int slot_type = 0;
    FIELDS(memoria_id, slot_type)

    int MemoriaId() const override { return memoria_id; }
    void SetMemoriaId(int id) override;
    MemoriaSlotType SlotType() const override { return static_cast<MemoriaSlotType>(slot_type); }
    void SetSlotType(MemoriaSlotType type) override { slot_type = ToInt(type); }
    Ref<MemoriaMemoria> Memoria() const override;
    bool IsBadge() const override;
    int DeckNumber() const override { return DeckConstants::EmptyDeckNumber; }
    Ref<IDeckMemoria> Clone() const override;

private:
    mutable Ref<MemoriaMemoria> memoria;
};

struct DeckAllUnitDeckPlayerDeckSkill : IDeckSkill {
    int64_t battle_skill_id = 0;
    int position = 0;
    FIELDS(battle_skill_id, position)

    int64_t BattleSkillId() const override { return battle_skill_id; }
    void SetBattleSkillId(int64_t id) override { battle_skill_id = id; }
    int Position() const override { return position; }
    void SetPosition(int value) override { position = value; }
    Ref<IDeckSkill> Clone() const override;
};

struct DeckAllUnitDeckPlayerDeckUnit : IDeckUnit {
    int sub_unit_memoria_id = 0;
    int unit_id = 0;
    FIELDS(sub_unit_memoria_id, unit_id)

    DeckAllUnitDeckPlayerDeckUnit() = default;
    explicit DeckAllUnitDeckPlayerDeckUnit(int unitId) : unit_id(unitId) {}

    int Position() const override { return 0; }
    Orvel::TeamType TeamType() const override { return TeamType::Waiting; }
    int UnitId() const override { return unit_id; }
    void SetUnitId(int id) { unit_id = id; }
    /// The member as she was, without any card, when this was first asked.
    Ref<IPlayerUnit> PlayerUnit() const override;
    bool IsEmpty() const override { return false; }
    int SubUnitMemoriaId() const override { return sub_unit_memoria_id; }
    void SetSubUnitMemoriaId(int id) override { sub_unit_memoria_id = id; }

    bool operator==(const DeckAllUnitDeckPlayerDeckUnit& other) const;

private:
    mutable Ref<UnitPlayerSubUnit> playerUnit;
};

/// A deck in which every member takes part. It lists only the members who have been given a card in it.
struct DeckAllUnitDeckPlayerDeckInfo : BasePlayerDeck {
    int all_unit_deck_type = 0;
    std::vector<Ref<DeckAllUnitDeckPlayerDeckMemoria>> player_deck_memorias;
    std::vector<Ref<DeckAllUnitDeckPlayerDeckSkill>> player_deck_skills;
    std::vector<Ref<DeckAllUnitDeckPlayerDeckUnit>> player_deck_units;
    FIELDS(all_unit_deck_type, player_deck_memorias, player_deck_skills, player_deck_units)

    DeckAllUnitDeckPlayerDeckInfo() = default;
    /// With every memoria and skill slot, all of them empty.
    explicit DeckAllUnitDeckPlayerDeckInfo(Orvel::AllUnitDeckType type);

    /// Adds the empty slots, which the server leaves out.
    void OnAfterDeserialize();

    Orvel::AllUnitDeckType AllUnitDeckType() const { return static_cast<Orvel::AllUnitDeckType>(all_unit_deck_type); }
    DeckMemoriaList Memorias() const override;
    DeckSkillList Skills() const override;
    DeckUnitList Units() const override;
    void UpdateUnitEquippedSubUnitMemoria(int unitId, int subUnitMemoriaId) override;

    Ref<DeckAllUnitDeckPlayerDeckInfo> Clone() const;
    /// Only the slots and members that `old` has no equal of.
    Ref<DeckAllUnitDeckPlayerDeckInfo> ToRequestDiff(const DeckAllUnitDeckPlayerDeckInfo& old) const;

    bool IsBadge() const { return IsCenterSkillBadge() || IsCenterMemoriaBadge() || IsSubUnitMemoriaBadge(); }
    /// No skill is set at all.
    bool IsCenterSkillBadge() const;
    /// An empty slot could be filled.
    bool IsCenterMemoriaBadge() const;
    /// That, or a card could give way to one with a bonus in the event.
    bool IsCenterMemoriaBadge(RaidType raidType, int raidId) const;
    /// A member has no card, while one is to spare.
    bool IsSubUnitMemoriaBadge() const;

    /// A member who is listed with no card equals one who is not listed.
    bool operator==(const DeckAllUnitDeckPlayerDeckInfo& other) const;
};

} // namespace Orvel
