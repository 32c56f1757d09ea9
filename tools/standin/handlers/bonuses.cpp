/*
 * Sells the bonus shop's articles and pays out its count rewards and the steps of two daily charge
 * campaigns. Progress lives in the player's stored documents, which the handlers change in place,
 * and in one note that tallies shop purchases. CountPaidCoinsGained raises the day's coin tally
 * and marks the steps it reaches; the receive handlers then pay the marked entries once each. The
 * two Turn functions move this state on to a new day: the shop's tally must be seeded before daily
 * counts are cleared, and the extended campaign advances only from a day with something achieved.
 * ShowChargeBonusBadges reads the same flags to tell the home screen what is still waiting.
 */
#include "base/containers/collections.h"
#include "tools/standin/charge_bonuses.h"
#include "tools/standin/holdings.h"
#include "tools/standin/home_badges.h"

namespace Orvel::StandIn {
namespace {

// Only a JSON true counts as set: a null, a 0 or a false reads as not set.
bool IsSet(const JsonValue& record, std::string_view key)
{
    return record[key] == JsonValue(true);
}

struct Limit {
    int max = 0;
    /// The refusal of a purchase past it.
    const char* error = nullptr;
};

/// The one limit that a sample article has; a `max` of 0 when it has none.
Limit LimitOf(const JsonValue& article)
{
    static constexpr std::pair<const char*, const char*> limits[] = {
        {"daily_max_quantity", "Orvel.BonusShop.BonusShopOutOfDailyLimitError"},
        {"weekly_max_quantity", "Orvel.BonusShop.BonusShopOutOfWeeklyLimitError"},
        {"monthly_max_quantity", "Orvel.BonusShop.BonusShopOutOfMonthlyLimitError"},
        {"total_max_quantity", "Orvel.BonusShop.BonusShopOutOfTotalLimitError"},
    };
    // The first field that is not null wins, so the order of the table decides if an article ever
    // carries two.
    for (const auto& [key, error] : limits) {
        if (!article[key].IsNull())
            return {article[key].Int(), error};
    }
    // Buy tests for a max above 0 before it reads the error, so the null error here is never
    // thrown.
    return {};
}

constexpr std::string_view BonusShop = "/api/bonus_shop/detail";
constexpr const char* BonusShopPurchasesNote = "bonus_shop_purchases";

/// Every purchase that she made in the bonus shop, which its count rewards count. An article's `current_quantity`
/// counts only its limit's period, so her notes keep the whole; they begin with what her articles told before.
JsonValue& BonusShopPurchases(Call& call)
{
    JsonValue& tally = call.player.notes[BonusShopPurchasesNote];
    // Seeds the note once, while it is not yet a number: articles that show 2 and 3 bought start
    // it at 5. Later calls return the note as it is, so whoever changes an article's count must
    // call this first, or the seed comes out wrong.
    if (!tally.IsNumber())
        tally = Sum(call.Document(BonusShop)["shop_article_list"].Items(),
                    [](const JsonValue& article) { return article["current_quantity"].Long(); });
    return tally;
}

/// The bonus shop opens, sells and pays its bonuses until the end that its banner tells; past it, each is refused.
void RequireOpenBonusShop(Call& call)
{
    const JsonValue& info = call.Document(BonusShop)["shop_info"];
    const auto end = DateTimeOffset::TryParse(call.player.Expand(info["end_at"], call.now).String());
    // The end itself is already too late, and an end that cannot be read as a time leaves the shop
    // open.
    if (end && call.now >= *end)
        throw Refusal{"Orvel.BonusShop.BonusShopOutOfTermError"};
}

JsonValue BonusShopDetail(Call& call)
{
    RequireOpenBonusShop(call);
    return call.Answer();
}

// Here `is_purchased` means that the bonus is earned, not paid out. With 12 purchases a bonus
// whose number is 10 is set and one whose number is 15 is cleared.
void MarkEarnedBonuses(JsonValue& shop, int64_t purchases)
{
    for (JsonValue& bonus : shop["count_reward_list"].Items())
        bonus["is_purchased"] = bonus["number"].Long() <= purchases;
}

JsonValue Buy(Call& call)
{
    RequireOpenBonusShop(call);
    JsonValue& shop = call.Document(BonusShop);
    // Taken before the article's count is raised below: a tally seeded afterwards would already
    // hold this purchase, and the addition further down would count it twice.
    JsonValue& purchases = BonusShopPurchases(call);
    JsonValue* const article = shop["shop_article_list"].FindItem("shop_article_id", call.body["shop_article_id"]);
    if (!article)
        throw Refusal{"Orvel.BonusShop.BonusShopOutOfTermError"};
    const int quantity = call.body["quantity"].Int();
    const int bought = (*article)["current_quantity"].Int() + quantity;
    const Limit limit = LimitOf(*article);
    // The limit covers what was bought before as well. With a limit of 5 and 3 bought, 3 more make
    // 6 and are refused, while 2 more make 5, pass, and mark the article as sold out. The test
    // stands before the spending, so a purchase refused here costs nothing.
    if (limit.max > 0 && bought > limit.max)
        throw Refusal{limit.error};

    // A price in coins is paid from coins of every kind, as the client counts what the player holds.
    const JsonValue& price = (*article)["payment_item"];
    // The list starts with what the payment changed and then takes each reward, so that one answer
    // tells both sides of the purchase.
    JsonValue::Array updated =
        Spend(call, ItemType(price["item_type"].Int()), price["item_id"].Int(), price["quantity"].Long() * quantity);
    for (const JsonValue& reward : (*article)["rewards"].Items())
        updated.push_back(ChangeHolding(call, ItemType(reward["type"].Int()), reward["id"].Int(),
                                        reward["quantity"].Long() * quantity));
    (*article)["current_quantity"] = bought;
    (*article)["is_sold_out"] = bought == limit.max;
    purchases = purchases.Long() + quantity;
    // Runs after the tally is raised and before the answer is built, so `count_rewards` already
    // shows the bonuses that this purchase earned.
    MarkEarnedBonuses(shop, purchases.Long());

    return JsonValue::Object{{"shop_article_id", call.body["shop_article_id"]},
                             {"shop_article", *article},
                             {"quantity", quantity},
                             {"count_rewards", shop["count_reward_list"]},
                             {"updated_items", updated}};
}

JsonValue ReceiveBonus(Call& call)
{
    RequireOpenBonusShop(call);
    JsonValue& bonuses = call.Document(BonusShop)["count_reward_list"];
    JsonValue* const bonus = bonuses.FindItem("count_reward_id", call.body["count_reward_id"]);
    // An unknown id and a bonus not yet earned get the same refusal; only an earned one can reach
    // the check for a second claim.
    if (!bonus || !IsSet(*bonus, "is_purchased"))
        throw Refusal{"Orvel.BonusShop.CountRewardCanNotReceiveError"};
    if (IsSet(*bonus, "is_received"))
        throw Refusal{"Orvel.BonusShop.CountRewardAlreadyReceivedError"};

    (*bonus)["is_received"] = true;
    // The flag is set before this answer is put together, so the list in it shows the bonus as
    // received.
    return JsonValue::Object{{"count_rewards", bonuses},
                             {"updated_items", GiveItems(call, JsonValue::Array{(*bonus)["reward"]})}};
}

constexpr std::string_view DailyTop = "/api/daily_charge_bonus/top";
constexpr std::string_view DailyExTop = "/api/daily_charge_bonus_ex/top";
constexpr const char* DailyOutOfTerm = "Orvel.DailyChargeBonus.OutOfTermError";
constexpr const char* DailyExOutOfTerm = "Orvel.DailyChargeBonusEx.OutOfTermError";

/// Her campaign, while it runs: one asked for by another id, or one past its end, is refused with `error`.
JsonValue& RunningCampaign(Call& call, std::string_view document, const char* error)
{
    JsonValue& campaign = call.Document(document)["campaign"];
    // A request without a `campaign_id` passes; the id is compared only when one was sent.
    if (const JsonValue* asked = call.body.Find("campaign_id"); asked && *asked != campaign["campaign_id"])
        throw Refusal{error};
    const auto end = DateTimeOffset::TryParse(call.player.Expand(campaign["end_at"], call.now).String());
    if (end && call.now >= *end)
        throw Refusal{error};
    return campaign;
}

/// The paid coins that she gained today, which both campaigns count from one tally, the extended campaign's.
int64_t GainedToday(Call& call)
{
    return call.Document(DailyExTop)["campaign"]["gained_paid_coin_today"].Long();
}

/// What today's gains reach: of the plain campaign, its first step not yet achieved, once a day; of the extended one,
/// each level of the day she is on.
void MarkReachedSteps(Call& call)
{
    const int64_t gained = GainedToday(call);
    JsonValue& daily = call.Document(DailyTop)["campaign"];
    // Once a step has been achieved today, further gains leave the plain campaign alone, however
    // large they are.
    if (!IsSet(daily, "is_achieved_today")) {
        for (JsonValue& step : daily["steps"].Items()) {
            if (IsSet(step, "is_achieved"))
                continue;
            if (step["required_paid_coin"].Long() <= gained) {
                step["is_achieved"] = true;
                daily["is_achieved_today"] = true;
            }
            // Stops at the first open step whether or not it was reached. With steps at 100 and
            // 200 and 300 gained, only the first is marked; going on would mark both in one day.
            break;
        }
    }
    JsonValue& extended = call.Document(DailyExTop)["campaign"];
    JsonValue* today = extended["steps"].FindItem("day", extended["current_step_day"]);
    // TurnChargeBonusDay sets the day to 0 after the last step; when no step carries the current
    // day, no group is marked.
    if (!today)
        return;
    for (JsonValue& group : (*today)["reward_groups"].Items()) {
        // The coins needed are listed once for the campaign and matched to a group by
        // `reward_index`. Levels at 100, 200 and 500 with 300 gained mark the first two groups in
        // one go.
        const JsonValue* level = extended["required_paid_coins"].FindItem("reward_index", group["reward_index"]);
        if (level && (*level)["required_paid_coin"].Long() <= gained)
            group["is_achieved"] = true;
    }
}

/// Marks a step or a reward group as received, if it was asked for and is due.
bool Take(JsonValue& entry, const char* idKey, const JsonValue& wantedIds)
{
    // False leaves the entry untouched. True also marks it, so the caller must hand out the
    // reward: a second call for the same entry returns false.
    if (!Contains(wantedIds.Items(), entry[idKey]) || !IsSet(entry, "is_achieved") ||
        IsSet(entry, "is_reward_received"))
        return false;
    entry["is_reward_received"] = true;
    return true;
}

JsonValue ReceiveDaily(Call& call)
{
    JsonValue::Array ids;
    JsonValue::Array updated;
    // Goes through the campaign's steps, not the ids asked for, so an id sent twice pays once, and
    // one that is unknown or not due is passed over without a refusal. The answer lists only the
    // ids that were paid.
    for (JsonValue& step : RunningCampaign(call, DailyTop, DailyOutOfTerm)["steps"].Items()) {
        if (Take(step, "step_id", call.body["step_ids"])) {
            ids.push_back(step["step_id"]);
            Append(updated, GiveItems(call, step["rewards"]));
        }
    }
    return JsonValue::Object{{"step_ids", ids}, {"updated_items", updated}};
}

JsonValue ReceiveDailyEx(Call& call)
{
    JsonValue& campaign = RunningCampaign(call, DailyExTop, DailyExOutOfTerm);
    JsonValue::Array ids;
    JsonValue::Array rewards;
    // Looks at the groups of each day, not just the current one, so a reward achieved on an
    // earlier day can still be claimed.
    for (JsonValue& step : campaign["steps"].Items()) {
        for (JsonValue& group : step["reward_groups"].Items()) {
            if (Take(group, "reward_group_id", call.body["reward_group_ids"])) {
                ids.push_back(group["reward_group_id"]);
                rewards.push_back(group["reward"]);
            }
        }
    }
    return JsonValue::Object{{"reward_group_ids", ids},
                             {"current_step_day", campaign["current_step_day"]},
                             {"updated_items", GiveItems(call, rewards)}};
}

JsonValue DailyTopAnswer(Call& call)
{
    // Called only for its refusals; the campaign that it returns is not needed here.
    RunningCampaign(call, DailyTop, DailyOutOfTerm);
    // Has to come before the answer is taken, so that steps reached by today's gains can show in
    // it.
    MarkReachedSteps(call);
    JsonValue answer = call.Answer();
    // CountPaidCoinsGained raises only the extended campaign's tally, so the plain campaign's
    // figure is filled in from there.
    answer["campaign"]["gained_paid_coin_today"] = GainedToday(call);
    return answer;
}

JsonValue DailyExTopAnswer(Call& call)
{
    RunningCampaign(call, DailyExTop, DailyExOutOfTerm);
    MarkReachedSteps(call);
    return call.Answer();
}

const Routes bonusesRoutes{
    {"/api/daily_charge_bonus/top", DailyTopAnswer},
    {"/api/daily_charge_bonus_ex/top", DailyExTopAnswer},
    {"/api/bonus_shop/detail", BonusShopDetail},
    {"/api/bonus_shop/buy", Buy},
    {"/api/bonus_shop/receive", ReceiveBonus},
    {"/api/daily_charge_bonus/receive", ReceiveDaily},
    {"/api/daily_charge_bonus_ex/receive", ReceiveDailyEx},
};

} // namespace

// Adds to the tally and marks at once, so rewards can be received and badges shown without opening
// a campaign's screen first. A tally of 100 and a gain of 50 are marked against 150.
void CountPaidCoinsGained(Call& call, int64_t gained)
{
    JsonValue& tally = call.Document(DailyExTop)["campaign"]["gained_paid_coin_today"];
    tally = tally.Long() + gained;
    MarkReachedSteps(call);
}

// Moves the extended campaign to its next day if the current one has at least one achieved group;
// received or not makes no difference. Without one, the same day is offered again.
void TurnChargeBonusDay(Call& call)
{
    if (!call.player.Has(DailyExTop))
        return;
    JsonValue& campaign = call.Document(DailyExTop)["campaign"];
    const int day = campaign["current_step_day"].Int();
    const JsonValue* today = campaign["steps"].FindItem("day", day);
    if (!today ||
        !Any((*today)["reward_groups"].Items(), [](const JsonValue& group) { return IsSet(group, "is_achieved"); }))
        return;
    const bool isLast = !campaign["steps"].FindItem("day", day + 1);
    // The day after the last is 0: with steps for days 1 to 3, day 2 becomes 3 and day 3 becomes
    // 0.
    campaign["current_step_day"] = isLast ? 0 : day + 1;
}

void TurnBonusShopDay(Call& call)
{
    if (!call.player.Has(BonusShop))
        return;
    // Called for its seeding alone. If the note were first made after the loop below, purchases of
    // the daily articles would be missing from it, and count rewards would need them again.
    BonusShopPurchases(call);
    for (JsonValue& article : call.Document(BonusShop)["shop_article_list"].Items()) {
        // Articles with a weekly, monthly or total limit, or with none, keep their counts over the
        // change of day.
        if (article["daily_max_quantity"].IsNull())
            continue;
        article["current_quantity"] = 0;
        article["is_sold_out"] = false;
    }
}

void ShowChargeBonusBadges(Call& call)
{
    // The same two conditions under which Take pays an entry, so a badge shows for what can be
    // claimed; the two must be changed together.
    const auto isWaiting = [](const JsonValue& entry) {
        return IsSet(entry, "is_achieved") && !IsSet(entry, "is_reward_received");
    };
    JsonValue& home = call.Document(HomeShopDocument);
    const JsonValue& daily = call.Document(DailyTop)["campaign"];
    // A campaign that the home does not list has no badge to set and is skipped.
    if (JsonValue* badge = home["daily_charge_bonus_list"].FindItem("campaign_id", daily["campaign_id"]))
        (*badge)["is_show_badge"] = Any(daily["steps"].Items(), isWaiting);
    const JsonValue& extended = call.Document(DailyExTop)["campaign"];
    // Covers the groups of each day, as ReceiveDailyEx does, so an unclaimed reward of an earlier
    // day keeps the badge lit.
    if (JsonValue* badge = home["daily_charge_bonus_ex_list"].FindItem("campaign_id", extended["campaign_id"]))
        (*badge)["is_show_badge"] = Any(extended["steps"].Items(), [&](const JsonValue& step) {
            return Any(step["reward_groups"].Items(), isWaiting);
        });
    // One shop's articles and bonuses stand for every shop that the home lists.
    const bool isBonusWaiting =
        Any(call.Document("/api/bonus_shop/detail")["count_reward_list"].Items(),
            [](const JsonValue& bonus) { return IsSet(bonus, "is_purchased") && !IsSet(bonus, "is_received"); });
    for (JsonValue& shop : home["bonus_shop_list"].Items())
        shop["is_show_badge"] = isBonusWaiting;
}

} // namespace Orvel::StandIn
