/*
 * Checks how the address of the reward page is put together and how its badge is hidden and stored
 * for each id.
 */
#include "core/settings/environment.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/services/config_file.h"
#include "engine/storage/stored_settings.h"
#include "town/event/ranking/real_reward_entry.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::EndsWith;

TEST(RealRewardClaim, ThePlayersIdentifiersCannotChangeTheAddress)
{
    ConfigFile::Set("web_site_url", "https://prizes.example");
    // Unescaped, the & and # in the first id would start a new parameter or end the query.
    // Escaped, they stay within uid, and the real wid of 3 follows.
    EXPECT_THAT(RealRewardClaimUrl("2099", "p1&wid=9#x", 3, "a b/c?d"),
                EndsWith("/reg/tamquo-real2099/?uid=p1%26wid%3d9%23x&wid=3&uk=a+b%2fc%3fd"));
    ConfigFile::Clear();
}

TEST(RealRewardClaim, TheBadgeGoesOnceThePageHasBeenOpened)
{
    // The flag is global, so its old value is kept here and put back at the end.
    const bool wasInitialized = std::exchange(Environment::Current.Initialized, true);
    RealRewardBadgeManager::DeleteBadge();
    EXPECT_TRUE(RealRewardBadgeManager::IsOn(3));
    RealRewardBadgeManager::HideBadge(3);
    // Hiding the badge a second time must not store the id twice.
    RealRewardBadgeManager::HideBadge(3);
    EXPECT_FALSE(RealRewardBadgeManager::IsOn(3));
    EXPECT_TRUE(RealRewardBadgeManager::IsOn(4));
    EXPECT_EQ(StoredSettings::GetString(StoredSettingsKeys::RealRewardBadge()), R"({"target":[3]})");
    Environment::Current.Initialized = wasInitialized;
}

} // namespace
} // namespace Orvel
