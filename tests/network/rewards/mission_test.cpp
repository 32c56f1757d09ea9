/*
 * Applies mission responses and achievements, then asks the entities which missions can be
 * claimed, which tab a day opens on and which badges are lit. List responses fill one shared
 * PlayerMissionListEntity, which combines the server's progress with master data rows.
 * Achievements go to a separate PlayerInstantMissionEntity that publishes messages and keeps
 * badges until they are cleared. Member missions, memoria missions and the mission pass have
 * entities of their own and are tested on those.
 */
#include "network/apis/rewards/mission.h"

#include "base/containers/collections.h"
#include "base/json/json.h"
#include "masterdata/tables/player/missions.h"
#include "masterdata/units/sub_unit_mission.h"
#include "messages/home_messages.h"
#include "messages/memoria_messages.h"
#include "network/apis/units/sub_unit_mission_records.h"
#include "network/entities/rewards/mission_entities.h"
#include "network/entities/rewards/player_mission_list_entity.h"
#include "network/entities/shop/pass_entities.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MissionApi : public ApiTest {
protected:
    static Ref<PlayerMissionListEntity> Lists() { return EntityRepository::Get<PlayerMissionListEntity>(); }

    // Reports a single achievement and returns the shared entity that collects them. Calls add up:
    // badges set by earlier calls are still lit after later ones.
    static Ref<PlayerInstantMissionEntity> Achieve(MissionCategory category, int id)
    {
        ToInstantMissionEntity({New<MissionAchievedEntity>(ToInt(category), id)});
        return EntityRepository::Get<PlayerInstantMissionEntity>();
    }
};

TEST_F(MissionApi, ClaimsWhatIsAchievedAndNotReceivedWithPointRewardsLast)
{
    // Of the daily missions, 2 is already received and 3 is not claimable with its count of 2,
    // which leaves point mission 1. In the limited category the points come first in the JSON, yet
    // 21 from the mission group has to come before 11.
    Apply<MissionListResponse>(R"({
        "daily": {"entities": [{"mission_category": 2, "mission_id": 3, "achieved_count": 2},
                               {"mission_category": 2, "mission_id": 2, "achieved_count": 9, "is_received": true}],
                  "point_info": {"entities": [{"mission_category": 2, "mission_id": 1, "achieved_count": 1}]}},
        "limited": {"point_info": {"entities": [{"mission_category": 3, "mission_id": 11, "achieved_count": 5}]},
                    "mission_groups": [{"entity": {"mission_category": 3, "mission_id": 21, "achieved_count": 3}}]}})");

    EXPECT_THAT(Lists()->GetCanReceiveMissionIds(MissionCategory::daily), ElementsAre(1));
    EXPECT_THAT(Lists()->GetCanReceiveMissionIds(MissionCategory::limited), ElementsAre(21, 11));
    EXPECT_TRUE(Lists()->IsReceiveReward(MissionCategory::daily));
    EXPECT_FALSE(Lists()->IsReceiveReward(MissionCategory::main));
    // Mission 1 is a point reward, so the lookup among the ordinary missions does not find it,
    // although it is claimable.
    EXPECT_FALSE(Lists()->GetMissionListEntity(MissionCategory::daily, 1));

    // The chain is built from master data: mission 22 is in it although the response sent 21
    // alone.
    const auto chain =
        Lists()->GetMissionDataByMissionGroup(*Lists()->GetMissionListEntity(MissionCategory::limited, 21));
    EXPECT_THAT(Select(chain, &IMission::GetId), ElementsAre(21, 22));
}

TEST_F(MissionApi, AMissionWithoutARowOrACategoryIsLoggedAndNeverClaimable)
{
    Apply<MissionListResponse>(
        R"({"main": {"entities": [{"mission_category": 1, "mission_id": 999, "achieved_count": 99}]}})");
    // The errors are due when the claims are asked for, after the list has been stored. A count of
    // 99 does not help mission 999, as there is no row to measure it against.
    const ExpectedErrors missingRow("999"), badMission("Invalid mission data"),
        badCategory("7 is not a defined mission category");

    EXPECT_FALSE(Lists()->IsReceiveReward(MissionCategory::main));
    // The cast makes a value outside the defined categories. It has to end in a log entry and an
    // empty list.
    EXPECT_THAT(Lists()->GetCanReceiveMissionIds(MissionCategory{7}), IsEmpty());
}

