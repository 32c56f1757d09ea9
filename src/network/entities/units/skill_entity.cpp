/*
 * Holds the player's skill list and added level count, which the constructor and later calls both
 * set through `Update`.
 */
#include "network/entities/units/skill_entity.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/reactive/broker.h"
#include "messages/unit_messages.h"
#include "network/apis/units/skill_records.h"

namespace Orvel {

SkillEntity::SkillEntity(std::vector<Ref<BattleSkillLevelInfo>> skills, int addedLevelCount)
{
    Update(std::move(skills), addedLevelCount);
}

Ref<BattleSkillLevelInfo> SkillEntity::GetCenterSkill(int64_t skillId) const
{
    Ref<BattleSkillLevelInfo> skill = FindEquals(centerSkills, &BattleSkillLevelInfo::battle_skill_id, skillId);
    if (!skill)
        LogError("Skill ({0}) has not been learnt", skillId);
    return skill;
}

void SkillEntity::Update(std::vector<Ref<BattleSkillLevelInfo>> skills, int addedLevelCount)
{
    centerSkills = std::move(skills);
    addedSkillLevelCount = addedLevelCount;
    // Comes after both fields are set, so that a handler reading this entity finds the new values.
    // Construction publishes it too.
    Broker::Publish(UpdateCenterSkillMessage{});
}

} // namespace Orvel
