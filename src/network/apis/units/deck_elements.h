#pragma once

#include "masterdata/events/raid_type.h"
#include "masterdata/table.h"
#include "network/apis/units/constants.h"

namespace Orvel {

class IPlayerUnit;
enum class MemoriaSlotType : int32_t;
struct BattleSkillLevelInfo;
struct MemoriaMemoria;
struct MemoriaSkillEffectData;

NAMED_ENUM(TeamType, Front, Support, Waiting);

/// A member's place in a deck of any kind.
class IDeckUnit {
public:
    virtual ~IDeckUnit() = default;

    /// From 1. Unless a kind of deck says otherwise, the team and the place within it follow from this.
    virtual int Position() const = 0;
    virtual Orvel::TeamType TeamType() const;
    /// The centre has place 0 of the front team, so that its members count from 1 and the support team's from 0.
    virtual int TeamPosition() const;

    virtual int UnitId() const = 0;
    virtual Ref<IPlayerUnit> PlayerUnit() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual int SubUnitMemoriaId() const = 0;
    virtual void SetSubUnitMemoriaId(int id) = 0;
};

/// A centre skill's place in a deck of any kind.
class IDeckSkill {
public:
    virtual ~IDeckSkill() = default;
    virtual int64_t BattleSkillId() const = 0;
    virtual void SetBattleSkillId(int64_t id) = 0;
    virtual int Position() const = 0;
    virtual void SetPosition(int position) = 0;
    virtual Ref<IDeckSkill> Clone() const = 0;

    bool IsEmpty() const { return BattleSkillId() == SkillConstants::EmptySkillId; }
    bool operator==(const IDeckSkill& other) const;
};

/// A memoria's place in a deck of any kind.
class IDeckMemoria {
public:
    virtual ~IDeckMemoria() = default;
    virtual int MemoriaId() const = 0;
    virtual void SetMemoriaId(int id) = 0;
    virtual MemoriaSlotType SlotType() const = 0;
    virtual void SetSlotType(MemoriaSlotType type) = 0;
    virtual Ref<MemoriaMemoria> Memoria() const = 0;
    /// The card's own badge; in an empty slot, whether the player has a card that would fit.
    virtual bool IsBadge() const = 0;
    virtual int DeckNumber() const = 0;
    virtual Ref<IDeckMemoria> Clone() const = 0;

    bool operator==(const IDeckMemoria& other) const;
};

// These lists share their elements with the deck that they come from.
using DeckUnitList = std::vector<Ref<IDeckUnit>>;
using DeckSkillList = std::vector<Ref<IDeckSkill>>;
using DeckMemoriaList = std::vector<Ref<IDeckMemoria>>;

/// The slots that differ from the one of the same index in `old`, or have none there.
template <class Slot>
std::vector<Ref<Slot>> ChangedSlots(const std::vector<Ref<Slot>>& slots, const std::vector<Ref<Slot>>& old)
{
    std::vector<Ref<Slot>> changed;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (i >= old.size() || *slots[i] != *old[i])
            changed.push_back(slots[i]);
    }
    return changed;
}

/// Empty for an empty slot.
Ref<BattleSkillLevelInfo> GetSkillInfo(const IDeckSkill& skill);
DeckSkillList CloneSkills(const DeckSkillList& skills);
Ref<IDeckSkill> GetByPosition(const DeckSkillList& skills, int position);
Ref<IDeckSkill> GetById(const DeckSkillList& skills, int64_t id);

/// Moves the skills up into the empty slots. The slots keep their positions.
void Align(const DeckSkillList& skills);

/// A skill that is in another slot already changes places with this slot's.
void Set(const DeckSkillList& skills, int position, int64_t id, bool isAlign);
std::vector<int64_t> ToIds(const DeckSkillList& skills);
void SetIds(const DeckSkillList& skills, const std::vector<int64_t>& ids);

/// Slots to show these skills in, with empty ones after them up to `positionCount`. They cannot be cloned.
DeckSkillList ToDeckSkills(const std::vector<Ref<BattleSkillLevelInfo>>& infos, int positionCount);

DeckMemoriaList CloneMemorias(const DeckMemoriaList& memorias);
Ref<IDeckMemoria> GetBySlotType(const DeckMemoriaList& memorias, MemoriaSlotType slotType);
void Set(const DeckMemoriaList& memorias, MemoriaSlotType slotType, int id);
void Remove(const DeckMemoriaList& memorias, MemoriaSlotType slotType);
std::vector<int> ToIds(const DeckMemoriaList& memorias);
void SetIds(const DeckMemoriaList& memorias, const std::vector<int>& ids);
bool EqualsMemoria(const DeckMemoriaList& memorias, const DeckMemoriaList& others);

/// Whether one of the cards has a skill that favours the unit.
bool IsBonusUnit(const DeckMemoriaList& memorias, const Ref<IPlayerUnit>& unit);

/// The effects that the cards of that deck have in an event now. All-unit decks have the number 0.
Rows<MemoriaSkillEffectData> GameEventMemoriaBonusSkillEffects(const DeckMemoriaList& memorias, int deckNumber,
                                                               RaidType raidType, int raidId);

} // namespace Orvel
