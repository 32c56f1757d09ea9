/*
 * Checks that storage keys follow the current world and environment, and which stored values
 * outlive a change of account.
 */
#include "core/settings/environment.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "tests/support/expected_errors.h"

namespace Orvel::StoredSettingsKeys {
namespace {

class StoredSettingsKeysTest : public testing::Test {
protected:
    StoredSettingsKeysTest()
    {
        Environment::Current.Initialized = true;
        Environment::Current.ShortName = "-r";
    }
    // Environment::Current is shared by the whole program, so it is reset for the tests that
    // follow.
    ~StoredSettingsKeysTest() override { Environment::Current = {}; }
};

TEST_F(StoredSettingsKeysTest, FollowTheWorldAndTheEnvironment)
{
    EXPECT_EQ(LiveSkip(), "LiveSkip-1-r");
    StoredSettings::SetInt("world_id-r", 12);
    // The world number follows the name directly: "KeySortData_v2", then 12, then "-r".
    EXPECT_EQ(SortData(), "KeySortData_v212-r");

    // Without an initialised environment no key can be formed: the attempt is logged and yields an
    // empty string.
    Environment::Current = {};
    const ExpectedErrors errors("=> LiveSkip");
    EXPECT_EQ(LiveSkip(), "");
}

TEST_F(StoredSettingsKeysTest, ChangingAccountKeepsTheOptions)
{
    StoredSettings::SetInt(BgmVolume, 40);
    StoredSettings::SetString(GachaSave, "{}");
    StoredSettings::SetString(ChatSerialNumbers(), "{}");
    StoredSettingsDelete::ClearSaveAccountData();
    // Unloading before the checks makes them depend on what was stored, not on values still in
    // memory.
    StoredSettings::Unload();
    EXPECT_EQ(StoredSettings::GetInt(BgmVolume), 40);
    EXPECT_FALSE(StoredSettings::HasKey(GachaSave) || StoredSettings::HasKey(ChatSerialNumbers()));

    StoredSettingsDelete::DeleteAll();
    StoredSettings::Unload();
    EXPECT_FALSE(StoredSettings::HasKey(BgmVolume));
}

} // namespace
} // namespace Orvel::StoredSettingsKeys
