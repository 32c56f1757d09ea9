#include "network/apis/player/sign_in.h"
#include "tests/support/other_master_rows.h"
#include "tests/support/session_flow.h"
#include "tools/standin/api_server.h"

#include <gmock/gmock.h>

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

/// A new account's week for beginners, and the sample player, who has finished hers.
class BeginnerWeekStandIn : public SessionFlow {
protected:
    static constexpr int NewWorld = 3;

    BeginnerWeekStandIn()
    {
        server.SetGameTime(StandIn::ApiServer::SampleGameTime());
        RefreshSession();
    }

    /// Her week as her sign-in at noon of the sample's day and `days` after tells it: "day N (received)", or "gone";
    /// with the present that the box holds for its day, as "type/id ×quantity".
    std::string SignInAfter(int days, int worldId)
    {
        server.SetGameTime({2030, 6, 5 + days, 12, 0, 0, TimeSpan(9, 0, 0)});
        const JsonValue weeks = Post("/api/player/signin", "{}", worldId)["beginner_login_bonus"];
        if (!weeks.IsArray() || weeks.Items().empty())
            return "gone";
        const JsonValue& week = weeks.At(0);
        const int day = week["day"].Int();
        std::string shown = fmt::format("day {}{}", day, week["is_received"] == JsonValue(true) ? " (received)" : "");
        const JsonValue presents = server.Document("shared/presents/no_deadline")["presents"];
        if (const JsonValue* present =
                presents.FindItem("message", JsonValue(fmt::format("Welcome Week, day {}.", day))))
            shown += fmt::format(": {}/{} ×{}", (*present)["item_type"].Int(), (*present)["item_id"].Int(),
                                 (*present)["item_quantity"].Int());
        return shown;
    }
};

// From her first sign-in a new account receives a day of her week for beginners on each game day, its rewards in her
// present box as the calendar shows them, and the week is gone on the day after its seventh; a second sign-in of a
// day receives nothing again.
TEST_F(BeginnerWeekStandIn, ANewAccountsWeekGivesADayEachGameDayAndEndsAfterItsLast)
{
    EXPECT_EQ(SignInAfter(0, 1), "gone") << "the sample player has had hers";
    ASSERT_FALSE(
        Post("/api/player/signup", R"({"name": "Hanako", "main_unit_id": 105})", NewWorld)["error_code"].IsString());
    EXPECT_EQ(SignInAfter(0, NewWorld), "day 1 (received): 105/0 ×100");
    EXPECT_EQ(SignInAfter(0, NewWorld), "day 1: 105/0 ×100") << "the same game day";
    EXPECT_EQ(SignInAfter(1, NewWorld), "day 2 (received): 111/3 ×10");
    for (int day = 3; day < 7; ++day)
        EXPECT_THAT(SignInAfter(day - 1, NewWorld), testing::StartsWith(fmt::format("day {} (received): ", day)));
    EXPECT_EQ(SignInAfter(6, NewWorld), "day 7 (received): 111/10 ×10");
    EXPECT_EQ(SignInAfter(7, NewWorld), "gone");
    EXPECT_EQ(SignInAfter(8, 1), "gone") << "nor does the sample player get one";
}

} // namespace
} // namespace Orvel