TEST_F(MissionApi, ADayOpensOnTheTabMostWorthShowing)
{
    // Builds a day with two missions whose IDs are the day's number followed by 1 or 2, so day 2
    // holds 21 and 22. The last two arguments are JSON fragments that give each mission its state.
    const auto day = [](int number, bool isLocked, const char* first, const char* second) {
        return fmt::format(
            R"({{"day": {0}, "is_locked": {1}, "entities": [{{"mission_category": 4, "mission_id": {0}1, {2}}},
                                                                       {{"mission_category": 4, "mission_id": {0}2, {3}}}]}})",
            number, isLocked, first, second);
    };
    const char *received = R"("is_received": true)", *open = R"("achieved_count": 0)",
               *achieved = R"("achieved_count": 99)";
    Apply<MissionCampaignListResponse>(fmt::format(
        R"({{"campaign": {{"schedule_id": 1, "day_groups": [{}, {}, {}, {}]}}}})", day(1, false, open, achieved),
        day(2, false, received, open), day(3, false, received, received), day(4, true, open, achieved)));

    constexpr int NoTab = 0;
    // A given tab is used as it is, so tab 1 of day 1 gives 11.
    EXPECT_EQ(Lists()->GetCampaignMissionGroupId(1, 1), 11);
    // Without a tab, an achieved mission wins over an open one, so day 1 gives 12. Day 2 has
    // nothing to claim and gives 22, the one not yet received. Day 3 is received in full and falls
    // back to its first, 31. Day 8 does not exist and gives no value.
    EXPECT_EQ(Lists()->GetCampaignMissionGroupId(1, NoTab), 12);
    EXPECT_EQ(Lists()->GetCampaignMissionGroupId(2, NoTab), 22);
    EXPECT_EQ(Lists()->GetCampaignMissionGroupId(3, NoTab), 31);
    EXPECT_EQ(Lists()->GetCampaignMissionGroupId(8, NoTab), std::nullopt);

    EXPECT_TRUE(Lists()->IsReceiveReward(1));
    // Day 1 has a reward to claim, but it is mission 12 on the second tab, so asking for tab 1
    // alone gives false.
    EXPECT_FALSE(Lists()->IsReceiveReward(1, 1));
    // Mission 42 is achieved as well, but its day is locked.
    EXPECT_THAT(Lists()->GetCanReceiveMissionIds(MissionCategory::campaign), ElementsAre(12));
    // Day 3 is clear because both of its missions are received. Locked day 4 counts as clear too,
    // in spite of its open mission.
    EXPECT_THAT(Where(Lists()->GetCampaignMissionDays(), [](int number) { return Lists()->IsClear(number); }),
                ElementsAre(3, 4));
}

TEST_F(MissionApi, ALockedAvatarsMissionsAreKnownButNotClaimable)
{
    Apply<MissionUnitCampaignDetailResponse>(R"({"campaign": {"avatar_groups": [
        {"entities": [{"mission_category": 5, "mission_id": 11, "achieved_count": 1}]},
        {"entities": [{"mission_category": 5, "mission_id": 12, "achieved_count": 4}], "is_locked": true}]}})");

    EXPECT_THAT(Lists()->GetCanReceiveMissionIds(MissionCategory::unit_campaign), ElementsAre(11));
    // The list of progress leaves out the locked avatar's mission, while the master data for the
    // group has both. The count of mission 12 can still be read, so a lock hides the claim and not
    // the progress.
    EXPECT_EQ(Lists()->GetUnitCampaignMissionListEntity(1).size(), 1u);
    EXPECT_EQ(Lists()->GetUnitCampaignMissionDataByGroupId(1).size(), 2u);
    EXPECT_EQ(Lists()->GetUnitCampaignMissionAchievedCount(12), 4);
}

TEST_F(MissionApi, EachAchievementLightsItsOwnBadgeUntilThatIsCleared)
{
    // Collects the names of these messages in published in the order they are sent, so it has to
    // come before the first achievement.
    RecordOrder<UpdateHomeEntity, UpdateOpenedCampaignMissionMessage, UpdateOpenedUnitCampaignMissionMessage,
                UpdateOpenedPickupMissionMessage>();

    Achieve(MissionCategory::daily, 1);
    Achieve(MissionCategory::campaign, 21);
    Achieve(MissionCategory::unit_campaign, 12);
    const auto instant = Achieve(MissionCategory::pickup, 2);

    EXPECT_THAT(published, ElementsAre("UpdateHomeEntity", "UpdateOpenedCampaignMissionMessage",
                                       "UpdateOpenedUnitCampaignMissionMessage", "UpdateOpenedPickupMissionMessage"));
    // Reads the five flags anew at each call, so the same lambda serves before and after the
    // clearing.
    const auto badges = [&] {
        return std::vector{instant->IsClearedNormalMission(), instant->IsClearedCampaignMission(),
                           instant->IsCampaignScheduleBadge(1), instant->IsUnitCampaignScheduleBadge(1),
                           instant->IsPickupScheduleBadge(1)};
    };
    EXPECT_EQ(badges(), std::vector(5, true));
    EXPECT_FALSE(instant->IsUnitCampaignScheduleBadge(2));

    // Four calls put out five flags: the campaign's cleared flag has no call of its own here.
    instant->ClearCacheNormalAchievements();
    instant->UpdateCampaignScheduleBadge(1, false);
    instant->ClearCacheUnitCampaignAchievements();
    instant->UpdatePickupScheduleBadge(1, false);
    EXPECT_EQ(badges(), std::vector(5, false));
}

