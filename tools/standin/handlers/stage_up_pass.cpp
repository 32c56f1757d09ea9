#include "base/containers/collections.h"
#include "tools/standin/holdings.h"
#include "tools/standin/home_badges.h"

#include <algorithm>
#include <optional>

namespace Orvel::StandIn {
namespace {

constexpr std::string_view PassListPath = "/api/stage_up_pass/list";

JsonValue& Group(Call& call, int groupId)
{
    const std::string name = fmt::format("shared/shop/pass_group_{}", groupId);
    if (!call.player.Has(name))
        throw Refusal{"Orvel.StageUpPass.OutOfPurchasePeriodError"};
    return call.Document(name);
}

JsonValue& Passes(Call& call, int groupId)
{
    return call.Document(fmt::format("shared/shop/pass_list_{}", groupId))["pass_list"];
}

int PassIntOrZero(const JsonValue& record, std::string_view key)
{
    return record[key].IsNull() ? 0 : record[key].Int();
}

bool IsTrue(const JsonValue& record, std::string_view key)
{
    return record[key] == JsonValue(true);
}

bool IsBonusReceivedToday(Call& call, const JsonValue& pass)
{
    return pass["daily_bonus_received_on"] == JsonValue(GameDayText(call.now));
}

/// The pass as the client reads it: today's bonus is taken or it is not.
JsonValue Shown(Call& call, JsonValue pass)
{
    pass["is_daily_bonus_received"] = IsTrue(pass, "is_pass_active") && IsBonusReceivedToday(call, pass);
    pass.Remove("daily_bonus_received_on");
    return call.player.Expand(pass, call.now);
}

/// Where the group's end is the end of its bonuses (its extension period), the moment they end; none otherwise.
std::optional<DateTimeOffset> BonusesEndOf(Call& call, int groupId)
{
    const JsonValue group = call.player.Expand(Group(call, groupId), call.now);
    if (!IsTrue(group, "is_extension_period") || !group["end_at"].IsString())
        return std::nullopt;
    return DateTimeOffset::TryParse(group["end_at"].String());
}

/// The end of a pass bought now: its days counted in game days from today's, so that a pass of seven days gives seven
/// bonuses whatever the hour; but no later than the group's bonuses end: the pass runs out with its group.
DateTimeOffset EndIfBoughtNow(Call& call, const JsonValue& pass, int groupId)
{
    DateTimeOffset end = GameDayStart(call.now) + TimeSpan(PassIntOrZero(pass, "receivable_days"), 0, 0, 0);
    if (const auto groupEnd = BonusesEndOf(call, groupId); groupEnd && *groupEnd < end)
        end = *groupEnd;
    return end;
}

/// The game days on which a pass bought now would give its bonus: fewer than its own days where its group's bonuses
/// end first.
int BonusDaysIfBoughtNow(Call& call, const JsonValue& pass, int groupId)
{
    const TimeSpan span = EndIfBoughtNow(call, pass, groupId) - GameDayStart(call.now);
    const int64_t day = TimeSpan(1, 0, 0, 0).Ticks();
    return static_cast<int>(std::max<int64_t>(0, (span.Ticks() + day - 1) / day));
}

bool IsSaleOver(Call& call, const JsonValue& pass, int groupId);

/// The group's passes as the client reads them: one past the end of its sale cannot be bought now, as a purchase of it
/// would be refused; and one that she can buy tells the days of bonuses that it would give her, which her purchase and
/// the pass's confirmation say alike.
JsonValue ShownPasses(Call& call, int groupId)
{
    JsonValue::Array passes;
    for (const JsonValue& pass : Passes(call, groupId).Items()) {
        JsonValue shown = Shown(call, pass);
        if (IsTrue(pass, "is_allow_purchase") && IsSaleOver(call, pass, groupId))
            shown["is_allow_purchase"] = false;
        if (!IsTrue(pass, "is_pass_active"))
            shown["receivable_days"] = BonusDaysIfBoughtNow(call, pass, groupId);
        passes.push_back(std::move(shown));
    }
    return passes;
}

/// Whether the pass's bonus period is over: its own end passed, or its group's bonuses ended.
bool IsBonusPeriodOver(Call& call, const JsonValue& pass, int groupId)
{
    const auto expireAt =
        pass["pass_expire_at"].IsString() ? DateTimeOffset::TryParse(pass["pass_expire_at"].String()) : std::nullopt;
    const auto groupEnd = BonusesEndOf(call, groupId);
    return (expireAt && call.now >= *expireAt) || (groupEnd && call.now >= *groupEnd);
}

/// A pass whose bonus period is over is hers no more: it is no longer running, and it can be bought again unless it
/// was bought as often in a row as its limit allows.
void EndPassesPastTheirPeriod(Call& call, int groupId)
{
    for (JsonValue& pass : Passes(call, groupId).Items()) {
        if (!IsTrue(pass, "is_pass_active") || !IsBonusPeriodOver(call, call.player.Expand(pass, call.now), groupId))
            continue;
        const int limit = PassIntOrZero(pass, "consecutive_purchase_limit");
        pass["is_pass_active"] = false;
        pass["is_allow_purchase"] = limit == 0 || PassIntOrZero(pass, "consecutive_purchased_count") < limit;
        pass["daily_bonus_received_on"] = JsonValue();
    }
}

/// Whether a running pass of the group has today's bonus to give.
bool HasBonusToday(Call& call, int groupId)
{
    return Any(Passes(call, groupId).Items(), [&](const JsonValue& pass) {
        return IsTrue(pass, "is_pass_active") && !IsBonusReceivedToday(call, pass) &&
               !IsBonusPeriodOver(call, call.player.Expand(pass, call.now), groupId);
    });
}

/// The group record, with its bonus mark following its passes; a pass past its period is ended first.
JsonValue ShownGroup(Call& call, int groupId)
{
    EndPassesPastTheirPeriod(call, groupId);
    JsonValue& group = Group(call, groupId);
    group["is_daily_bonus_receive"] = HasBonusToday(call, groupId);
    return call.player.Expand(group, call.now);
}

/// The groups on sale, by the list's references to them.
std::vector<int> GroupIds(Call& call)
{
    std::vector<int> ids;
    for (const JsonValue& entry : call.Document(PassListPath)["list"].Items()) {
        const std::string& ref = entry["$ref"].String();
        ids.push_back(std::stoi(ref.substr(ref.rfind('_') + 1)));
    }
    return ids;
}

/// The group that sells the pass, or a refusal.
int GroupOf(Call& call, int passId)
{
    for (const int groupId : GroupIds(call))
        if (Passes(call, groupId).FindItem("pass_id", JsonValue(passId)))
            return groupId;
    throw Refusal{"Orvel.StageUpPass.OutOfPurchasePeriodError"};
}

/// Whether a group has nothing left to offer: its end has come, and it gives no more bonuses, as a group whose end is
/// that of its bonuses does not; one whose end closes only its sales gives them while a pass bought before runs.
bool IsGroupOver(Call& call, const JsonValue& group)
{
    const auto end = group["end_at"].IsString() ? DateTimeOffset::TryParse(group["end_at"].String()) : std::nullopt;
    if (!end || call.now < *end)
        return false;
    const int groupId = group["pass_group_id"].Int();
    return IsTrue(group, "is_extension_period") || !Any(Passes(call, groupId).Items(), [&](const JsonValue& pass) {
               return IsTrue(pass, "is_pass_active") &&
                      !IsBonusPeriodOver(call, call.player.Expand(pass, call.now), groupId);
           });
}

/// The groups on offer, each with its bonus mark as its passes have it.
JsonValue PassGroupList(Call& call)
{
    JsonValue::Array groups;
    for (const int groupId : GroupIds(call))
        if (JsonValue group = ShownGroup(call, groupId); !IsGroupOver(call, group))
            groups.push_back(std::move(group));
    return JsonValue::Object{{"list", std::move(groups)}};
}

/// Whether the pass is past the end of its sale: its group's end, or its own window's.
bool IsSaleOver(Call& call, const JsonValue& pass, int groupId)
{
    const JsonValue group = call.player.Expand(Group(call, groupId), call.now);
    const JsonValue shown = call.player.Expand(pass, call.now);
    for (const JsonValue* at : {&group["end_at"], &shown["purchase_expire_at"]})
        if (const auto end = at->IsString() ? DateTimeOffset::TryParse(at->String()) : std::nullopt;
            end && call.now >= *end)
            return true;
    return false;
}

JsonValue PassDetail(Call& call)
{
    const int groupId = call.body["pass_group_id"].Int();
    return JsonValue::Object{{"pass_group", ShownGroup(call, groupId)}, {"pass_list", ShownPasses(call, groupId)}};
}

/// Spends the price and starts the pass; the next stage opens, and the group is no more one that she has not bought
/// from. A limited pass sells out after its limit in a row.
JsonValue BuyPass(Call& call)
{
    const int passId = call.body["pass_id"].Int();
    const int groupId = GroupOf(call, passId);
    EndPassesPastTheirPeriod(call, groupId);
    JsonValue::Array& passes = Passes(call, groupId).Items();
    const int index = FindIndex(passes, [&](const JsonValue& pass) { return pass["pass_id"].Int() == passId; });
    JsonValue& pass = passes[static_cast<size_t>(index)];

    const int limit = PassIntOrZero(pass, "consecutive_purchase_limit");
    const int count = PassIntOrZero(pass, "consecutive_purchased_count");
    if (IsTrue(pass, "is_pass_active") || !IsTrue(pass, "is_allow_purchase") || (limit > 0 && count >= limit) ||
        IsSaleOver(call, pass, groupId))
        throw Refusal{"Orvel.StageUpPass.OutOfPurchasePeriodError"};

    const JsonValue& price = pass["payment_item"];
    const ItemType type = ItemType(price["type"].Int());
    const JsonValue& held = call.body["current_item_info"];
    if (held["type"].Int() != price["type"].Int() ||
        held["quantity"].Long() != Possession(call, type, price["id"].Int()))
        throw Refusal{"Orvel.StageUpPass.NotSyncItemPossessionError"};

    // A price in coins of either kind is paid from both, the free ones first.
    JsonValue::Array spent = Spend(call, type, price["id"].Int(), price["quantity"].Long());
    pass["is_pass_active"] = true;
    pass["is_allow_purchase"] = false;
    pass["consecutive_purchased_count"] = count + 1;
    pass["pass_expire_at"] = EndIfBoughtNow(call, pass, groupId).ToString("yyyy-MM-ddTHH:mm:ssK");
    pass["daily_bonus_received_on"] = JsonValue();
    if (index + 1 < Count(passes) && !IsTrue(passes[static_cast<size_t>(index) + 1], "is_pass_active"))
        passes[static_cast<size_t>(index) + 1]["is_allow_purchase"] = true;
    // The home tells the period groups that she has not bought from, which the pass's badges stand on.
    std::erase_if(call.Document(HomeShopDocument)["stage_up_pass_period_pass_group_ids"].Items(),
                  [&](const JsonValue& id) { return id.Int() == groupId; });

    return JsonValue::Object{{"pass_group", ShownGroup(call, groupId)},
                             {"pass_id", passId},
                             {"pass_list", ShownPasses(call, groupId)},
                             {"updated_items", std::move(spent)}};
}

/// Gives a running pass's daily rewards, once a game day.
JsonValue ReceiveDailyBonus(Call& call)
{
    const int passId = call.body["pass_id"].Int();
    const int groupId = GroupOf(call, passId);
    JsonValue& pass = *Passes(call, groupId).FindItem("pass_id", JsonValue(passId));
    if (!IsTrue(pass, "is_pass_active") || IsBonusPeriodOver(call, call.player.Expand(pass, call.now), groupId))
        throw Refusal{"Orvel.StageUpPass.OutOfBonusPeriodError"};
    if (IsBonusReceivedToday(call, pass))
        throw Refusal{"Orvel.StageUpPass.AlreadyReceivedDailyBonusError"};
    pass["daily_bonus_received_on"] = GameDayText(call.now);
    const JsonValue::Array given = GiveItems(call, pass["daily_rewards"]);
    return JsonValue::Object{
        {"pass_group", ShownGroup(call, groupId)}, {"pass_list", ShownPasses(call, groupId)}, {"updated_items", given}};
}

const Routes stageUpPassRoutes{
    {PassListPath, PassGroupList},
    {"/api/stage_up_pass/detail", PassDetail},
    {"/api/stage_up_pass/buy", BuyPass},
    {"/api/stage_up_pass/receive_daily_bonus", ReceiveDailyBonus},
};

} // namespace
void ShowStageUpPassBadge(Call& call)
{
    call.Document(HomeShopDocument)["has_stage_up_pass_reward"] =
        Any(GroupIds(call), [&](int groupId) { return HasBonusToday(call, groupId); });
}

} // namespace Orvel::StandIn
