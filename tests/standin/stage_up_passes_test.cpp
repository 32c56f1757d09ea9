#include "tests/support/session_flow.h"

#include "tools/standin/player.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

/// The stage-up passes as the stand-in sells them: a pass's bonus days are game days from that of its purchase, and
/// end no later than its group's bonuses where the group's end is that of its bonuses.
class StandInStageUpPasses : public SessionFlow {
protected:
    StandInStageUpPasses() { RefreshSession(); }

    /// Its second stage, "Bonus for 14 days", on sale in a group whose bonuses end ten days after the sample's day.
    static constexpr int EncorePass = 4;

    JsonValue Detail(int groupId = 2)
    {
        return Post("/api/stage_up_pass/detail", fmt::format(R"({{"pass_group_id": {}}})", groupId));
    }

    /// Paid for with paid coins (103), or with coins of either kind (101).
    JsonValue Buy(int passId, int coinType = 103)
    {
        const JsonValue& coins = server.Document("shared/coin");
        const int64_t held =
            coins["paid_coin"].Long() + (coinType == 101 ? coins["free_coin"].Long() + coins["common_coin"].Long() : 0);
        return Post("/api/stage_up_pass/buy",
                    fmt::format(R"({{"pass_id": {}, "current_item_info": {{"type": {}, "id": 0, "quantity": {}}}}})",
                                passId, coinType, held));
    }

    JsonValue ReceiveBonus(int passId)
    {
        return Post("/api/stage_up_pass/receive_daily_bonus", fmt::format(R"({{"pass_id": {}}})", passId));
    }
};

TEST_F(StandInStageUpPasses, APassRunsOutWithTheBonusesOfItsGroup)
{
    const DateTimeOffset day = server.GameTime();
    const JsonValue group = Detail()["pass_group"];
    ASSERT_EQ(group["is_extension_period"], JsonValue(true));
    const auto groupEnd = DateTimeOffset::TryParse(group["end_at"].String());
    ASSERT_TRUE(groupEnd && *groupEnd < day + TimeSpan(14, 0, 0, 0)) << group.ToJson();

    const JsonValue bought = Buy(EncorePass);
    ASSERT_FALSE(bought.Find("error_code")) << bought.ToJson();
    const JsonValue* pass = bought["pass_list"].FindItem("pass_id", JsonValue(EncorePass));
    ASSERT_TRUE(pass);
    EXPECT_EQ(DateTimeOffset::TryParse((*pass)["pass_expire_at"].String()), groupEnd)
        << "its fourteen days end with the group's bonuses, as the lineup's \"Bonuses end\" tells";

    const JsonValue today = ReceiveBonus(EncorePass);
    EXPECT_FALSE(today.Find("error_code")) << "today's: " << today.ToJson();
    // The last game day before the group's end has its bonus; from the end on there is none, and no badge for one.
    server.SetGameTime(*groupEnd - TimeSpan(0, 1, 0, 0));
    EXPECT_FALSE(ReceiveBonus(EncorePass).Find("error_code"));
    server.SetGameTime(*groupEnd + TimeSpan(0, 1, 0, 0));
    EXPECT_EQ(ReceiveBonus(EncorePass)["error_code"], "Orvel.StageUpPass.OutOfBonusPeriodError");
    EXPECT_EQ(Detail()["pass_group"]["is_daily_bonus_receive"], JsonValue(false));
}

struct CoinsSpent {
    int64_t free, common, paid;
    int64_t freeAfter, commonAfter, paidAfter;
    const char* why;
};

class StandInCoinsSpent : public StandInStageUpPasses, public testing::WithParamInterface<CoinsSpent> {};

// A pass priced in coins of either kind is paid from them all, those that she did not buy first: with too few free
// coins it was refused with "Orvel.Item.ItemNotEnoughError", though the lineup counted her paid ones too; and common
// coins (a lottery's coin-back, not bought either) were kept while her paid ones went.
TEST_P(StandInCoinsSpent, APassPricedInCoinsOfEitherKindTakesThePaidOnesWhenTheOthersAreShort)
{
    constexpr int RookiePass = 1;
    const CoinsSpent& c = GetParam();
    server.EditDocument("shared/coin", [&](JsonValue& coin) {
        coin["free_coin"] = c.free;
        coin["paid_coin"] = c.paid;
        coin["common_coin"] = c.common;
    });
    const JsonValue bought = Buy(RookiePass, 101);
    ASSERT_FALSE(bought.Find("error_code")) << bought.ToJson();
    const JsonValue coin = server.Document("shared/coin");
    EXPECT_EQ(coin["free_coin"].Long(), c.freeAfter) << c.why;
    EXPECT_EQ(coin["common_coin"].Long(), c.commonAfter) << c.why;
    EXPECT_EQ(coin["paid_coin"].Long(), c.paidAfter) << c.why;
}