TEST_F(MissionApi, AnAchievementWithoutARowSetsNoScheduleBadge)
{
    Achieve(MissionCategory::pickup, 999);
    const auto instant = Achieve(MissionCategory::campaign, 999);

    // The category alone is enough for the cleared flag. A schedule badge needs the schedule from
    // the mission's row, and 999 has none.
    EXPECT_TRUE(instant->IsClearedCampaignMission());
    EXPECT_FALSE(instant->IsCampaignScheduleBadge(1) || instant->IsPickupScheduleBadge(1));
}

TEST_F(MissionApi, AMembersBadgeLastsFromAchievementToReceipt)
{
    SignInSamplePlayer();
    const auto record = [](int id, const char* state) {
        return FromJson<SubUnitMissionListEntity>(
            fmt::format(R"({{"sub_unit_mission_id": {}, "{}": true}})", id, state));
    };
    // Missions 11 and 12 are received, so the badge of member 201 comes from 13. Mission 0 is
    // marked achieved but cannot be looked up.
    const auto missions = New<PlayerSubUnitMissionEntity>(std::vector{
        record(11, "is_received"), record(12, "is_received"), record(13, "is_achieved"), record(0, "is_achieved")});
    missions->UpdateEntity();
    EXPECT_FALSE(missions->GetMissionOrNull(0));
    EXPECT_TRUE(missions->IsBadge(201));

    const ExpectedErrors unknown("Cannot mark mission (23)");
    // The unknown 23 stands first on purpose: it is logged, and 13 behind it must still be marked
    // for the badge to go out.
    missions->UpdateReceivedMission({23, 13});
    EXPECT_FALSE(missions->IsBadge(201));
}

TEST_F(MissionApi, AMemoriaMissionIsAnnouncedOnce)
{
    const auto& messages = Record<UpdateMemoriaMissionMessage>();
    MemoriaMissionEntity missions({4});
    // The second argument decides on the message here. Mission 5 is stored silently, while 4 is
    // announced although it was there from the start and is logged as a repeat.
    missions.Update(5, false);
    const ExpectedErrors repeated("Memoria mission ID (4) already exists");
    missions.Update(4, true);

    EXPECT_THAT(Select(messages, &UpdateMemoriaMissionMessage::MissionId), ElementsAre(4));
    EXPECT_TRUE(missions.IsReceived(5));
}

TEST_F(MissionApi, ThePassCountsToItsNearestStepAndKeepsWhatWasClaimed)
{
    Apply<MissionPassTopResponse>(R"({"campaign": {"total_point": 100, "received_reward_ids": [1], "steps": [
        {"step_id": 3, "total_point": 300}, {"step_id": 1, "total_point": 100}, {"step_id": 2, "total_point": 180}]}})");
    const auto campaign = EntityRepository::Get<MissionPassEntity>()->Campaign;
    // Step 1 at 100 points is already reached, and of the rest step 2 at 180 is nearer than step
    // 3, though it is listed last: 180 - 100 = 80.
    EXPECT_EQ(campaign->NextStep()->step_id, 2);
    EXPECT_EQ(campaign->NextPoint(), 80);
    campaign->total_point = 300;
    // At 300 points the highest step is reached and nothing remains to count to.
    EXPECT_EQ(campaign->NextPoint(), 0);

    Apply<MissionPassReceiveRewardResponse>(R"({"received_reward_ids": [2, 3]})");
    // The list in the response takes the place of the one held, so the earlier 1 is gone. The
    // campaign fetched before the response sees the change.
    EXPECT_THAT(campaign->received_reward_ids, ElementsAre(2, 3));
}

} // namespace
} // namespace Orvel
