#pragma once

#include "masterdata/table.h"

namespace Orvel {

struct BattleSkillLevelData;
struct PassiveSkillAvatarData;

namespace Battle {

/// The passive skill that an avatar uses before she acts, if she has one at that breakthrough.
struct BeforePassiveSkillDetailModel {
    BeforePassiveSkillDetailModel(int avatarId, int breakthrough);

    bool HasBattleSkill() const { return static_cast<bool>(TargetBattleSkillLevel); }

    std::string SkillName;
    Row<PassiveSkillAvatarData> TargetPassiveSkillAvatar;
    Row<BattleSkillLevelData> TargetBattleSkillLevel;
    int InitTurnValue = 0;
};

/// The passive skill that an avatar uses as she falls, if she has one at that breakthrough.
struct DeadUnitSkillDetailModel {
    DeadUnitSkillDetailModel(int avatarId, int breakthrough);

    bool HasBattleSkill() const { return static_cast<bool>(TargetBattleSkillLevel); }

    Row<PassiveSkillAvatarData> TargetPassiveSkillAvatar;
    Row<BattleSkillLevelData> TargetBattleSkillLevel;
};

} // namespace Battle
} // namespace Orvel
