#pragma once

#include "masterdata/units/battle_state.h"

namespace Orvel {

struct MemoriaData;
struct MemoriaSkillData;

namespace Battle {

/// Anything that acts on a unit for a while, as her status dialog lists it.
class AvatarStatusBase {
public:
    virtual ~AvatarStatusBase() = default;

    virtual std::string Name() const { return {}; }
    virtual std::string Description() const { return {}; }
    virtual bool IsInfiniteEffect() const { return false; }
    virtual int RemainingActionCount() const { return 0; }

    bool IsValid() const { return RemainingActionCount() >= 1 || IsInfiniteEffect(); }
};

/// A state that the battle log has put on a unit.
class AvatarStatus final : public AvatarStatusBase {
public:
    explicit AvatarStatus(int uuid) : Uuid(uuid) {}

    /// An empty row leaves the one that it had.
    void Setup(int remainingActionCount, bool isInfiniteEffect, Row<BattleUnitStateEntityData> unitStateEntity,
               Row<BattleUnitStateData> unitState);

    std::string Name() const override { return UnitState->Name; }
    std::string Description() const override { return unitStateEntity ? unitStateEntity->Text : UnitState->Text; }
    bool IsInfiniteEffect() const override { return isInfiniteEffect; }
    int RemainingActionCount() const override { return remainingActionCount; }

    bool IsTrust() const { return UnitState->Category == BattleUnitStateCategoryType::trust; }
    /// Logs a state that belongs to none.
    BattleUnitStateSortCategoryType SortCategoryType() const;

    const int Uuid;
    Row<BattleUnitStateData> UnitState;

private:
    Row<BattleUnitStateEntityData> unitStateEntity;
    bool isInfiniteEffect = false;
    int remainingActionCount = 0;
    mutable Row<BattleUnitResistanceStateGroupData> resistanceStateGroup;
};

class AvatarMemoriaSkillStatusBase : public AvatarStatusBase {
public:
    explicit AvatarMemoriaSkillStatusBase(int memoriaSkillId) : memoriaSkillId(memoriaSkillId) {}

    Row<Orvel::MemoriaSkillData> MemoriaSkillData() const;

    std::string Description() const override;
    bool IsInfiniteEffect() const override { return true; }

private:
    int memoriaSkillId;
    CachedRow<Orvel::MemoriaSkillData> memoriaSkillData;
};

/// A skill of one of the deck's memoria.
class AvatarMemoriaStatus final : public AvatarMemoriaSkillStatusBase {
public:
    AvatarMemoriaStatus(int memoriaSkillId, int memoriaId, int awakeningCount)
        : AvatarMemoriaSkillStatusBase(memoriaSkillId), AwakeningCount(awakeningCount), memoriaId(memoriaId)
    {
    }

    Row<Orvel::MemoriaData> MemoriaData() const;
    /// The same slot of the same memoria, at the same awakening.
    bool IsSameSkill(const AvatarMemoriaStatus& other) const;

    std::string Name() const override;

    const int AwakeningCount;

private:
    int memoriaId;
    CachedRow<Orvel::MemoriaData> memoriaData;
};

/// The deck's avatar bonus, in percent.
class AvatarBonusStatus final : public AvatarStatusBase {
public:
    AvatarBonusStatus(int param, bool isMax) : bonusParam(param), isBonusMax(isMax) {}

    std::string Name() const override;
    std::string Description() const override;
    bool IsInfiniteEffect() const override { return true; }

private:
    int bonusParam;
    bool isBonusMax;
};

class AvatarGroupLinksStatus final : public AvatarStatusBase {
public:
    std::string Name() const override;
    std::string Description() const override;
    bool IsInfiniteEffect() const override { return true; }
};

} // namespace Battle
} // namespace Orvel
