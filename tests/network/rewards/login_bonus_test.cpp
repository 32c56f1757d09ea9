/*
 * Feeds login bonus documents to the sign-in and to the reward and compensation responses, then
 * reads the resulting state back from the shared LoginBonusEntity. The sign-in builds that entity,
 * and later responses change it in place, so a test has to sign in before it applies anything
 * else. The cases cover which step the walk starts at, how late campaigns join the list, when the
 * menu's badge comes and goes, and how received draws are sorted.
 */
#include "network/apis/rewards/login_bonus.h"

#include "base/containers/collections.h"
#include "base/json/json.h"
#include "network/apis/player/sign_in.h"
#include "network/apis/rewards/login_bonus_messages.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/rewards/login_bonus_entity.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"

namespace Orvel {
namespace {

using testing::ElementsAre;

class LoginBonusApi : public ApiTest {
protected:
    /// The sample's bonuses run around its day.
    const FixedTime time{"2030-06-05 12:00"};

    /// Signs in with these bonuses and no others.
    Ref<LoginBonusEntity> SignIn(std::string_view bonuses)
    {
        // The document has to be replaced before the sample is applied, as the sign-in takes its
        // bonuses from it.
        samplePlayer.SetDocument("shared/signin/shop", JsonValue::Parse(bonuses));
        ApplySample<PlayerSigninRequest>();
        return EntityRepository::Get<LoginBonusEntity>();
    }
};

TEST_F(LoginBonusApi, TheWalkStartsAtTheFirstKindWithSomethingReceived)
{
    using enum LoginBonusStep;
    // The campaign's step depends on which campaign is received: 2 alone gives OneDayCampaign,
    // while an unreceived 2 beside a received 1 gives MultiDayCampaign. The two monthly types
    // likewise lead to different steps.
    const std::pair<const char*, LoginBonusStep> cases[] = {
        {R"("lottery_login_bonus": [{"lottery_login_bonus_id": 1, "is_received": true}])", Lottely},
        {R"("beginner_login_bonus": [{"beginner_login_bonus_id": 1, "is_received": true}])", Beginner},
        {R"("campaign_login_bonus": [{"campaign_login_bonus_id": 2, "is_received": true}])", OneDayCampaign},
        {R"("campaign_login_bonus": [{"campaign_login_bonus_id": 2}, {"campaign_login_bonus_id": 1, "is_received": true}])",
         MultiDayCampaign},
        {R"("comeback_login_bonus": [{"comeback_login_bonus_id": 1, "is_received": true}])", Comeback},
        {R"("monthly_login_bonuses": [{"monthly_login_bonus_type": 1, "is_received": true}])", Monthly},
        {R"("monthly_login_bonuses": [{"monthly_login_bonus_type": 2, "is_received": true}])", Vip},
    };
    for (const auto& [bonuses, step] : cases) {
        SCOPED_TRACE(bonuses);
        // Each case also carries a received vip_login_bonus, which must not outrank the kind being
        // tested. The doubled braces are fmt's escapes for single ones.
        const auto entity = SignIn(fmt::format(R"({{"vip_login_bonus": {{"is_received": true}}, {}}})", bonuses));
        EXPECT_EQ(entity->CurrentStep, step);

        // A finished step must not come back when the walk is initialized again from the same
        // bonuses.
        entity->FinishStep();
        entity->InitializeStep();
        EXPECT_EQ(entity->CurrentStep, None);
    }
}

TEST_F(LoginBonusApi, LateCampaignsAreMergedByPriority)
{
    const auto entity =
        SignIn(R"({"all_received_campaign_login_bonus_ids": [1], "lottery_login_bonus": [{"lottery_login_bonus_id": 1}],
                                   "campaign_login_bonus": [{"campaign_login_bonus_id": 3}]})");
    EXPECT_TRUE(entity->HasNotReceivedCampaignLoginBonus());

    // The response repeats campaign 3 and adds 2 behind it. The merged list holds 3 once and puts
    // 2 first, so neither the order of arrival nor that of the response decides.
    Apply<LoginBonusCampaignRewardResponse>(
        R"({"campaign_login_bonus": [{"campaign_login_bonus_id": 3, "is_received": true}, {"campaign_login_bonus_id": 2}]})");

