/*
 * Turns skill records into plain values that an icon or a list line can show, so the widgets need
 * not know where a skill came from. Each source has a constructor for the icon model and one for
 * the line model, and the line model builds its icon from the same source. A line starts out empty
 * and counts as filled only once its data has been found. Whether a line shows its unlock
 * condition is read from the lock of its icon, so the two cannot disagree.
 */
#include "common/skills/skill_models.h"

#include "masterdata/units/battle_skill.h"
#include "network/apis/units/skill_records.h"

namespace Orvel::Skill {

SkillLevelIconModel::SkillLevelIconModel(SkillIcon::Type iconType, int64_t skillId, bool isLocked,
                                         bool isTooltipEnabled, bool isLevelVisible, int level)
    : iconType(iconType),
      skillId(skillId),
      isLocked(isLocked),
      isTooltipEnabled(isTooltipEnabled),
      isLevelVisible(isLevelVisible),
      level(level)
{
}

// The lock is the reverse of is_open. The next level is the held level plus one, so a skill at 4
// shows 5 under the same id.
SkillLevelIconModel::SkillLevelIconModel(const BattleSkillLevelInfo& info, bool isNextLevel)
    : SkillLevelIconModel(SkillIcon::Type::Battle, info.battle_skill_id, !info.is_open, true, true,
                          info.skill_level + (isNextLevel ? 1 : 0))
{
}

// Members missing from this list keep their defaults, so the tooltip stays off. The level is
// visible only if the caller asks for it and the skill is unlocked.
SkillLevelIconModel::SkillLevelIconModel(const MainUnitSkillData& skill, bool isUnlocked, bool isLevelVisible)
    : iconType(SkillIcon::Type::Battle), skillId(skill.BattleSkillId), isLevelVisible(isLevelVisible && isUnlocked)
{
    const auto opening = ToSkillLevel(skill);
    // Without a level row the model stays at level 0 and without a lock, even for a skill that is
    // not unlocked.
    if (!opening)
        return;
    level = opening->skill_level;
    // A skill that is not yet open shows its lock, whether or not the added levels already suffice.
    isLocked = !isUnlocked;
}

SkillLevelIconModel::SkillLevelIconModel(const MainUnitTypeSkillData& skill, bool isLevelVisible, int skillLevel)
    : SkillLevelIconModel(SkillIcon::Type::MainUnit, skill.Id, false, false, isLevelVisible, skillLevel)
{
}

SkillInformationCellModel::SkillInformationCellModel(const Ref<BattleSkillLevelInfo>& info, bool isNextLevel,
                                                     bool /*isSufficient*/)
{
    // Returning before isEmpty is cleared is what makes an empty line; the other constructors rely
    // on the same order.
    if (!info)
        return;
    isEmpty = false;
    skillName = info->SkillName();
    // Stored even for an open skill, since the icon's lock decides whether it is seen.
    condition = info->opened_player_rank;
    effectText = isNextLevel ? info->skill_effect_text_of_next_level : info->skill_effect_text;
    isSpVisible = true;
    sp = isNextLevel ? info->sp_of_next_level : info->sp;
    isCenter = true;
    iconModel = SkillLevelIconModel(*info, isNextLevel);
}

SkillInformationCellModel::SkillInformationCellModel(const Row<MainUnitSkillData>& skill, bool isUnlocked,
                                                     bool isGrayOut, bool isLevelVisible)
{
    if (!skill)
        return;
    const Row<BattleSkillLevelData> level = skill->BattleSkillLevel();
    // ToSkillLevel supplies the name, while the effect text and SP come straight from the level
    // row.
    const auto opening = ToSkillLevel(*skill);
    if (!level || !opening)
        return;
    isEmpty = false;
    skillName = opening->SkillName();
    effectText = level->BaseSkillEffectText;
    isSpVisible = true;
    sp = level->MaxSp;
    // Parameter and member differ only in the case of one letter, so no this-> is needed here,
    // unlike in the constructor below.
    isGrayout = isGrayOut;
    isCenter = true;
    condition = skill->OpenPlayerRank;
    iconModel = SkillLevelIconModel(*skill, isUnlocked, isLevelVisible);
}

SkillInformationCellModel::SkillInformationCellModel(const Row<MainUnitTypeSkillData>& skill, bool isGrayout,
                                                     bool isLevelVisible, int skillLevel)
{
    if (!skill)
        return;
    isEmpty = false;
    skillName = skill->Name;
    effectText = skill->Text;
    this->isGrayout = isGrayout;
    // A trait has no SP and no lock: isSpVisible keeps its false default, and the icon is built
    // unlocked, which also hides the condition.
    isMainUnit = true;
    isCenter = true;
    iconModel = SkillLevelIconModel(*skill, isLevelVisible, skillLevel);
}

Ref<BattleSkillLevelInfo> ToSkillLevel(const MainUnitSkillData& skill)
{
    const Row<BattleSkillLevelData> level = skill.BattleSkillLevel();
    if (!level)
        return nullptr;
    const auto info = New<BattleSkillLevelInfo>();
    // Marked open whatever the player has reached. Callers that care about the real state pass
    // isUnlocked separately, as the icon constructor does. The player rank and the SP are not
    // filled in here either, so a caller takes them from the rows.
    info->is_open = true;
    info->battle_skill_id = skill.BattleSkillId;
    info->skill_level = level->ToLevel;
    info->need_added_level_count = level->MaxNeedAddedLevelCount;
    info->skill_effect_text = level->BaseSkillEffectText;
    return info;
}

} // namespace Orvel::Skill