INSTANTIATE_TEST_SUITE_P(, StandInCoinsSpent,
                         testing::Values(CoinsSpent{100, 0, 500, 0, 0, 300, "300 coins: 100 free and 200 paid"},
                                         CoinsSpent{100, 150, 500, 0, 0, 450, "100 free, 150 common and 50 paid"},
                                         CoinsSpent{400, 50, 500, 100, 50, 500, "the free ones alone"}));

// A group whose end closes only its sales keeps a pass's full days past it.
TEST_F(StandInStageUpPasses, AGroupThatEndsItsSalesOnlyLeavesAPassItsDays)
{
    const DateTimeOffset day = server.GameTime();
    server.EditDocument("shared/shop/pass_group_2", [](JsonValue& group) { group["is_extension_period"] = false; });
    const JsonValue bought = Buy(EncorePass);
    const JsonValue* pass = bought["pass_list"].FindItem("pass_id", JsonValue(EncorePass));
    ASSERT_TRUE(pass) << bought.ToJson();
    const auto expireAt = DateTimeOffset::TryParse((*pass)["pass_expire_at"].String());
    ASSERT_TRUE(expireAt) << pass->ToJson();
    EXPECT_EQ(*expireAt, StandIn::GameDayStart(day) + TimeSpan(14, 0, 0, 0)) << "fourteen game days";
}

// "Bonus for 7 days" gives seven bonuses, one a game day from the day she buys it: bought at noon, it runs out at
// the seventh change of day after, not a day later. Then it is hers no more: the lineup shows it as one to buy, with
// no bonus to receive, and she can buy it again, as its limit in a row allows.
TEST_F(StandInStageUpPasses, APassGivesItsBonusOnAsManyGameDaysAsItTells)
{
    constexpr int RookiePass = 1;
    const DateTimeOffset bought = server.GameTime();
    const JsonValue answer = Buy(RookiePass, 101);
    const JsonValue* pass = answer["pass_list"].FindItem("pass_id", JsonValue(RookiePass));
    ASSERT_TRUE(pass) << answer.ToJson();
    ASSERT_EQ((*pass)["receivable_days"], JsonValue(7));

    int bonuses = 0;
    for (int day = 0; day < 8; ++day) {
        server.SetGameTime(day == 0 ? bought + TimeSpan(0, 1, 0, 0)
                                    : StandIn::GameDayStart(bought) + TimeSpan(day, 1, 0, 0));
        const JsonValue received = ReceiveBonus(RookiePass);
        if (!received.Find("error_code"))
            ++bonuses;
        else
            EXPECT_EQ(day, 7) << received.ToJson();
    }
    EXPECT_EQ(bonuses, 7);
    EXPECT_EQ(ReceiveBonus(RookiePass)["error_code"], "Orvel.StageUpPass.OutOfBonusPeriodError");

    const JsonValue detail = Detail(1);
    EXPECT_EQ(detail["pass_group"]["is_daily_bonus_receive"], JsonValue(false));
    const JsonValue* ended = detail["pass_list"].FindItem("pass_id", JsonValue(RookiePass));
    ASSERT_TRUE(ended) << detail.ToJson();
    EXPECT_EQ((*ended)["is_pass_active"], JsonValue(false)) << ended->ToJson();
    EXPECT_EQ((*ended)["is_allow_purchase"], JsonValue(true)) << "once of two in a row";
    const JsonValue again = Buy(RookiePass, 101);
    EXPECT_FALSE(again.Find("error_code")) << again.ToJson();
    EXPECT_FALSE(ReceiveBonus(RookiePass).Find("error_code")) << "the new run's first bonus";
}

struct PassOnSale {
    int groupId, passId, coinType, daysLater;
    const char* why;
};

class StandInPassOnSale : public StandInStageUpPasses, public testing::WithParamInterface<PassOnSale> {};

