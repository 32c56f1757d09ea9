#pragma once

#include "masterdata/cards/sub_unit_memoria.h"

namespace Orvel {

class IUnitPlayerSubUnit;
struct UnitPlayerSubUnit;

/// A sub-unit memoria that the player has, or is collecting fragments of.
struct SubUnitMemoriaSubUnitMemoria : Shared {
    int awakening_count = 0;
    int fragment_quantity = 0;
    /// 0 until it is unlocked.
    int level = 0;
    std::string open_at;
    int sub_unit_memoria_id = 0;
    FIELDS(awakening_count, fragment_quantity, level, open_at, sub_unit_memoria_id)

    DateTimeOffset OpenAt;

    void OnAfterDeserialize();

    bool IsOpen() const { return level > 0; }
    Row<SubUnitMemoriaData> SubUnitMemoria() const { return subUnitMemoria.Lookup(sub_unit_memoria_id); }
    /// At the present awakening.
    int MaxLevel() const { return SubUnitMemoria()->GetMaxLevel(awakening_count); }
    bool IsMaxAwakening() const { return awakening_count >= SubUnitMemoria()->MaxAwakeningCount(); }

    /// Whether the player has the fragments and the money for the next awakening.
    bool CanAwakening() const;
    /// Whether the fragments held cover every awakening that is left.
    bool HasMaxAwakeningFragmentQuantity() const;

    /// Whether an open skill is exclusive to that member, and works for her.
    bool HasActivatedExclusiveSkillEffect(const Ref<IUnitPlayerSubUnit>& subUnit) const;

    void ToUpdateEntity();

private:
    CachedRow<SubUnitMemoriaData> subUnitMemoria;
};

/// What the levels of all the player's sub-unit memoria add up to, of one type of bonus.
struct SubUnitMemoriaLevelUpBonus : Shared {
    /// A fraction.
    float bonus_rate = 0;
    /// 0 in an answer that changes no bonus.
    int level_up_bonus_type = 0;
    FIELDS(bonus_rate, level_up_bonus_type)

    SubUnitMemoriaLevelUpBonusEffectType BonusType() const
    {
        return static_cast<SubUnitMemoriaLevelUpBonusEffectType>(level_up_bonus_type);
    }
    /// In percent.
    float BonusValue() const { return bonus_rate * 100; }

    void ToUpdateEntity();
};

void ToUpdateEntity(const std::vector<Ref<SubUnitMemoriaSubUnitMemoria>>& subUnitMemorias);

/// False for the record of an empty slot, and for no unit.
bool HasActivatedExclusiveSkillEffect(const SubUnitMemoriaSubUnitMemoria& subUnitMemoria,
                                      const Ref<UnitPlayerSubUnit>& equippedUnit);

} // namespace Orvel