    EXPECT_THAT(Select(entity->OneDayCampaignLoginBonus, &LoginBonusCampaignLoginBonus::campaign_login_bonus_id),
                ElementsAre(2, 3));
    EXPECT_EQ(entity->CurrentStep, LoginBonusStep::OneDayCampaign);
    EXPECT_FALSE(entity->HasNotReceivedCampaignLoginBonus());

    // Campaign 1 was named at the sign-in among those received in full. Its arrival leaves the
    // resource IDs at 2 and 3.
    Apply<LoginBonusCampaignRewardResponse>(R"({"campaign_login_bonus": [{"campaign_login_bonus_id": 1}]})");
    EXPECT_THAT(entity->GetCampaignResourceIds(), ElementsAre(2, 3));
}

TEST_F(LoginBonusApi, ABonusWithoutARowDoesNotFailTheSignIn)
{
    // Both bonuses are marked received, but ID 999 has no master data row. The missing rows are
    // logged, the entity is still built, and no step is started for them.
    const ExpectedErrors missing("999");
    const auto entity = SignIn(R"({"campaign_login_bonus": [{"campaign_login_bonus_id": 999, "is_received": true}],
                                   "beginner_login_bonus": [{"beginner_login_bonus_id": 999, "is_received": true}]})");
    EXPECT_EQ(entity->CurrentStep, LoginBonusStep::None);
}

TEST_F(LoginBonusApi, TheMenusBadgeReturnsWhenTheLimitOfCompensationsRises)
{
    // With target day 4 and days 1 and 4 received, days 2 and 3 are left to compensate.
    const auto entity =
        SignIn(R"({"monthly_login_bonuses": [{"monthly_login_bonus_type": 1, "target_day": 4, "received_days": [1, 4]},
                                                             {"monthly_login_bonus_type": 2, "target_day": 4}]})");
    const auto player = EntityRepository::Get<PlayerEntity>()->Player;
    player->vip_point = 0;
    EXPECT_FALSE(entity->IsBadgeOn(MonthlyLoginBonusType::still));
    EXPECT_TRUE(entity->IsGlobalMenuBadgeOn());
    // This puts out the global menu's badge alone. The badge of the normal list stays on while a
    // day can still be compensated.
    entity->UpdateMonthlyLoginBonusListBadgeInfo();
    EXPECT_FALSE(entity->IsGlobalMenuBadgeOn());
    EXPECT_TRUE(entity->IsBadgeOn(MonthlyLoginBonusType::normal));

    // Recording has to start before the response is applied, or its message would be missed.
    const auto& compensations = Record<CompensatedMessage>();
    Apply<LoginBonusCompensateResponse>(
        R"({"monthly_login_bonus_type": 1, "target_day": 2, "compensated_count": 1, "received_days": [1, 2, 4]})");
    EXPECT_EQ(compensations.size(), 1u);
    // Day 3 is still missing, but one compensation uses up the limit at 0 VIP points.
    EXPECT_FALSE(entity->IsBadgeOn(MonthlyLoginBonusType::normal));

    // More VIP points raise the limit, so day 3 can be compensated and the menu's badge returns
    // without another sign-in. Once days 1 to 4 are received nothing is left, and it goes out
    // again.
    player->vip_point = 99999;
    EXPECT_TRUE(entity->IsGlobalMenuBadgeOn());
    Apply<LoginBonusCompensateResponse>(
        R"({"monthly_login_bonus_type": 1, "target_day": 3, "compensated_count": 2, "received_days": [1, 2, 3, 4]})");
    EXPECT_FALSE(entity->IsGlobalMenuBadgeOn());
}

TEST_F(LoginBonusApi, DrawsAreListedNewestFirstAndOneWithABadDateLast)
{
    // The unreadable date is logged and its draw kept at the end. The other two compare as
    // moments: 03:00Z is newer than 10:00 without an offset, which therefore counts in a zone more
    // than seven hours ahead of UTC.
    const ExpectedErrors badDate("Received: soon");
    const auto bonus = FromJson<LoginBonusLotteryLoginBonus>(R"({"received_rewards": [
        {"received_at": "soon"}, {"received_at": "2025-06-01 10:00"}, {"received_at": "2025-06-01T03:00:00Z"}]})");

    EXPECT_THAT(Select(bonus->SortedReceivedRewards(), &LoginBonusReceivedReward::received_at),
                ElementsAre("2025-06-01T03:00:00Z", "2025-06-01 10:00", "soon"));
}

} // namespace
} // namespace Orvel
