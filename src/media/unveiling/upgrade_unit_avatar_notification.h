#pragma once

#include "view/properties.h"

namespace Orvel {

/// The arguments of "CommonUpgradeUnitAvatarNotification": the sub-unit avatar that a member wore before, and the one
/// that she wears now.
struct UpgradeUnitAvatarNotificationProperties : Properties {
    BAG_ENTRY(int, BeforeAvatarId, "BeforeAvatarIdKey")
    BAG_ENTRY(int, CurrentAvatarId, "CurrentAvatarIdKey")
};

/// What an avatar upgrade changes: the most breakthroughs of either avatar, the slots that the upgrade adds, and
/// whether the new avatar has more skills.
struct AvatarUpgradeComparison {
    int BeforeMaxBreakthroughCount = 0;
    int CurrentMaxBreakthroughCount = 0;
    int BeforeSkillCount = 0;
    int CurrentSkillCount = 0;

    /// Unknown avatars count as having neither breakthroughs nor skills.
    static AvatarUpgradeComparison Of(int beforeAvatarId, int currentAvatarId);

    int NewLimitBreakthroughCount() const { return CurrentMaxBreakthroughCount - BeforeMaxBreakthroughCount; }
    bool HasAddedSkill() const { return BeforeSkillCount < CurrentSkillCount; }
};

} // namespace Orvel
