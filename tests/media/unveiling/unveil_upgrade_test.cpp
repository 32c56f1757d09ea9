/*
 * Compares the avatar before an upgrade with the one after it, both given by id: each rarity row
 * gives a breakthrough maximum, and the skills of the two are counted against each other.
 */
#include "media/unveiling/upgrade_unit_avatar_notification.h"
#include "tests/support/engine_test.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

class UnveilUpgradeComparison : public EngineTest {
public:
    UnveilUpgradeComparison()
    {
        // All three avatars own one sub unit skill, so the passive row of 2012 is the one thing
        // that can make its count larger.
        LoadMasterData(R"(
            [AvatarRaritySetting]
            Rarity | MaxBreakthroughCount
            sr     | 3
            ssr    | 4
            lr     | 5

            [SubUnitAvatar]
            Id   | Rarity
            2011 | sr
            2012 | lr
            2013 | ssr

            [SubUnitSkill]
            Id | SubUnitAvatarId
            1  | 2011
            2  | 2012
            3  | 2013

            [PassiveSkillAvatar]
            Id | AvatarId
            1  | 2012
        )");
    }
};

TEST_F(UnveilUpgradeComparison, CountsTheNewBreakthroughSlotsAndSkills)
{
    const auto upgrade = AvatarUpgradeComparison::Of(2011, 2012);
    EXPECT_EQ(upgrade.BeforeMaxBreakthroughCount, 3);
    EXPECT_EQ(upgrade.CurrentMaxBreakthroughCount, 5);
    EXPECT_EQ(upgrade.NewLimitBreakthroughCount(), 2);
    EXPECT_TRUE(upgrade.HasAddedSkill()) << "a passive skill counts as well";

    EXPECT_FALSE(AvatarUpgradeComparison::Of(2011, 2013).HasAddedSkill()) << "as many skills as before";
    // ssr allows 4 and sr 3, so one slot is new.
    EXPECT_EQ(AvatarUpgradeComparison::Of(2011, 2013).NewLimitBreakthroughCount(), 1);
}

} // namespace
} // namespace Orvel
