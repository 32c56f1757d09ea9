/*
 * Home, menu and announcement responses are applied as JSON, and the tests check the resulting
 * badges, banners and dates along with the messages sent out. Time is part of the input: "$now"
 * offsets place dates around the test clock, and some tests move or set that clock. Some updates
 * are delivered only once time advances, so the point at which a count is read matters.
 */
#include "base/containers/collections.h"
#include "messages/badge_messages.h"
#include "messages/event_news_messages.h"
#include "messages/home_messages.h"
#include "network/apis/player/announcement.h"
#include "network/apis/player/home.h"
#include "network/apis/player/initialize.h"
#include "network/apis/rewards/mission_records.h"
#include "network/entities/player/event_news_entity.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/rewards/mission_entities.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"

namespace Orvel {

namespace {

// Each test starts with the sample player signed in, so the home entity already exists when a body
// first calls Home().
class HomeApi : public ApiTest {
protected:
    HomeApi() { SignInSamplePlayer(); }

    static Ref<HomeEntity> Home() { return EntityRepository::Get<HomeEntity>(); }
};

// A response can turn the present badge on but not off: after true and then false it stays on.
// Clearing it takes the explicit override.
TEST_F(HomeApi, OnlyAnOverrideClearsThePresentBadge)
{
    // Lets time pass before recording starts, so that an update still waiting from sign-in is not
    // counted below.
    Advance(0.1);
    const auto home = Home();
    const auto& updates = Record<UpdateHomeEntity>();

    Apply<HomeResponse>(R"({"has_present": true})");
    Apply<HomeResponse>(R"({"has_present": false})");
    // The entity is updated in place, which is why the reference taken before the responses can
    // still be used.
    EXPECT_EQ(Home(), home);
    EXPECT_TRUE(home->HasPresent);
    EXPECT_TRUE(updates.empty());
    // Updates from responses wait for the clock to advance and are not merged, hence two for two
    // responses. The override further down is announced at once, without another advance.
    Advance(0.1);
    EXPECT_EQ(updates.size(), 2u);

    home->CachedOverrideBadgeForPresent(false);
    EXPECT_FALSE(home->HasPresent);
    EXPECT_EQ(updates.size(), 3u);
}

TEST_F(HomeApi, NewsAndWarningsAreNewUntilOpened)
{
    // The older warning is sent first, yet the newer one is expected in front, so the list is
    // ordered by insertion time and not by arrival.
    Apply<HomeResponse>(R"({"announcement_updated_at": "2025-06-14T00:00:00Z", "warning_messages": [
        {"text": "old", "inserted_at": "2025-06-01 10:00:00"}, {"text": "new", "inserted_at": "2025-06-02 10:00:00"}]})");
    EXPECT_EQ(Home()->PlayerAlertMessages.front()->text, "new");
    EXPECT_TRUE(Home()->HasNewInformation());
    EXPECT_TRUE(Home()->HasNewAlertMessages());

    Home()->OpenInformationTimestamp();
    Home()->OpenAlertDialogTimestamp();
    EXPECT_FALSE(Home()->HasNewInformation());
    EXPECT_FALSE(Home()->HasNewAlertMessages());

    // A date that cannot be parsed must not count as news. This response also carries no warnings,
    // and opening the alert dialog then must still work.
    Apply<HomeResponse>(R"({"announcement_updated_at": "soon"})");
    Home()->OpenAlertDialogTimestamp();
    EXPECT_FALSE(Home()->HasNewInformation());
    EXPECT_FALSE(Home()->HasNewAlertMessages());

    // Opening does not silence what comes later: entries stamped with the current time turn both
    // flags on again.
    Apply<HomeResponse>(R"({"announcement_updated_at": "$now", "warning_messages": [{"inserted_at": "$now"}]})");
    EXPECT_TRUE(Home()->HasNewInformation());
    EXPECT_TRUE(Home()->HasNewAlertMessages());
}

// One message is sent per mission, opened or pickup, including schedule 72, which has no badge
// field: 2 + 1 = 3.
TEST_F(HomeApi, MissionBadgesReachTheInstantMissions)
{
    const auto& campaigns = Record<UpdateOpenedCampaignMissionMessage>();
    Apply<HomeResponse>(
        R"({"opened_campaign_missions": [{"schedule_id": 71, "is_show_badge": true}, {"schedule_id": 72}],
                            "pickup_missions": [{"schedule_id": 73, "is_show_badge": true}]})");
    EXPECT_EQ(campaigns.size(), 3u);
    EXPECT_TRUE(Home()->PlayerInstantMissionEntity()->IsPickupScheduleBadge(73));

    // Schedule 99 is in neither list, so both calls leave the message count at 3.
    Home()->OnUpdateCampaignMissionBadge(99, true);
    Home()->CachedOverrideBadgeForMissionPass(99, true);
    EXPECT_EQ(campaigns.size(), 3u);

    Home()->OnUpdateCampaignMissionBadge(71, false);
    EXPECT_FALSE(Home()->OpenedCampaignMissions[0]->is_show_badge);
}

