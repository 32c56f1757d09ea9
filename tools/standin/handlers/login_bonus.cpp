#include "tools/standin/login_bonuses.h"

#include "base/containers/collections.h"
#include "tools/standin/draws.h"
#include "tools/standin/holdings.h"
#include "tools/standin/master_rows.h"

#include <cmath>

namespace Orvel::StandIn {
namespace {

constexpr std::string_view SignInShop = "shared/signin/shop";

constexpr std::string_view LoginBonusTable = "login_bonuses.table";

/// The rewards of a table's rows whose `owner` column is `ownerId` and whose `column` is `value`.
JsonValue::Array RewardsWhere(Call& call, std::string_view table, std::string_view owner, int ownerId,
                              std::string_view column, int value)
{
    JsonValue::Array rewards;
    for (const MasterRow& row : MasterRows(call.player, LoginBonusTable, table))
        if (MasterInt(row, owner) == ownerId && MasterInt(row, column) == value)
            rewards.push_back(MasterReward(row));
    return rewards;
}

/// The name of the row with this id of a table of bonuses: the present box tells each bonus's rewards by it.
std::string BonusName(Call& call, std::string_view table, int id)
{
    for (const MasterRow& row : MasterRows(call.player, LoginBonusTable, table))
        if (MasterInt(row, "Id") == id)
            return row.at("Name");
    return "Login bonus";
}

/// What the present box says of a day's rewards of a bonus whose reward rows, of `table`, name it in `owner`: its name
/// and the day, or its name alone for a bonus of one day.
std::string DayMessage(Call& call, std::string_view table, std::string_view owner, int id, int day)
{
    const std::vector<MasterRow>& rewards = MasterRows(call.player, LoginBonusTable, fmt::format("{}Reward", table));
    const bool isOneDay = std::ranges::none_of(
        rewards, [&](const MasterRow& row) { return MasterInt(row, owner) == id && MasterInt(row, "Day") > 1; });
    const std::string name = BonusName(call, table, id);
    return isOneDay ? fmt::format("{}.", name) : fmt::format("{}, day {}.", name, day);
}

/// The last day for which a bonus whose reward rows, of `table`, name it in `owner` gives anything; 0 when none.
int LastDay(Call& call, std::string_view table, std::string_view owner, int id)
{
    int last = 0;
    for (const MasterRow& row : MasterRows(call.player, LoginBonusTable, fmt::format("{}Reward", table)))
        if (MasterInt(row, owner) == id)
            last = std::max(last, MasterInt(row, "Day"));
    return last;
}

/// The month of the master data that a game day falls in, by its start and end; the first when none holds it.
int MonthlyBonusId(Call& call, DateTime gameDay)
{
    const std::vector<MasterRow>& months = MasterRows(call.player, LoginBonusTable, "MonthlyLoginBonus");
    for (const MasterRow& month : months) {
        const DateTime start = GameDay(DateTime::Parse(month.at("StartAt")));
        const DateTime end = GameDay(DateTime::Parse(month.at("EndAt")));
        if (start <= gameDay && gameDay <= end)
            return MasterInt(month, "Id");
    }
    return months.empty() ? 0 : MasterInt(months.front(), "Id");
}

/// The day of the monthly calendar that a game day is: the master's month, the same for every player (a player who
/// comes in its middle sees the days before hers as missed), and the sample's months are of thirty days, the first of
/// them beginning on 28 May 2030.
int MonthlyDay(DateTime gameDay)
{
    const auto days = static_cast<int64_t>(std::floor((gameDay - DateTime(2030, 5, 28)).TotalDays()));
    return static_cast<int>(((days % 30) + 30) % 30) + 1;
}

/// Marks a day of the month received, with its reward and that of the count of days it reaches (one ticket for each
/// week, as the sample calendar gives them) in the present box.
void ReceiveMonthlyDay(Call& call, JsonValue& monthly, int day, std::string_view how)
{
    const int month = MonthlyBonusId(call, GameDay(call.now));
    JsonValue::Array& received = monthly["received_days"].Items();
    received.push_back(day);
    std::sort(received.begin(), received.end(),
              [](const JsonValue& left, const JsonValue& right) { return left.Int() < right.Int(); });
    const auto send = [&](JsonValue::Array rewards, std::string message) {
        if (!rewards.empty())
            SendPresents(call, std::move(rewards), message);
    };
    send(RewardsWhere(call, "MonthlyLoginBonusDailyReward", "MonthlyLoginBonusId", month, "Day", day),
         fmt::format("{}, day {}{}.", BonusName(call, "MonthlyLoginBonus", month), day, how));
    const int days = static_cast<int>(received.size());
    send(
        RewardsWhere(call, "MonthlyLoginBonusReceivedCountReward", "MonthlyLoginBonusId", month, "ReceivedCount", days),
        fmt::format("Reward for {} days of logging in.", days));
}

/// Days that may be made up in a month: one, and two more from VIP level 4, as the sample VIP bonuses give.
int CompensationLimit(Call& call)
{
    return 1 + (VipLevel(call) >= 4 ? 2 : 0);
}

/// Grants a missed day of this month's bonus, before today, while the month's count allows.
JsonValue Compensate(Call& call)
{
    JsonValue& signIn = call.Document(SignInShop);
    JsonValue* const monthly =
        signIn["monthly_login_bonuses"].FindItem("monthly_login_bonus_type", call.body["monthly_login_bonus_type"]);
    const int day = call.body["target_day"].Int();
    if (!monthly || day < 1 || day >= (*monthly)["target_day"].Int())
        throw Refusal{"Orvel.LoginBonus.CompensateTargetDayError"};
    JsonValue::Array& received = (*monthly)["received_days"].Items();
    if (Contains(received, JsonValue(day)))
        throw Refusal{"Orvel.LoginBonus.CompensateAlreadyReceivedError"};
    const int compensated = (*monthly)["compensated_count"].Int();
    if (compensated >= CompensationLimit(call))
        throw Refusal{"Orvel.LoginBonus.CompensateLimitOverError"};

    (*monthly)["compensated_count"] = compensated + 1;
    // The answer tells of no item, so the reward waits in the present box.
    ReceiveMonthlyDay(call, *monthly, day, ", made up");
    return JsonValue::Object{{"compensated_count", compensated + 1},
                             {"monthly_login_bonus_type", (*monthly)["monthly_login_bonus_type"]},
                             {"received_days", received},
                             {"target_day", day}};
}

/// The fortune's draw of the day: one of its groups, each rank as likely as any other, as its list of prizes shows them
/// side by side (`NextDraw`), and the rewards of the group drawn.
void DrawFortune(Call& call, JsonValue& fortune)
{
    const int lotteryId = fortune["lottery_login_bonus_id"].Int();
    std::vector<const MasterRow*> groups;
    for (const MasterRow& group : MasterRows(call.player, LoginBonusTable, "LotteryLoginBonusRewardGroup"))
        if (MasterInt(group, "LotteryLoginBonusId") == lotteryId)
            groups.push_back(&group);
    if (groups.empty())
        return;
    std::ranges::sort(groups, {}, [](const MasterRow* group) { return MasterInt(*group, "Rank"); });
    std::mt19937 random = NextDraw(call, "fortune_draws");
    const MasterRow& drawn = *groups.at(std::uniform_int_distribution<size_t>(0, groups.size() - 1)(random));
    const int groupId = MasterInt(drawn, "Id");
    fortune["received_rewards"].Items().push_back(
        JsonValue::Object{{"lottery_login_bonus_reward_group_id", groupId}, {"received_at", DateText(call.now)}});
    JsonValue::Array rewards;
    for (const MasterRow& row : MasterRows(call.player, LoginBonusTable, "LotteryLoginBonusReward"))
        if (MasterInt(row, "LotteryLoginBonusRewardGroupId") == groupId)
            rewards.push_back(MasterReward(row));
    if (!rewards.empty())
        SendPresents(call, std::move(rewards), fmt::format("{}.", BonusName(call, "LotteryLoginBonus", lotteryId)));
}

/// Whether a row of the master data's campaigns or fortunes runs at the moment.
bool IsInPeriod(const MasterRow& row, DateTimeOffset now)
{
    return DateTime::Parse(row.at("StartAt")) <= now.DateTime() && now.DateTime() <= DateTime::Parse(row.at("EndAt"));
}

/// Whether the row of a table of campaigns or fortunes with this id runs at the moment. One that has ended gives no
/// more days, though her sign-in still lists it.
bool RunsNow(Call& call, std::string_view table, int id)
{
    for (const MasterRow& row : MasterRows(call.player, LoginBonusTable, table))
        if (MasterInt(row, "Id") == id)
            return IsInPeriod(row, call.now);
    return false;
}

/// The campaigns and fortunes running now that her sign-in of the day did not list, as for one that began after it,
/// or that a new account's first sign-in had none of: each is received at once, with its first day's rewards (or the
/// fortune's draw of the day) in the present box, and kept in her sign-in, so that the days after go on from it and
/// nothing is given twice.
JsonValue CampaignReward(Call& call)
{
    JsonValue& signIn = call.Document(SignInShop);
    if (!signIn["campaign_login_bonus"].IsArray())
        signIn["campaign_login_bonus"] = JsonValue::Array{};
    if (!signIn["lottery_login_bonus"].IsArray())
        signIn["lottery_login_bonus"] = JsonValue::Array{};
    std::vector<int> known;
    for (const JsonValue& campaign : signIn["campaign_login_bonus"].Items())
        known.push_back(campaign["campaign_login_bonus_id"].Int());
    if (signIn["all_received_campaign_login_bonus_ids"].IsArray())
        for (const JsonValue& id : signIn["all_received_campaign_login_bonus_ids"].Items())
            known.push_back(id.Int());

    JsonValue::Array campaigns;
    for (const MasterRow& row : MasterRows(call.player, LoginBonusTable, "CampaignLoginBonus")) {
        const int id = MasterInt(row, "Id");
        if (!IsInPeriod(row, call.now) || Contains(known, id))
            continue;
        JsonValue::Array rewards = RewardsWhere(call, "CampaignLoginBonusReward", "CampaignLoginBonusId", id, "Day", 1);
        if (!rewards.empty())
            SendPresents(call, std::move(rewards),
                         DayMessage(call, "CampaignLoginBonus", "CampaignLoginBonusId", id, 1));
        JsonValue campaign = JsonValue::Object{{"campaign_login_bonus_id", id}, {"day", 1}, {"is_received", true}};
        signIn["campaign_login_bonus"].Items().push_back(campaign);
        campaigns.push_back(std::move(campaign));
    }
    JsonValue::Array fortunes;
    for (const MasterRow& row : MasterRows(call.player, LoginBonusTable, "LotteryLoginBonus")) {
        const JsonValue id = MasterInt(row, "Id");
        if (!IsInPeriod(row, call.now) || signIn["lottery_login_bonus"].FindItem("lottery_login_bonus_id", id))
            continue;
        JsonValue fortune = JsonValue::Object{
            {"lottery_login_bonus_id", id}, {"is_received", true}, {"received_rewards", JsonValue::Array{}}};
        DrawFortune(call, fortune);
        signIn["lottery_login_bonus"].Items().push_back(fortune);
        fortunes.push_back(std::move(fortune));
    }
    return JsonValue::Object{{"campaign_login_bonus", std::move(campaigns)},
                             {"lottery_login_bonus", std::move(fortunes)}};
}

const Routes loginBonusRoutes{
    {"/api/login_bonus/compensate", Compensate},
    {"/api/login_bonus/campaign/reward", CampaignReward},
};

} // namespace

void ReceiveLoginBonusesOfTheDay(Call& call)
{
    JsonValue& signIn = call.Document(SignInShop);
    const DateTime gameDay = GameDay(call.now);
    for (const char* kind : {"lottery_login_bonus", "beginner_login_bonus", "campaign_login_bonus",
                             "comeback_login_bonus", "monthly_login_bonuses"}) {
        if (!signIn[kind].IsArray())
            continue;
        for (JsonValue& bonus : signIn[kind].Items())
            bonus["is_received"] = false;
    }
    for (JsonValue& monthly : signIn["monthly_login_bonuses"].Items()) {
        const int day = MonthlyDay(gameDay);
        if (day < monthly["target_day"].Int()) {
            // A new month: its calendar starts empty.
            monthly["received_days"] = JsonValue::Array{};
            monthly["compensated_count"] = 0;
        }
        monthly["target_day"] = day;
        if (!Contains(monthly["received_days"].Items(), JsonValue(day))) {
            ReceiveMonthlyDay(call, monthly, day, "");
            monthly["is_received"] = true;
        }
    }
    for (JsonValue& campaign : signIn["campaign_login_bonus"].Items()) {
        if (!RunsNow(call, "CampaignLoginBonus", campaign["campaign_login_bonus_id"].Int()))
            continue;
        const int next = campaign["day"].Int() + 1;
        JsonValue::Array rewards = RewardsWhere(call, "CampaignLoginBonusReward", "CampaignLoginBonusId",
                                                campaign["campaign_login_bonus_id"].Int(), "Day", next);
        if (!rewards.empty()) {
            campaign["day"] = next;
            campaign["is_received"] = true;
            SendPresents(call, std::move(rewards),
                         DayMessage(call, "CampaignLoginBonus", "CampaignLoginBonusId",
                                    campaign["campaign_login_bonus_id"].Int(), next));
        }
    }
    if (signIn["beginner_login_bonus"].IsArray()) {
        // A week for beginners gives its days one a game day, from her first, and is gone from her sign-in on the day
        // after its last.
        JsonValue::Array& weeks = signIn["beginner_login_bonus"].Items();
        std::erase_if(weeks, [&](const JsonValue& week) {
            return week["day"].Int() >=
                   LastDay(call, "BeginnerLoginBonus", "BeginnerLoginBonusId", week["beginner_login_bonus_id"].Int());
        });
        for (JsonValue& week : weeks) {
            const int id = week["beginner_login_bonus_id"].Int();
            const int next = week["day"].Int() + 1;
            week["day"] = next;
            week["is_received"] = true;
            JsonValue::Array rewards =
                RewardsWhere(call, "BeginnerLoginBonusReward", "BeginnerLoginBonusId", id, "Day", next);
            if (!rewards.empty())
                SendPresents(call, std::move(rewards),
                             DayMessage(call, "BeginnerLoginBonus", "BeginnerLoginBonusId", id, next));
        }
    }
    for (JsonValue& fortune : signIn["lottery_login_bonus"].Items()) {
        if (!RunsNow(call, "LotteryLoginBonus", fortune["lottery_login_bonus_id"].Int()))
            continue;
        DrawFortune(call, fortune);
        fortune["is_received"] = true;
    }
    if (signIn["vip_login_bonus"].IsObject()) {
        const int level = VipLevel(call);
        JsonValue::Array rewards;
        for (const MasterRow& row : MasterRows(call.player, "player.table", "VipLoginBonus"))
            if (MasterInt(row, "VipLevel") == level)
                rewards.push_back(MasterReward(row));
        if (!rewards.empty())
            SendPresents(call, std::move(rewards), fmt::format("VIP {} login bonus.", level));
        signIn["vip_login_bonus"]["is_received"] = true;
    }
}

} // namespace Orvel::StandIn
