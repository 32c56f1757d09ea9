/*
 * Drives the profile badge handler through a signed-in sample player and checks when unseen stills
 * and frames turn its badges on and off. The tests view the stills and frames through the handler,
 * record the ShowBadgeForPlayer messages this sends and read the stored lists back. Handler() is
 * called afresh at each step, and the tests rely on what one call changed being visible through
 * the next.
 */
#include "base/json/json.h"
#include "base/json/json_wrappers.h"
#include "common/badges/archive_badge_manager.h"
#include "common/badges/player_profile_badge_handler.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "messages/badge_messages.h"
#include "messages/unit_messages.h"
#include "network/entities/player/player_profile_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "tests/support/api_test.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

namespace Keys = StoredSettingsKeys;

class ProfileBadges : public ApiTest {
public:
    ProfileBadges()
    {
        SignInSamplePlayer();
        ComponentLocator::Create<ArchiveBadgeManager>();
    }

    static Handle<PlayerProfileBadgeHandler> Handler() { return ComponentLocator::Create<PlayerProfileBadgeHandler>(); }
    static std::vector<int> FrameIds()
    {
        // Read from the repository on each call, in the entity's own order, so the result can
        // serve both as the full list to view and as the expected value after a reload.
        std::vector<int> ids;
        for (const auto& frame : EntityRepository::Get<PlayerProfileEntity>()->Frames())
            ids.push_back(frame->profile_frame_id);
        return ids;
    }
};

TEST_F(ProfileBadges, NothingSeenYetLightsTheBadgesUntilBothTabsAreShown)
{
    const auto& announced = Record<ShowBadgeForPlayer>();
    ASSERT_FALSE(Handler()->CurrentOpendAvatrIds().empty());
    ASSERT_FALSE(FrameIds().empty());
    EXPECT_TRUE(Handler()->IsBadgeOnForProfileFrame());
    EXPECT_TRUE(Handler()->IsBadgeOnProfileAvatrStill());

    Handler()->ViewProfileAvatarStill();
    Handler()->ViewProfileAvatarStill();
    EXPECT_EQ(announced.size(), 1u) << "the second visit finds nothing new, and neither stores nor announces";
    EXPECT_EQ(StoredSettings::GetString(Keys::ProfileAvatarStillBadge()),
              ToJson(JsonUtilityList<int>{Handler()->CurrentOpendAvatrIds()}));
    EXPECT_TRUE(Handler()->IsBadgeOnProfileAvatrStill()) << "the frames are still unseen";
    EXPECT_TRUE(announced.back().IsEnabled);

    // The assertion above that FrameIds() is not empty also guards this pop_back, which is
    // undefined on an empty vector.
    std::vector<int> someFrames = FrameIds();
    someFrames.pop_back();
    Handler()->ViewProfileFrame(someFrames);
    EXPECT_TRUE(Handler()->IsBadgeOnForProfileFrame()) << "the tab listed fewer frames than the player has";
    Handler()->ViewProfileFrame(FrameIds());
    EXPECT_FALSE(Handler()->IsBadgeOnProfileAvatrStill());

    Handler()->Load();
    EXPECT_EQ(Handler()->ViewedProfileFrameIds(), FrameIds()) << "the seen lists were stored";
}

TEST_F(ProfileBadges, ANewAvatarCountsOnlyOnceItIsAnnounced)
{
    Handler()->ViewProfileAvatarStill();
    Handler()->ViewProfileFrame(FrameIds());
    ASSERT_FALSE(Handler()->IsBadgeOnProfileAvatrStill());

    const auto units = EntityRepository::Get<PlayerUnitEntity>();
    std::vector<int> opened = units->OpenedMainUnitAvatarIds();
    // One past the last opened id plays the avatar not yet viewed. back() needs the sample player
    // to have at least one opened avatar.
    opened.push_back(opened.back() + 1);
    EntityRepository::Set(New<PlayerUnitEntity>(units->MainUnits(), units->SubUnits(), opened));
    EXPECT_FALSE(Handler()->IsBadgeOnProfileAvatrStill()) << "the list of stills is kept until an avatar changes";

    // Recording starts only now, after both tabs were viewed, so the count of 1 below belongs to
    // the avatar message alone.
    const auto& announced = Record<ShowBadgeForPlayer>();
    Broker::Publish(OpenedMainUnitAvatarMessage{});
    EXPECT_TRUE(Handler()->IsBadgeOnProfileAvatrStill());
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_TRUE(announced[0].IsEnabled);
}

} // namespace
} // namespace Orvel
