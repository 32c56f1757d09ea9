#include "base/containers/collections.h"
#include "tools/standin/holdings.h"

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

    received.push_back(day);
    std::sort(received.begin(), received.end(),
              [](const JsonValue& left, const JsonValue& right) { return left.Int() < right.Int(); });
    (*monthly)["compensated_count"] = compensated + 1;
    // The answer tells of no item, so the reward waits in the present box, and so does the reward of the count of
    // days that the day made up reaches: one ticket for each week, as the sample calendar gives them.
    SendPresents(call, JsonValue::Array{DayReward(day)}, fmt::format("Login bonus of day {}, made up.", day));
    if (const int days = static_cast<int>(received.size()); days % 7 == 0 && days <= 28)
        SendPresents(call,
                     JsonValue::Array{JsonValue::Object{
                         {"type", ToInt(ItemType::consumable_item)}, {"id", 10}, {"quantity", days / 7}}},
                     fmt::format("Reward for {} days of logging in.", days));
    return JsonValue::Object{{"compensated_count", compensated + 1},
                             {"monthly_login_bonus_type", (*monthly)["monthly_login_bonus_type"]},
                             {"received_days", received},
                             {"target_day", day}};
}

const Routes loginBonusRoutes{
    {"/api/login_bonus/compensate", Compensate},
};

} // namespace
} // namespace Orvel::StandIn