TEST_F(HomeApi, APrizeOutsideEveryClaimPeriodIsDropped)
{
    // The clock has to be moved before the response is applied, because the flag arrives as true
    // and is already false in the stored event.
    time.Set("2150-01-01");
    Apply<HomeResponse>(R"({"game_event": {"has_physical_reward": true}})");
    EXPECT_FALSE(Home()->GameEvent->has_physical_reward);
}

// Start is inclusive and end exclusive: banner 1 starts at "$now" and is shown, banner 4 ends at
// "$now" and is not. Banner 3 lacks the closed display flag, so it is missing from the default
// list but leads the campaign tab with priority 9 over 5.
TEST_F(HomeApi, BannersAreCurrentFromTheirStartUntilTheirEnd)
{
    ApplySample<PlayerInitializeRequest>(R"({"event_news_for_target_player": [
        {"id": 1, "banner_type": 2, "priority": 5, "is_display_in_closed": true, "param2": "10", "start_at": "$now", "end_at": "$now+2h"}]})");
    const auto news = EntityRepository::Get<EventNewsEntity>();
    // Banner 1 has arrived and its start time is reached, but the list stays empty until the
    // global menu response comes in.
    EXPECT_TRUE(news->GetBanners().empty());
    const auto& standbys = Record<StandbyBannerNotifier>();

    Apply<GlobalMenuListResponse>(R"({"event_news": [
        {"id": 2, "banner_type": 5, "priority": 5, "is_display_in_closed": true, "start_at": "$now-1h", "end_at": "$now+1h"},
        {"id": 3, "banner_type": 3, "priority": 9, "start_at": "$now-1h", "end_at": "$now+3h"},
        {"id": 4, "banner_type": 3, "is_display_in_closed": true, "start_at": "$now-1h", "end_at": "$now"},
        {"id": 5, "start_at": "$now+1d", "end_at": "$now+9d"},
        {"id": 6, "start_at": "$now+2d", "end_at": "$now+9d"}]})");

    const auto ids = [](const auto& banners) { return Select(banners, &GlobalMenuEventNews::id); };
    // Banners that have not started are announced separately, latest start first: 6 in two days,
    // then 5 in one.
    EXPECT_EQ(ids(standbys.at(0).StandbyBanners), (std::vector{6, 5}));
    EXPECT_EQ(ids(news->GetBanners()), (std::vector{1, 2}));
    EXPECT_EQ(ids(news->GetBanners(ToInt(EventNewsTabType::Campaign))), (std::vector{3, 1}));
    // The next end is the earliest among running banners, here banner 2 at one hour from now.
    // Banner 4, ending right now, is passed over.
    EXPECT_EQ(news->NextEndAt.Hour(), 13);
    EXPECT_TRUE(news->IsActiveEventBanner());
    EXPECT_TRUE(news->GetLotteryTicketCampaign(10));
    EXPECT_FALSE(news->IsLotteryTicketCampaign(10));
}

// The unknown "tea" is reported as an error but its id 4 is still read. With transition type 1 the
// id is 0 despite "5" in param2, and "coffee" is not among the expected errors.
TEST_F(HomeApi, OnlyARaidAdventureReadsItsParameters)
{
    const ExpectedErrors badType("param1 tea");
    const auto adventures = Apply<GlobalMenuListResponse>(R"({"home_adventures": [
        {"transition_type": 5, "param1": "ranking_event", "param2": "3"},
        {"transition_type": 5, "param1": "tea", "param2": "4"},
        {"transition_type": 1, "param1": "coffee", "param2": "5"}]})")
                                ->home_adventures;

    EXPECT_EQ(adventures[0]->RaidType(), RaidType::ranking_event);
    EXPECT_EQ(Select(adventures, &GlobalMenuHomeAdventure::RaidId), (std::vector{3, 4, 0}));
}

// An unreadable date gives a default DateTime instead of failing, so callers get a value they can
// still compare.
TEST_F(HomeApi, AnAnnouncementWithABadDateHasTheMinimumOne)
{
    EXPECT_EQ(AnnouncementAnnouncement{.updated_at = "yesterday"}.UpdatedAt(), DateTime());
}

} // namespace

} // namespace Orvel
