/*
 * Checks that seen pickup badges are stored per world, survive into a later object and lose groups
 * that are no longer listed.
 */
#include "base/text/format.h"
#include "core/settings/stored_settings_keys.h"
#include "core/settings/world_settings.h"
#include "engine/storage/stored_settings.h"
#include "tests/support/api_test.h"
#include "town/lottery/gacha_change_pickup_badge.h"

#include <gtest/gtest.h>

namespace Orvel::Lottery {
namespace {

class LotteryPickupBadge : public ApiTest {
protected:
    // Stored() reads the key of world 1, so the world is set before a badge object is built.
    LotteryPickupBadge() { WorldSettings::SetCurrentWorldId(1); }

    static std::string Stored()
    {
        return StoredSettings::GetString(Format(StoredSettingsKeys::GachaChangePickupBadge, 1));
    }
};

TEST_F(LotteryPickupBadge, SeenBadgesAreKeptForListedGroupsOnlyAndWrittenBack)
{
    GachaChangePickupBadge first({12, 15, 20});
    EXPECT_EQ(Stored(), "") << "nothing stored, nothing written";
    EXPECT_TRUE(first.IsEnable(12));
    first.Check(12);
    first.Check(15);
    first.Check(12);
    EXPECT_EQ(Stored(), R"({"menuIdList":[12,15]})");
    EXPECT_FALSE(first.IsEnable(15));

    // Stored 12 and 15 against the listed 15 and 20 leaves 15; the constructor itself writes this
    // back, as Check is not called here.
    const GachaChangePickupBadge later({15, 20});
    EXPECT_EQ(later.MenuIdList(), (std::vector{15})) << "the ended lottery is dropped";
    EXPECT_EQ(Stored(), R"({"menuIdList":[15]})");
    EXPECT_TRUE(later.IsEnable(20));
}

} // namespace
} // namespace Orvel::Lottery
