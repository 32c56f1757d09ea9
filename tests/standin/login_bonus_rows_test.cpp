#include "network/apis/player/sign_in.h"
#include "tests/support/other_master_rows.h"
#include "tests/support/session_flow.h"

namespace Orvel {
namespace {

/// The sample's answers beside master data whose login bonuses give other rewards than the sample's.
struct OtherLoginBonusRows : OtherMasterRows {
    OtherLoginBonusRows()
        : OtherMasterRows("login_bonuses.table", {{"| money | 0 | {2000 + 500 * n}", "| money | 0 | {1000 + 100 * n}"},
                                                  {"| medal | 3 | {10 * n}", "| medal | 3 | {7 * n}"},
                                                  {"| free_coin | {300 / n}", "| free_coin | {600 / n}"}})
    {
    }
};

class LoginBonusRowsStandIn : public OtherLoginBonusRows, public SessionFlow {
protected:
    LoginBonusRowsStandIn() : SessionFlow(folder / "server") {}

    /// The present that the message names, as "type/id ×quantity".
    std::string Present(std::string_view message)
    {
        const JsonValue presents = server.Document("shared/presents/no_deadline")["presents"];
        const JsonValue* present = presents.FindItem("message", JsonValue(std::string(message)));
        if (!present)
            return "none";
        return fmt::format("{}/{} ×{}", (*present)["item_type"].Int(), (*present)["item_id"].Int(),
                           (*present)["item_quantity"].Int());
    }
};

// A day's login bonuses grant what the master data's rows, which the calendar shows, say of that day: the month's
// tenth day (gold), the festival's fourth (medals) and the fortune's draw of the day (coins).
TEST_F(LoginBonusRowsStandIn, ADaysGrantsAreTheMasterDatasRowsOfThatDay)
{
    RefreshSession();
    ASSERT_TRUE(Send(PlayerSigninRequest())->Response()) << "the sample's day, as it stands";
    server.SetGameTime({2030, 6, 6, 5, 0, 0, TimeSpan(9, 0, 0)});
    ASSERT_TRUE(Send(PlayerSigninRequest())->Response());
    EXPECT_EQ(Present("Daily Attendance, day 10."), "102/0 ×1300") << "1000 + 100 × 3";
    EXPECT_EQ(Present("Encore Festival, day 4."), "190/3 ×28") << "7 × 4";
    const JsonValue drawn = server.Document("shared/signin/shop")["lottery_login_bonus"].At(0)["received_rewards"];
    const int group = drawn.Items().back()["lottery_login_bonus_reward_group_id"].Int();
    EXPECT_EQ(Present("Daily Fortune."), fmt::format("105/0 ×{}", 600 / group));
}

// A campaign or fortune that has ended gives no more days, though her sign-in still lists it: the festival, at its
// third day in the sample and over on 17 June at 04:59, gives nothing on the 18th; the fortune runs to the end of June.
TEST_F(LoginBonusRowsStandIn, AnEndedCampaignOrFortuneGrantsNoMoreDays)
{
    RefreshSession();
    ASSERT_TRUE(Send(PlayerSigninRequest())->Response()) << "the sample's day, as it stands";
    const auto signInAt = [this](DateTimeOffset time) {
        server.SetGameTime(time);
        ASSERT_TRUE(Send(PlayerSigninRequest())->Response());
    };
    const auto festival = [this] { return server.Document("shared/signin/shop")["campaign_login_bonus"].At(0); };
    const auto fortunes = [this] {
        return server.Document("shared/signin/shop")["lottery_login_bonus"].At(0)["received_rewards"].Items().size();
    };

    signInAt({2030, 6, 18, 12, 0, 0, TimeSpan(9, 0, 0)});
    EXPECT_EQ(Present("Encore Festival, day 4."), "none");
    EXPECT_EQ(festival()["day"].Int(), 3);
    EXPECT_FALSE(festival()["is_received"].Bool());
    const size_t drawn = fortunes();
    EXPECT_EQ(Present("Daily Fortune.").substr(0, 6), "105/0 ") << "the fortune still runs";

    signInAt({2030, 7, 2, 12, 0, 0, TimeSpan(9, 0, 0)});
    EXPECT_EQ(fortunes(), drawn) << "the fortune ended on 1 July at 04:59";
}

} // namespace
} // namespace Orvel
