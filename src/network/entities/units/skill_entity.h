#pragma once

#include "network/entity_repository.h"

#include <cstdint>
#include <vector>

namespace Orvel {

struct BattleSkillLevelInfo;

/// The skills of the player's centre.
class SkillEntity : public Entity<SkillEntity> {
public:
    SkillEntity(std::vector<Ref<BattleSkillLevelInfo>> skills, int addedLevelCount);

    const std::vector<Ref<BattleSkillLevelInfo>>& CenterSkills() const { return centerSkills; }
    int AddedSkillLevelCount() const { return addedSkillLevelCount; }
    /// Logs a skill that the centre does not have.
    Ref<BattleSkillLevelInfo> GetCenterSkill(int64_t skillId) const;

    void Update(std::vector<Ref<BattleSkillLevelInfo>> skills, int addedLevelCount);
    void Update(std::vector<Ref<BattleSkillLevelInfo>> skills) { Update(std::move(skills), addedSkillLevelCount); }

private:
    std::vector<Ref<BattleSkillLevelInfo>> centerSkills;
    int addedSkillLevelCount = 0;
};

} // namespace Orvel
