#include "tools/standin/login_bonuses.h"

#include "base/containers/collections.h"
#include "tools/standin/holdings.h"

#include <cmath>

namespace Orvel::StandIn {
namespace {

constexpr std::string_view SignInShop = "shared/signin/shop";

/// The reward of a day of the sample monthly calendar: money, an item, then coins, in turn.
JsonValue::Object DayReward(int day)
{
    const int n = (day - 1) / 3;
    switch ((day - 1) % 3) {
    case 0: return {{"type", ToInt(ItemType::money)}, {"id", 0}, {"quantity", 2000 + 500 * n}};
    case 1: return {{"type", ToInt(ItemType::consumable_item)}, {"id", n + 1}, {"quantity", 5}};
    default: return {{"type", ToInt(ItemType::free_coin)}, {"id", 0}, {"quantity", 50}};
    }
}

/// The reward of a day of a campaign, as the sample's campaigns give them: the festival's medals for five days, and
/// one day's present of the other two. None for a day past a campaign's last.
std::optional<JsonValue::Object> CampaignReward(int campaignId, int day)
{
    if (campaignId == 1 && day <= 5)
        return JsonValue::Object{{"type", ToInt(ItemType::medal)}, {"id", 3}, {"quantity", 10 * day}};
    if (campaignId == 2 && day == 1)
        return JsonValue::Object{{"type", ToInt(ItemType::free_coin)}, {"id", 0}, {"quantity", 300}};
    if (campaignId == 3 && day == 1)
        return JsonValue::Object{{"type", ToInt(ItemType::still)}, {"id", 13}, {"quantity", 1}};
    return std::nullopt;
}

/// The beginner's week: coins on the odd days, items on the even ones, and tickets on the seventh.
std::optional<JsonValue::Object> BeginnerReward(int day)
{
    if (day < 1 || day > 7)
        return std::nullopt;
    if (day == 7)
        return JsonValue::Object{{"type", ToInt(ItemType::consumable_item)}, {"id", 10}, {"quantity", 10}};
    const int n = (day + 1) / 2;
    if (day % 2 == 1)
        return JsonValue::Object{{"type", ToInt(ItemType::free_coin)}, {"id", 0}, {"quantity", 100 * n}};
    return JsonValue::Object{{"type", ToInt(ItemType::consumable_item)}, {"id", n + 2}, {"quantity", 10}};
}

/// The day of the monthly calendar that a game day is: the sample's months are of thirty days, the first of them
/// beginning on 28 May 2030.
int MonthlyDay(DateTime gameDay)
{
    const auto days = static_cast<int64_t>(std::floor((gameDay - DateTime(2030, 5, 28)).TotalDays()));
    return static_cast<int>(((days % 30) + 30) % 30) + 1;
}

/// Marks a day of the month received, with its reward and that of the count of days it reaches (one ticket for each
/// week, as the sample calendar gives them) in the present box.
void ReceiveMonthlyDay(Call& call, JsonValue& monthly, int day, std::string_view how)
{
    JsonValue::Array& received = monthly["received_days"].Items();
    received.push_back(day);
    std::sort(received.begin(), received.end(),
              [](const JsonValue& left, const JsonValue& right) { return left.Int() < right.Int(); });
    SendPresents(call, JsonValue::Array{DayReward(day)}, fmt::format("Login bonus of day {}{}.", day, how));
    if (const int days = static_cast<int>(received.size()); days % 7 == 0 && days <= 28)
        SendPresents(call,
                     JsonValue::Array{JsonValue::Object{
                         {"type", ToInt(ItemType::consumable_item)}, {"id", 10}, {"quantity", days / 7}}},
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

/// The fortune's draw of the day: the first, second or third prize, in turn over the days.
void DrawFortune(Call& call, JsonValue& fortune, DateTime gameDay)
{
    const auto days = static_cast<int64_t>(std::floor((gameDay - DateTime(2030, 1, 1)).TotalDays()));
    const int rank = static_cast<int>(((days * 7) % 3 + 3) % 3) + 1;
    fortune["received_rewards"].Items().push_back(
        JsonValue::Object{{"lottery_login_bonus_reward_group_id", rank}, {"received_at", DateText(call.now)}});
    SendPresents(
        call,
        JsonValue::Array{JsonValue::Object{{"type", ToInt(ItemType::free_coin)}, {"id", 0}, {"quantity", 300 / rank}}},
        "The daily fortune.");
}

const Routes loginBonusRoutes{
    {"/api/login_bonus/compensate", Compensate},
};

} // namespace

void ReceiveLoginBonusesOfTheDay(Call& call)
{
    JsonValue& signIn = call.Document(SignInShop);
    const DateTime gameDay = call.now.AddHours(-5).Date();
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
        const int next = campaign["day"].Int() + 1;
        if (const auto reward = CampaignReward(campaign["campaign_login_bonus_id"].Int(), next)) {
            campaign["day"] = next;
            campaign["is_received"] = true;
            SendPresents(call, JsonValue::Array{*reward}, fmt::format("Campaign login bonus, day {}.", next));
        }
    }
    if (signIn["beginner_login_bonus"].IsArray()) {
        for (JsonValue& week : signIn["beginner_login_bonus"].Items()) {
            const int next = week["day"].Int() + 1;
            if (const auto reward = BeginnerReward(next)) {
                week["day"] = next;
                week["is_received"] = true;
                SendPresents(call, JsonValue::Array{*reward}, fmt::format("Beginner login bonus, day {}.", next));
            }
        }
    }
    for (JsonValue& fortune : signIn["lottery_login_bonus"].Items()) {
        DrawFortune(call, fortune, gameDay);
        fortune["is_received"] = true;
    }
    if (signIn["vip_login_bonus"].IsObject())
        signIn["vip_login_bonus"]["is_received"] = true;
}

} // namespace Orvel::StandIn
