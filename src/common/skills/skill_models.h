#pragma once

#include "common/thumbnails/pictures.h"
#include "masterdata/table.h"

#include <string>

namespace Orvel {
struct BattleSkillLevelInfo;
struct MainUnitSkillData;
struct MainUnitTypeSkillData;
} // namespace Orvel

namespace Orvel::Skill {

/// What a skill's level icon shows: its picture, its lock, its level and whether a tap explains it.
class SkillLevelIconModel {
public:
    SkillLevelIconModel() = default;
    SkillLevelIconModel(SkillIcon::Type iconType, int64_t skillId, bool isLocked, bool isTooltipEnabled,
                        bool isLevelVisible, int level);
    /// A centre skill as the player holds it, or at its next level.
    SkillLevelIconModel(const BattleSkillLevelInfo& info, bool isNextLevel);
    /// A centre skill from the tables. One not yet unlocked shows its lock once the added levels suffice.
    SkillLevelIconModel(const MainUnitSkillData& skill, bool isUnlocked, bool isLevelVisible);
    /// The trait of a unit type.
    SkillLevelIconModel(const MainUnitTypeSkillData& skill, bool isLevelVisible, int skillLevel);

    SkillIcon::Type IconType() const { return iconType; }
    int64_t SkillId() const { return skillId; }
    bool IsLocked() const { return isLocked; }
    bool IsTooltipEnabled() const { return isTooltipEnabled; }
    bool IsLevelVisible() const { return isLevelVisible; }
    int Level() const { return level; }

private:
    SkillIcon::Type iconType = SkillIcon::Type::Battle;
    int64_t skillId = 0;
    bool isLocked = false;
    bool isTooltipEnabled = false;
    bool isLevelVisible = false;
    int level = 0;
};

/// What a line of a centre's skill list shows.
class SkillInformationCellModel {
public:
    /// An empty line.
    SkillInformationCellModel() = default;
    /// A centre skill as the player holds it; none gives an empty line. `isSufficient` is not shown.
    SkillInformationCellModel(const Ref<BattleSkillLevelInfo>& info, bool isNextLevel, bool isSufficient = true);
    /// A centre skill from the tables; none, or one without levels, gives an empty line.
    SkillInformationCellModel(const Row<MainUnitSkillData>& skill, bool isUnlocked, bool isGrayOut,
                              bool isLevelVisible);
    /// The trait of a unit type; none gives an empty line.
    SkillInformationCellModel(const Row<MainUnitTypeSkillData>& skill, bool isGrayout, bool isLevelVisible,
                              int skillLevel);

    bool IsEmpty() const { return isEmpty; }
    const std::string& SkillName() const { return skillName; }
    const std::string& EffectText() const { return effectText; }
    /// The player rank that opens it.
    int Condition() const { return condition; }
    bool IsGrayout() const { return isGrayout; }
    bool IsMainUnit() const { return isMainUnit; }
    bool IsSpVisible() const { return isSpVisible; }
    int Sp() const { return sp; }
    const SkillLevelIconModel& IconModel() const { return iconModel; }
    bool IsCenter() const { return isCenter; }
    bool IsConditionVisible() const { return iconModel.IsLocked(); }

private:
    bool isEmpty = true;
    std::string skillName;
    std::string effectText;
    int condition = 0;
    bool isGrayout = false;
    bool isMainUnit = false;
    bool isSpVisible = false;
    int sp = 0;
    SkillLevelIconModel iconModel;
    bool isCenter = false;
};

/// A centre skill as if just learnt, from its level row. None when it has no levels.
Ref<BattleSkillLevelInfo> ToSkillLevel(const MainUnitSkillData& skill);

} // namespace Orvel::Skill