// The lineup's "Bonus for N days" and the confirmation's days are the bonuses that the pass gives her if she buys it
// now: the Encore Pass of fourteen days, in a group whose bonuses end ten days after the sample's day, said 14 and gave
// 10 (a day later 9), its end cut to the group's as her purchase made it.
TEST_P(StandInPassOnSale, APassOnSaleTellsTheBonusesThatItWouldGiveHer)
{
    const PassOnSale& c = GetParam();
    server.SetGameTime(server.GameTime() + TimeSpan(c.daysLater, 0, 0, 0));
    const JsonValue detail = Detail(c.groupId);
    const JsonValue* offered = detail["pass_list"].FindItem("pass_id", JsonValue(c.passId));
    ASSERT_TRUE(offered && (*offered)["is_allow_purchase"] == JsonValue(true)) << detail.ToJson();
    const int told = (*offered)["receivable_days"].Int();

    const DateTimeOffset bought = server.GameTime();
    const JsonValue answer = Buy(c.passId, c.coinType);
    ASSERT_FALSE(answer.Find("error_code")) << answer.ToJson();
    int bonuses = 0;
    for (int day = 0; day <= 15; ++day) {
        server.SetGameTime(day == 0 ? bought + TimeSpan(0, 0, 1, 0)
                                    : StandIn::GameDayStart(bought) + TimeSpan(day, 1, 0, 0));
        if (!ReceiveBonus(c.passId).Find("error_code"))
            ++bonuses;
    }
    EXPECT_EQ(told, bonuses) << c.why;
}

INSTANTIATE_TEST_SUITE_P(, StandInPassOnSale,
                         testing::Values(PassOnSale{2, 4, 103, 0, "cut to its group's bonuses"},
                                         PassOnSale{2, 4, 103, 1, "a day later, a day fewer"},
                                         PassOnSale{1, 1, 101, 0, "a group that ends only its sales: all seven"}));

// Past its end a group whose end is that of its bonuses is no longer on offer: the list leaves it out and its passes
// are not sold. A group whose end closes only its sales stays listed while a pass bought before it runs, and sells
// nothing more; a pass is not sold past its own window either.
TEST_F(StandInStageUpPasses, AGroupPastItsEndIsNeitherListedNorSold)
{
    const auto listed = [&] {
        std::vector<int> ids;
        const JsonValue list = Post("/api/stage_up_pass/list", "{}");
        for (const JsonValue& group : list["list"].Items())
            ids.push_back(group["pass_group_id"].Int());
        return ids;
    };
    ASSERT_THAT(listed(), testing::ElementsAre(1, 2));
    const auto groupEnd = DateTimeOffset::TryParse(Detail()["pass_group"]["end_at"].String());
    ASSERT_TRUE(groupEnd);
    const JsonValue detail = Detail();
    const JsonValue window = *detail["pass_list"].FindItem("pass_id", JsonValue(EncorePass));
    const auto windowEnd = DateTimeOffset::TryParse(window["purchase_expire_at"].String());
    ASSERT_TRUE(windowEnd && *windowEnd < *groupEnd) << window.ToJson();

    server.SetGameTime(*windowEnd + TimeSpan(0, 1, 0, 0));
    EXPECT_EQ(Buy(EncorePass)["error_code"], "Orvel.StageUpPass.OutOfPurchasePeriodError") << "past its window";
    const auto canBuy = [&](const JsonValue& passes, int passId) {
        return (*passes.FindItem("pass_id", JsonValue(passId)))["is_allow_purchase"] == JsonValue(true);
    };
    EXPECT_FALSE(canBuy(Detail()["pass_list"], EncorePass)) << "the lineup offers it no more";
    server.SetGameTime(*groupEnd + TimeSpan(0, 1, 0, 0));
    EXPECT_THAT(listed(), testing::ElementsAre(1));

    server.EditDocument("shared/shop/pass_group_2", [](JsonValue& group) { group["is_extension_period"] = false; });
    server.EditDocument("shared/shop/pass_list_2", [](JsonValue& passes) {
        for (JsonValue& pass : passes["pass_list"].Items())
            pass.Remove("purchase_expire_at");
    });
    EXPECT_THAT(listed(), testing::ElementsAre(1)) << "no pass of it runs";
    server.SetGameTime(*groupEnd - TimeSpan(0, 1, 0, 0));
    EXPECT_TRUE(canBuy(Detail()["pass_list"], EncorePass)) << "no window of its own";
    ASSERT_FALSE(Buy(EncorePass).Find("error_code"));
    server.SetGameTime(*groupEnd + TimeSpan(0, 1, 0, 0));
    EXPECT_THAT(listed(), testing::ElementsAre(1, 2)) << "its pass runs on";
    EXPECT_FALSE(ReceiveBonus(EncorePass).Find("error_code"));
    EXPECT_EQ(Buy(3)["error_code"], "Orvel.StageUpPass.OutOfPurchasePeriodError") << "its sales are over";
}

} // namespace
} // namespace Orvel
