/*
 * Checks the order in which login bonuses are shown after a sign-in and which of them come with a
 * voice. The walk cases write their grants as JSON, sign in with them and step a
 * LoginBonusSequence from one top to the next. What they compare is the list of shown types, each
 * with a mark for whether the button offers to go on. That offer and the step itself are decided
 * apart and can disagree.
 */
#include "town/login_bonus/login_bonus_sequence.h"

#include "network/apis/player/sign_in.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"

#include <gmock/gmock.h>

namespace Orvel::LoginBonus {
namespace {

using testing::ElementsAreArray;

class LoginBonusWalk : public ApiTest {
protected:
    Ref<LoginBonusEntity> SignIn(std::string_view bonuses)
    {
        // The bonuses must be in the sample document before the request is applied, since the
        // entity is filled from its response.
        samplePlayer.SetDocument("shared/signin/shop", JsonValue::Parse(bonuses));
        ApplySample<PlayerSigninRequest>();
        return EntityRepository::Get<LoginBonusEntity>();
    }

    /// Each top that the walk shows, with "+" when it offers to go on and "x" when it closes.
    std::vector<std::string> Walk(std::string bonuses)
    {
        // Every month has its bonus; without a grant of it, the walk passes it by.
        if (bonuses.find("monthly_login_bonuses") == std::string::npos)
            bonuses.insert(1, R"("monthly_login_bonuses": [{"monthly_login_bonus_type": 1}], )");
        // The text inserted above at position 1 lands right after the opening brace and ends with
        // a comma, so the grants must hold at least one member of their own.
        LoginBonusSequence walk(SignIn(bonuses));
        std::vector<std::string> shown;
        // A sequence that never ends would stop after 20 rounds and fail on the comparison rather
        // than hang.
        for (int guard = 0; guard < 20; ++guard) {
            const ShowLoginBonusType type = walk.CurrentShowLoginBonusType();
            if (type == ShowLoginBonusType::None)
                break;
            // The offer is read before Next moves the walk on, so the mark belongs to the top
            // being shown.
            shown.push_back(fmt::format("{}{}", ToString(type), walk.HasNextLoginBonus() ? "+" : "x"));
            if (!walk.Next())
                break;
        }
        return shown;
    }
};

TEST_F(LoginBonusWalk, ShowsEachGrantInTurnAndOffersToGoOnUntilTheLast)
{
    // These are members without the outer braces, which the loop below adds, so that a case can
    // join several of them.
    constexpr const char* Monthly =
        R"("monthly_login_bonuses": [{"monthly_login_bonus_type": 1, "is_received": true}])";
    // The normal monthly bonus is not received here but another type is, which makes the offer
    // true while Next finds nowhere to go: the list ends on a plus.
    constexpr const char* Still = R"("monthly_login_bonuses": [{"monthly_login_bonus_type": 1},
                                                             {"monthly_login_bonus_type": 2, "is_received": true}])";
    constexpr const char* Vip = R"("vip_login_bonus": {"vip_level": 1, "is_received": true})";
    constexpr const char* NoVip = R"("vip_login_bonus": {"vip_level": 1})";
    constexpr const char* Lottery = R"("lottery_login_bonus": [{"lottery_login_bonus_id": 1, "is_received": true}])";
    constexpr const char* Comeback = R"("comeback_login_bonus": [{"comeback_login_bonus_id": 1, "is_received": true}])";
    // In the last case the beginner's bonus and campaign 1 both show as MultiDayCampaign, campaign
    // 2 is passed over because it lacks is_received, and the VIP bonus closes the walk.
    const struct {
        std::string grants;
        std::vector<std::string> shown;
    } cases[] = {
        {fmt::format("{}, {}", Monthly, Vip), {"Monthly+", "Vipx"}},
        {fmt::format("{}, {}", Monthly, NoVip), {"Monthlyx"}},
        {fmt::format(R"({}, "campaign_login_bonus": [{{"campaign_login_bonus_id": 2, "is_received": true}},
                        {{"campaign_login_bonus_id": 3, "is_received": true}}])",
                     NoVip),
         {"OneDayCampaign+", "Stillx"}},
        // Straight from the lottery to the comeback, past the empty kinds between.
        {fmt::format("{}, {}, {}", Lottery, Comeback, NoVip), {"Lottely+", "MultiDayCampaignx"}},
        // Any monthly bonus counts for the button, but the walk goes on only to the normal one.
        {fmt::format("{}, {}, {}", Comeback, Still, NoVip), {"MultiDayCampaign+"}},
        {fmt::format(R"({}, "beginner_login_bonus": [{{"beginner_login_bonus_id": 1, "day": 2, "is_received": true}}],
                        "campaign_login_bonus": [{{"campaign_login_bonus_id": 1, "day": 2, "is_received": true}},
                                                 {{"campaign_login_bonus_id": 2}}])",
                     Vip),
         {"MultiDayCampaign+", "MultiDayCampaign+", "Vipx"}},
    };
    for (const auto& [grants, shown] : cases) {
        SCOPED_TRACE(grants);
        EXPECT_THAT(Walk("{" + grants + "}"), ElementsAreArray(shown));
    }
}

TEST_F(LoginBonusWalk, AMissingMonthlyBonusIsLoggedAndPassed)
{
    // The list is present but empty, so Walk adds no monthly bonus of its own and the sequence
    // meets the gap.
    const ExpectedErrors missing("No monthly login bonus for today");
    EXPECT_THAT(
        Walk(
            R"({"monthly_login_bonuses": [], "comeback_login_bonus": [{"comeback_login_bonus_id": 1, "is_received": true}],
                         "vip_login_bonus": {"vip_level": 1, "is_received": true}})"),
        ElementsAreArray({"MultiDayCampaign+", "Vipx"}));
}

TEST_F(LoginBonusWalk, TheLoginVoiceComesOnlyWithCampaignsThatHaveOne)
{
    // Campaign 1 ends up in the multi-day list and campaign 2 in the one-day list, which is why
    // each is taken from index 0 below.
    const auto entity =
        SignIn(R"({"campaign_login_bonus": [{"campaign_login_bonus_id": 1, "day": 1, "is_received": true},
                                            {"campaign_login_bonus_id": 2, "day": 1, "is_received": true}],
                   "beginner_login_bonus": [{"beginner_login_bonus_id": 1, "day": 1, "is_received": true}]})");
    const Ref<ICampaignLoginBonusModel> encore = entity->MultiDayCampaignLoginBonus.at(0);
    const auto voice = ChooseLoginVoice(LoginBonusStep::MultiDayCampaign, encore);
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->cueName, "voice_1_11");
    EXPECT_FALSE(ChooseLoginVoice(LoginBonusStep::Beginner, encore)) << "a beginner's bonus is shown in silence";
    EXPECT_FALSE(ChooseLoginVoice(LoginBonusStep::OneDayCampaign, entity->OneDayCampaignLoginBonus.at(0)));
    EXPECT_FALSE(ChooseLoginVoice(LoginBonusStep::Comeback, nullptr)) << "a step with no item says nothing";

    // A line for anyone, with everybody graduated: nobody is there to say it.
    LoadSampleMasterData(R"(
        [VoiceLogin]
        Id | CueName      | LoginVoiceType | CharacterId
        3  | voice_{0}_01 | random         | 0
        [Character]
        Id | Name | GraduateDate
        1  | Aoi  | 2021-01-01 00:00:00)");
    EXPECT_FALSE(ChooseLoginVoice(LoginBonusStep::MultiDayCampaign, encore));
}

} // namespace
} // namespace Orvel::LoginBonus
