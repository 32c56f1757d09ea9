#include "tools/standin/lottery.h"
#include "tools/standin/draws.h"
#include "tools/standin/holdings.h"
#include "tools/standin/home_badges.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/mission_deeds.h"

#include "base/containers/collections.h"
#include "masterdata/events/gacha_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>

namespace Orvel::StandIn {
namespace {

/// What a draw costs, as its page offers it.
struct Fee {
    ItemType type = ItemType::coin;
    int id = 0;
    int64_t quantity = 0;
};

/// The price of the page that the draw names by `key`, among `prices`; one that the page does not offer is refused.
const JsonValue& PriceEntry(const JsonValue& prices, std::string_view key, const JsonValue& id)
{
    const JsonValue* entry = prices.IsArray() ? prices.FindItem(key, id) : nullptr;
    if (!entry)
        throw Refusal{"Orvel.Gacha.PaymentNotFoundError"};
    return *entry;
}

/// A price of the page, less `discountPercent` when the draw uses a discount coupon on it, as the client works it out:
/// in single precision, cut down. A coupon on a price that takes none is refused.
Fee FeeOf(const JsonValue& entry, int discountPercent = 0)
{
    Fee fee{static_cast<ItemType>(entry["item_type"].Int()), entry["item_id"].Int(), entry["item_quantity"].Long()};
    if (discountPercent > 0) {
        if (entry["is_discount"] != true)
            throw Refusal{"Orvel.Gacha.InvalidPaymentItemError"};
        const float factor = 1.0f + static_cast<float>(discountPercent) / -100.0f;
        fee.quantity = static_cast<int32_t>(factor * static_cast<float>(fee.quantity));
    }
    return fee;
}

/// Takes the page's price, free coins first. A draw that names another price than the page's, as a client that knew an
/// older page does, is refused; with `syncError`, so is one whose client did not know what the player holds.
JsonValue::Array Pay(Call& call, const Fee& fee, std::string_view syncError)
{
    JsonValue::Array updated;
    if (call.body["is_freeplay"] == true)
        return updated;
    const JsonValue& sent = call.body["payment_item_info"];
    if (sent["item_type"].Int() != static_cast<int>(fee.type) || sent["item_id"].Int() != fee.id ||
        sent["item_quantity"].Long() != fee.quantity)
        throw Refusal{"Orvel.Gacha.InvalidPaymentItemError"};
    const int64_t held = Possession(call, fee.type, fee.id);
    const JsonValue* possession = call.body.Find("current_item_info");
    if (!syncError.empty() && (!possession || (*possession)["quantity"].Long() != held))
        throw Refusal{std::string(syncError)};
    int64_t owed = fee.quantity;
    if (owed > held)
        throw Refusal{"Orvel.Item.ItemNotEnoughError"};
    return Spend(call, fee.type, fee.id, owed);
}

/// Writes the rewards at the head of the history, the newest first, and counts the draws.
void Record(Call& call, std::string_view lotteryName, const JsonValue::Array& gained)
{
    JsonValue::Array& histories = call.Document("/api/gacha/history")["histories"].Items();
    JsonValue::Array added;
    for (const JsonValue& item : gained)
        added.push_back(JsonValue::Object{{"gacha_name", std::string(lotteryName)},
                                          {"appearance_source_type", ToInt(GachaAppearanceSourceType::normal)},
                                          {"inserted_at", DateText(call.now)},
                                          {"item_entity", item}});
    histories.insert(histories.begin(), added.begin(), added.end());
    CountLotteryDraws(call, static_cast<int>(gained.size()));
}

/// The chest of the page drawn on, which is that page's own; none for a page without one, or a lineup that its page
/// marks as earning no chest points.
JsonValue* ChestOf(Call& call, const JsonValue& page, const JsonValue* lineup)
{
    const JsonValue* info = page.Find("treasure_chest_info");
    if (!info || !info->Find("$ref") || (lineup && (*lineup)["is_exist_treasure_chest"] == false))
        return nullptr;
    return &call.Document((*info)["$ref"].String());
}

/// What the chest gave with a draw: the holdings that it changed, and its steps' rewards as they were given.
struct ChestGift {
    JsonValue::Array updated;
    JsonValue::Array items;
};

/// Adds the draw's points to the page's chest, and gives each step that they reach, which the history lists as the
/// chest's. Each reward tells the points that the chest took of it: a chest that does not start over ends at its last
/// step, and points past it count towards nothing, as do those of a draw where no chest is.
ChestGift FillChest(Call& call, JsonValue* found, JsonValue::Array& rewards, std::string_view lotteryName)
{
    if (!found) {
        for (JsonValue& reward : rewards)
            if (reward.Find("gain_treasure_chest_point"))
                reward["gain_treasure_chest_point"] = 0;
        return {};
    }
    JsonValue& chest = *found;
    int points = chest["current_point"].Int();
    const JsonValue::Array& steps = chest["steps"].Items();
    const int last = chest["is_loop"] != true && !steps.empty() ? steps.back()["required_point"].Int()
                                                                : std::numeric_limits<int>::max();
    for (JsonValue& reward : rewards) {
        if (!reward.Find("gain_treasure_chest_point"))
            continue;
        JsonValue& gained = reward["gain_treasure_chest_point"];
        const int taken = std::clamp(last - points, 0, std::max(0, gained.Int()));
        gained = taken;
        points += taken;
    }
    chest["current_point"] = points;
    ChestGift gift;
    for (JsonValue& step : chest["steps"].Items()) {
        if (step["is_received"] == true || step["required_point"].Int() > points)
            continue;
        step["is_received"] = true;
        for (JsonValue& item : GiveItems(call, step["reward_list"]))
            gift.updated.push_back(std::move(item));
        Append(gift.items, step["reward_list"].Items());
        JsonValue::Array& histories = call.Document("/api/gacha/history")["histories"].Items();
        for (const JsonValue& item : step["reward_list"].Items())
            histories.insert(histories.begin(), JsonValue::Object{{"gacha_name", std::string(lotteryName)},
                                                                  {"appearance_source_type",
                                                                   ToInt(GachaAppearanceSourceType::treasure_chest)},
                                                                  {"inserted_at", DateText(call.now)},
                                                                  {"item_entity", item}});
    }
    return gift;
}

/// The chance of the rare rewards, as every lottery's rates page tells it.
constexpr double RarePercent = 17;
/// The chance of the featured reward of a lineup that the rates do not list one by one, as their page tells it.
constexpr double FeaturedPercent = 3;
/// Pieces of the featured member or memoria come ten at a time; a featured memoria comes whole.
constexpr int FeaturedPieces = 10;

constexpr std::string_view RankUpPage = "shared/lottery/rankup";

/// The extra chance of the pickup that `played` draws of the rank-up lottery have reached: the bonus of the last tier
/// whose total they reach, or none before the first.
double RankUpBonusAt(const JsonValue& page, int64_t played)
{
    double bonus = 0;
    for (const JsonValue& tier : page["tiers"].Items())
        if (played >= tier["total_tier_count"].Long())
            bonus = tier["bonus_appearance_rate"].Double();
    return bonus;
}

/// The rank-up lottery's group of that lineup, or none for a lineup of another lottery.
const JsonValue* RankUpGroupOf(Call& call, int lineupId)
{
    return call.Document(RankUpPage)["lineup_groups"].FindItem("lineup_id", lineupId);
}

/// The featured reward's chance on that lineup, in percent, as its rates page shows it; a rank-up lineup's is raised
/// by the bonus of the tier that her draws have reached.
double FeaturedPercentOf(Call& call, int lineupId)
{
    const JsonValue* rates = call.Document("shared/lottery/lineup_rates").Find(std::to_string(lineupId));
    const std::string text = rates ? (*rates)["rate"].String() : std::string();
    const double percent = rates ? std::strtod(text.c_str(), nullptr) : FeaturedPercent;
    if (!RankUpGroupOf(call, lineupId))
        return percent;
    const JsonValue& page = call.Document(RankUpPage);
    return percent + RankUpBonusAt(page, page["total_played_count"].Long()) * 100;
}

/// The rank-up page tells the chance of its chosen group's pickup as her draws have made it.
void ShowRankUpChance(Call& call)
{
    JsonValue& page = call.Document(RankUpPage);
    if (const JsonValue* group = page["lineup_groups"].FindItem("lineup_group_id", page["selected_lineup_group_id"]))
        page["pickup_appearance_rate"] = std::round(FeaturedPercentOf(call, (*group)["lineup_id"].Int()) * 1e4) / 1e6;
}

/// The lineup drawn on, as the page lists it, or none for a lottery without lineups.
const JsonValue* LineupOf(const JsonValue& page, const JsonValue* lineupId)
{
    if (!lineupId || !page.Find("lineup_groups"))
        return nullptr;
    for (const JsonValue& group : page["lineup_groups"].Items())
        if (const JsonValue* lineup = group["lineups"].FindItem("lineup_id", *lineupId))
            return lineup;
    return nullptr;
}

/// How many times its featured chance a lineup's lucky buff gives while it is on and its end has not come: once
/// without one.
int LuckyMagnificationOf(Call& call, const JsonValue& lineup)
{
    const JsonValue* buff = lineup.Find("lucky_buff_info");
    if (!buff || !((*buff)["is_active"] == true))
        return 1;
    const auto end = DateTimeOffset::TryParse(call.player.Expand((*buff)["end_at"], call.now).String());
    return end && call.now >= *end ? 1 : std::max(1, (*buff)["magnification"].Int());
}

/// What a lottery deals from: its featured reward, when its lineup has one, at the chance that its rates page tells,
/// times a lucky buff that is on and times `luck`, a lucky coupon's; its rare rewards (the file's special ones) at the
/// rare chance; else its others.
class Pool {
public:
    Pool(Call& call, const JsonValue::Array& file, const JsonValue* lineup, double luck)
    {
        for (const JsonValue& reward : file) {
            JsonValue each = reward;
            // The buff is the lineup's, marked below on each draw made under it.
            each.Remove("lucky_buff_info");
            (IsRare(each) ? rare : others).push_back(std::move(each));
        }
        if (!lineup || !lineup->Find("pickup"))
            return;
        const JsonValue& pickup = (*lineup)["pickup"];
        const auto type = static_cast<ItemType>(pickup["item_type"].Int());
        featured = JsonValue::Object{
            {"gain_item", JsonValue::Object{{"type", pickup["item_type"]},
                                            {"id", pickup["item_id"]},
                                            {"quantity", type == ItemType::memoria ? 1 : FeaturedPieces}}},
            {"appeal_effect_type", 3},
            {"gain_treasure_chest_point", 2},
            {"is_special", true}};
        featuredPercent = FeaturedPercentOf(call, (*lineup)["lineup_id"].Int()) * luck;
        if (const int magnification = LuckyMagnificationOf(call, *lineup); magnification > 1) {
            lucky = JsonValue::Object{{"is_active", true}, {"magnification", magnification}};
            featuredPercent *= magnification;
        }
    }

    /// The reward of one draw.
    JsonValue Deal(std::mt19937& random) const
    {
        double roll = std::uniform_real_distribution<double>(0, 100)(random);
        JsonValue reward = [&] {
            if (!featured.IsNull() && roll < featuredPercent)
                return featured;
            roll -= featured.IsNull() ? 0 : featuredPercent;
            const std::vector<JsonValue>& from =
                !rare.empty() && (roll < RarePercent || others.empty()) ? rare : others;
            return from.at(std::uniform_int_distribution<size_t>(0, from.size() - 1)(random));
        }();
        if (!lucky.IsNull())
            reward["lucky_buff_info"] = lucky;
        return reward;
    }

private:
    static bool IsRare(const JsonValue& reward)
    {
        return reward["is_special"] == true || reward["appeal_effect_type"].Int() >= 2;
    }

    JsonValue featured;
    double featuredPercent = 0;
    JsonValue lucky;
    std::vector<JsonValue> rare;
    std::vector<JsonValue> others;
};

/// Takes the price, and deals `count` rewards from what the answer's file lists and the lineup features (`Pool`), each
/// her next lottery draw (`NextDraw`). With a name, the draw is an ordinary lottery's: it is checked and recorded.
JsonValue::Array Deal(Call& call, JsonValue& rewards, int count, const Fee& fee, std::string_view lotteryName = {},
                      const JsonValue* lineup = nullptr, double luck = 1)
{
    JsonValue::Array updated = Pay(call, fee, lotteryName.empty() ? "" : "Orvel.Gacha.NotSyncItemPossessionError");

    const Pool pool(call, std::exchange(rewards.Items(), {}), lineup, luck);
    JsonValue::Array gained;
    for (int i = 0; i < count; ++i) {
        std::mt19937 random = NextDraw(call, "lottery_draws");
        JsonValue reward = pool.Deal(random);
        gained.push_back(reward["gain_item"]);
        // What she can gain nothing by, as she now holds, comes as what it converts into; each draw is hers before the
        // next, so that a second copy of one draw converts.
        const JsonValue into = ConversionOf(call, reward["gain_item"], reward.Find("conversion_item"));
        reward.Remove("conversion_item");
        if (!into.IsNull()) {
            reward["gain_item"]["quantity"] = 0;
            reward["conversion_item"] = into;
        }
        for (JsonValue& item : GiveItems(call, JsonValue::Array{into.IsNull() ? reward["gain_item"] : into}))
            updated.push_back(std::move(item));
        rewards.Items().push_back(std::move(reward));
    }
    if (!lotteryName.empty())
        Record(call, lotteryName, gained);
    return updated;
}

/// A switching lottery's page, the group that lists it and the payments it offers.
struct SwitchingPage {
    int menuGroupId;
    std::string_view page;
    std::string_view payments;
    /// What its draws deal, when not the answer file's.
    std::string_view rewards = {};
};

/// The first group's page; one whose member must be chosen before a draw; one of member cards; the three lotteries of
/// an equipment set, which deal equipment and its materials.
constexpr SwitchingPage switchingPages[] = {
    {1, "shared/lottery/switching", "shared/lottery/payment_units"},
    {5, "shared/lottery/switching_choice", "shared/lottery/payment_units_choice"},
    {6, "shared/lottery/switching_cards", "shared/lottery/payment_units_choice", "shared/lottery/card_rewards"},
    {7, "shared/lottery/equipment_advanced", "shared/lottery/payment_units_equipment_advanced",
     "shared/lottery/equipment_rewards"},
    {7, "shared/lottery/equipment_beginner", "shared/lottery/payment_units_equipment_beginner",
     "shared/lottery/equipment_rewards"},
    {7, "shared/lottery/equipment_standard", "shared/lottery/payment_units_equipment_standard",
     "shared/lottery/equipment_rewards"},
    {8, "shared/lottery/switching_memoria", "shared/lottery/payment_units_choice"},
};

/// The switching page of that menu item; the first group's for any other.
const SwitchingPage& SwitchingPageOf(Call& call, const JsonValue* menuItemId)
{
    for (const SwitchingPage& page : switchingPages)
        if (menuItemId && menuItemId->Int() == call.Document(page.page)["menu_item_id"].Int())
            return page;
    return switchingPages[0];
}

/// The kinds of lottery, as the list's `gacha_type` gives them.
enum class Kind { switching = 1, stepup, rankup, duplication };

/// The free draws that a payment gives each game day: the first draw of the day is free, as the page tells.
constexpr int FreeDrawsADay = 1;

/// The draws that a page with a limit allows each game day, as its buttons count them down.
constexpr int PlaysADay = 30;

/// Free draws are used, `count` of them: once none is left, the next comes with the next game day, which the button
/// counts down to.
void SpendFreeDraws(Call& call, JsonValue& freeplay, int count)
{
    const int left = std::max(0, freeplay["remaining_count"].Int() - count);
    freeplay = JsonValue::Object{{"remaining_count", left}};
    if (left < 1)
        freeplay["next_playable_at"] = DateText(GameDayStart(call.now) + TimeSpan::FromDays(1));
}

/// Whether the page's limit of the day leaves room for a draw of that payment.
bool IsWithinLimit(const JsonValue& page, const JsonValue& unit)
{
    const JsonValue* limit = page.Find("play_limit_info");
    return !limit || (*limit)["is_limited"] != true ||
           (*limit)["remaining_play_count"].Int() >= unit["play_count"].Int();
}

/// Once the day's limit leaves no room for a payment, its free draws of the day are gone with it: its button, the
/// list's flag and the home's badge no longer offer one that cannot be drawn.
void KeepFreeDrawsWithinLimit(Call& call, const JsonValue& page, JsonValue& payments)
{
    for (JsonValue& unit : payments.Items())
        if (unit.Find("freeplay_info") && !IsWithinLimit(page, unit))
            SpendFreeDraws(call, unit["freeplay_info"], unit["freeplay_info"]["remaining_count"].Int());
}

/// Whether a payment of that menu group's switching pages has a free draw left today.
bool HasFreeDraw(Call& call, const JsonValue& menuGroup)
{
    if (menuGroup["gacha_type"].Int() != static_cast<int>(Kind::switching))
        return false;
    const int menuGroupId = menuGroup["id"].Int();
    for (const SwitchingPage& page : switchingPages) {
        if (page.menuGroupId != menuGroupId)
            continue;
        for (const JsonValue& unit : call.Document(page.payments).Items())
            if (const JsonValue* free = unit.Find("freeplay_info");
                free && (*free)["remaining_count"].Int() > 0 && IsWithinLimit(call.Document(page.page), unit))
                return true;
    }
    return false;
}

/// Whether a menu group's term holds at the game's clock: it has begun and its end, where it has one, has not come.
bool IsInTerm(Call& call, const JsonValue& menuGroup)
{
    const auto at = [&](const char* key) -> std::optional<DateTimeOffset> {
        const JsonValue* time = menuGroup.Find(key);
        if (!time || !time->IsString() || time->String().empty())
            return std::nullopt;
        return DateTimeOffset::TryParse(call.player.Expand(*time, call.now).String());
    };
    const std::optional<DateTimeOffset> start = at("start_at");
    const std::optional<DateTimeOffset> end = at("end_at");
    return (!start || *start <= call.now) && (!end || call.now < *end);
}

/// The list offers the groups whose term holds, and marks each switching group that has a free draw left today.
JsonValue LotteryList(Call& call)
{
    JsonValue answer = call.Answer();
    JsonValue::Array running;
    for (const JsonValue& group : answer["menu_groups"].Items())
        if (IsInTerm(call, group))
            running.push_back(group);
    answer["menu_groups"] = std::move(running);
    for (JsonValue& group : answer["menu_groups"].Items())
        if (group["gacha_type"].Int() == static_cast<int>(Kind::switching))
            group["is_free_playable"] = HasFreeDraw(call, group);
    return answer;
}

/// The sample offers one group of each kind, and a second switching group whose member is chosen first: a draw of a
/// group that the list no longer offers, or whose term is over, is out of term.
void RequireListed(Call& call, Kind kind)
{
    const JsonValue::Array& groups = call.Document("/api/gacha/list")["menu_groups"].Items();
    // Each switching page belongs to a group of its own; the other kinds have one group each.
    const int switchingGroup =
        kind == Kind::switching ? SwitchingPageOf(call, call.body.Find("menu_item_id")).menuGroupId : 0;
    const bool listed = std::ranges::any_of(groups, [&](const JsonValue& group) {
        return group["gacha_type"].Int() == static_cast<int>(kind) &&
               (kind != Kind::switching || group["id"].Int() == switchingGroup) && IsInTerm(call, group);
    });
    if (!listed)
        throw Refusal{"Orvel.Gacha.OutOfTermError"};
}

/// The page's coupons with the flag of a draw that uses each.
constexpr std::pair<const char*, const char*> Coupons[] = {{"discount_ticket_info", "use_discount_ticket"},
                                                           {"lucky_ticket_info", "use_lucky_ticket"}};

/// The coupons of the page that the draw says it uses, by their keys.
std::vector<std::string_view> CouponsUsed(const Call& call, const JsonValue& page)
{
    std::vector<std::string_view> used;
    const JsonValue* tickets = page.Find("ticket_info");
    for (const auto& [key, flag] : Coupons) {
        const JsonValue* uses = call.body.Find(flag);
        if (tickets && tickets->Find(key) && uses && *uses == true)
            used.emplace_back(key);
    }
    return used;
}

/// The master data's effect value of the coupon under `key` that the draw uses, when it is of that effect; else 0.
int CouponEffect(Call& call, const JsonValue& page, const std::vector<std::string_view>& used, std::string_view key,
                 std::string_view effectType)
{
    if (std::ranges::find(used, key) == used.end())
        return 0;
    const int id = page["ticket_info"][key]["item_id"].Int();
    for (const MasterRow& row : MasterRows(call.player, "items.table", "ConsumableItem"))
        if (MasterInt(row, "Id") == id && row.at("EffectType") == effectType)
            return MasterInt(row, "EffectValue");
    return 0;
}

/// How many times its featured chance a draw has by the lucky coupon that it uses: the coupon's effect value in the
/// master data, or once without one.
double LuckOf(Call& call, const JsonValue& page, const std::vector<std::string_view>& used)
{
    return std::max(1, CouponEffect(call, page, used, "lucky_ticket_info", "gacha_lucky_item"));
}

/// A draw takes one of each coupon it uses, and the page keeps a coupon in use while one of it is left; one the draw
/// did not use is in use no more.
JsonValue::Array SpendCoupons(Call& call, JsonValue& page, const std::vector<std::string_view>& used)
{
    JsonValue::Array updated;
    if (!page.Find("ticket_info"))
        return updated;
    for (const auto& [key, flag] : Coupons) {
        if (!page["ticket_info"].Find(key))
            continue;
        JsonValue& ticket = page["ticket_info"][key];
        const int id = ticket["item_id"].Int();
        const bool isUsed = std::ranges::find(used, std::string_view(key)) != used.end();
        if (isUsed)
            updated.push_back(ChangeHolding(call, ItemType::consumable_item, id, -1));
        ticket["is_active"] = isUsed && Possession(call, ItemType::consumable_item, id) > 0;
    }
    return updated;
}

/// The bonus items that the answer tells as gained with the draw, which the result lists: none until a bonus is given.
JsonValue::Array& BonusItemsOf(JsonValue& answer)
{
    JsonValue& gained = answer["result_info"]["bonus_info"]["gain_items"];
    if (!gained.IsArray())
        gained = JsonValue::Array{};
    return gained.Items();
}

/// Gives the draw's bonus, and tells it in the answer as the draw's, before what its chest gave; the history lists it
/// as the lottery's bonus, above what the draw dealt.
void GiveBonus(Call& call, JsonValue& answer, const JsonValue& bonus, std::string_view lotteryName)
{
    for (JsonValue& item : GiveItems(call, JsonValue::Array{bonus}))
        answer["updated_items"].Items().push_back(std::move(item));
    JsonValue::Array& gained = BonusItemsOf(answer);
    gained.insert(gained.begin(), bonus);
    JsonValue::Array& histories = call.Document("/api/gacha/history")["histories"].Items();
    histories.insert(histories.begin(),
                     JsonValue::Object{{"gacha_name", std::string(lotteryName)},
                                       {"appearance_source_type", ToInt(GachaAppearanceSourceType::bonus)},
                                       {"inserted_at", DateText(call.now)},
                                       {"item_entity", bonus}});
}

/// Deals the rewards for the price that `priceOf(page)` finds on the page, less the discount coupon that the draw
/// uses; `advance` then moves the page on, and the answer carries the page as it now is. `rewards`, when given, names
/// the pool to deal from in place of the answer file's; `pageName` the page drawn on, when not the answer file's.
template <class PriceOf, class Advance>
JsonValue Draw(Call& call, Kind kind, int playCount, std::string_view lotteryName, PriceOf priceOf, Advance advance,
               std::string_view rewards = {}, std::string_view pageName = {})
{
    RequireListed(call, kind);
    JsonValue answer = call.Answer();
    const std::string ownPage =
        pageName.empty() ? call.Document(call.request.path)["gacha_detail"]["$ref"].String() : std::string(pageName);
    JsonValue& page = call.Document(ownPage);
    const std::vector<std::string_view> coupons = CouponsUsed(call, page);
    for (const std::string_view coupon : coupons)
        if (Possession(call, ItemType::consumable_item, page["ticket_info"][coupon]["item_id"].Int()) < 1)
            throw Refusal{"Orvel.Item.ItemNotEnoughError"};
    if (!rewards.empty())
        answer["result_info"]["reward_info_list"] = call.Document(rewards);
    // A free draw pays nothing, whatever price it names.
    const Fee fee =
        call.body["is_freeplay"] == true
            ? Fee{}
            : FeeOf(priceOf(page), CouponEffect(call, page, coupons, "discount_ticket_info", "gacha_discount_item"));
    // A rank-up draw names the group of the pickup chosen, whose lineup it features; the pickups of its other groups
    // are theirs alone, and no draw of the chosen one deals them among its rare rewards.
    JsonValue& rewardList = answer["result_info"]["reward_info_list"];
    const JsonValue* lineup = LineupOf(page, call.body.Find("lineup_id"));
    if (kind == Kind::rankup) {
        const JsonValue* group = call.body.Find("lineup_group_id");
        lineup = page["lineup_groups"].FindItem("lineup_group_id",
                                                group && group->IsNumber() ? *group : page["selected_lineup_group_id"]);
        const auto isAPickup = [&](const JsonValue& reward) {
            for (const JsonValue& each : page["lineup_groups"].Items())
                if (each["pickup"]["item_type"] == reward["gain_item"]["type"] &&
                    each["pickup"]["item_id"] == reward["gain_item"]["id"])
                    return true;
            return false;
        };
        std::erase_if(rewardList.Items(), isAPickup);
    }
    answer["updated_items"] = Deal(call, rewardList, playCount, fee, lotteryName, lineup, LuckOf(call, page, coupons));
    ChestGift chest = FillChest(call, ChestOf(call, page, lineup), rewardList.Items(), lotteryName);
    Append(answer["updated_items"].Items(), chest.updated);
    for (JsonValue& item : SpendCoupons(call, page, coupons))
        answer["updated_items"].Items().push_back(std::move(item));
    // What a draw brings beside its rewards is its page's to say: none unless the kind gives one, or its chest opens a
    // step, whose rewards the result shows among the draw's bonus items.
    answer["result_info"].Remove("bonus_info");
    if (!chest.items.empty())
        BonusItemsOf(answer) = std::move(chest.items);
    advance();
    answer["gacha_detail"] = call.Answer()["gacha_detail"];
    return answer;
}

JsonValue DrawSwitching(Call& call)
{
    const SwitchingPage& drawn = SwitchingPageOf(call, call.body.Find("menu_item_id"));
    const bool isFirst = &drawn == &switchingPages[0];
    JsonValue& page = call.Document(drawn.page);
    // Each page has payments of its own.
    JsonValue* unit = call.Document(drawn.payments).FindItem("payment_unit_id", call.body["payment_unit_id"]);
    if (!unit)
        throw Refusal{"Orvel.Gacha.PaymentNotFoundError"};
    const bool isFree = call.body["is_freeplay"].Bool();
    if (isFree) {
        const JsonValue* free = unit->Find("freeplay_info");
        if (!free || (*free)["remaining_count"].Int() < 1)
            throw Refusal{"Orvel.Gacha.NotMeetConditionsError"};
    }
    const int count = (*unit)["play_count"].Int();
    if (!IsWithinLimit(page, *unit))
        throw Refusal{"Orvel.Gacha.NotMeetConditionsError"};
    // A price of the lineup, when the draw names one, else one of the lottery's.
    const auto priceOf = [&](const JsonValue&) -> JsonValue {
        if (const JsonValue* lineupPrice = call.body.Find("lineup_redeeming_item_detail_id");
            lineupPrice && lineupPrice->IsNumber() && lineupPrice->Int() != 0)
            return PriceEntry((*unit)["lineup_redeeming_items"], "lineup_redeeming_item_detail_id", *lineupPrice);
        return PriceEntry((*unit)["redeeming_items"], "redeeming_item_detail_id",
                          call.body["redeeming_item_detail_id"]);
    };
    JsonValue answer = Draw(
        call, Kind::switching, count, page["switching_gacha_name"].String(), priceOf,
        [&] {
            if (page.Find("play_limit_info") && page["play_limit_info"]["is_limited"] == true)
                page["play_limit_info"]["remaining_play_count"] =
                    page["play_limit_info"]["remaining_play_count"].Int() - count;
            if (isFree)
                SpendFreeDraws(call, (*unit)["freeplay_info"], 1);
            KeepFreeDrawsWithinLimit(call, page, call.Document(drawn.payments));
        },
        drawn.rewards, drawn.page);
    // The lineup's bonus comes with every draw of it, a free one too, as its page tells; one in common coins is
    // what the result counts back.
    if (const JsonValue* lineup = LineupOf(page, call.body.Find("lineup_id"));
        lineup && lineup->Find("bonus_item_entity"))
        GiveBonus(call, answer, (*lineup)["bonus_item_entity"], page["switching_gacha_name"].String());
    // The page that was drawn on comes back, as it now is.
    if (!isFirst)
        answer["gacha_detail"] = call.player.Expand(page, call.now);
    return answer;
}

/// The row of the bonus table for that step, or none.
const JsonValue* StepRow(const JsonValue& bonus, int step)
{
    for (const JsonValue& row : bonus["bonus_list"].Items())
        if (row["step_number"].Int() == step)
            return &row;
    return nullptr;
}

/// A step-up drawn to its limit: its page stays at the last step, at that step's price, and promises no step or bonus
/// to come. The page follows the limit that it marks, so that a page saved at the limit by an older build, which went
/// back to the first step with its price and bonus, reads as one drawn out now does.
void SettleDrawnOutStepUp(JsonValue& page, const JsonValue& bonus)
{
    if (!page.Find("is_loop_limit") || !(page["is_loop_limit"] == true))
        return;
    const int last = bonus["max_step_number"].Int();
    page["current_step_number"] = last;
    if (const JsonValue* row = StepRow(bonus, last))
        page["payment_unit"]["redeeming_items"] = (*row)["redeeming_items"];
    for (JsonValue& group : page["lineup_groups"].Items())
        for (JsonValue& lineup : group["lineups"].Items()) {
            lineup["appeal_text"] = "Every step has been drawn.";
            lineup.Remove("bonus_item_entity");
        }
}

/// Each play moves to the next step; after the last the steps come round, as often as the bonus table allows. A step
/// gives its own bonus, and the page then asks the price of the step that comes next.
JsonValue DrawStepUp(Call& call)
{
    JsonValue& page = call.Document("shared/lottery/stepup");
    if (page.Find("is_loop_limit") && page["is_loop_limit"] == true)
        throw Refusal{"Orvel.Gacha.NotMeetConditionsError"};
    JsonValue& bonus = call.Document("/api/gacha/stepup_gacha/bonus");
    const int step = page["current_step_number"].Int();
    const JsonValue* row = StepRow(bonus, step);
    const std::string name = page["stepup_gacha_name"].String();
    const auto priceOf = [&](const JsonValue& drawn) -> JsonValue {
        return PriceEntry(drawn["payment_unit"]["redeeming_items"], "redeeming_item_detail_id",
                          call.body["redeeming_item_detail_id"]);
    };
    JsonValue answer = Draw(call, Kind::stepup, page["payment_unit"]["play_count"].Int(), name, priceOf, [&] {
        int next = step + 1;
        // The round that ends past the last step of the last round, where the lottery has a limit (0 has none), ends
        // the lottery: its bonus list then tells that round as the last, every step of it drawn.
        bool isLast = false;
        if (step >= bonus["max_step_number"].Int()) {
            next = 1;
            const int limit = bonus["loop_limit"].Int();
            isLast = limit > 0 && bonus["current_loop"].Int() >= limit;
            if (isLast)
                page["is_loop_limit"] = true;
            else
                bonus["current_loop"] = bonus["current_loop"].Int() + 1;
        }
        bonus["current_step_number"] = isLast ? step + 1 : next;
        if (isLast) {
            SettleDrawnOutStepUp(page, bonus);
            return;
        }
        page["current_step_number"] = next;
        if (const JsonValue* coming = StepRow(bonus, next)) {
            page["payment_unit"]["redeeming_items"] = (*coming)["redeeming_items"];
            for (JsonValue& group : page["lineup_groups"].Items())
                for (JsonValue& lineup : group["lineups"].Items())
                    lineup["bonus_item_entity"] = (*coming)["bonus_item_entity"];
        }
    });
    // The step's bonus comes with its draw.
    if (row) {
        GiveBonus(call, answer, (*row)["bonus_item_entity"], name);
        answer["gacha_detail"] = call.Answer()["gacha_detail"];
    }
    return answer;
}

/// Plays count towards the tiers: reaching a tier's total moves the page to the next.
JsonValue DrawRankUp(Call& call)
{
    const int count = call.body["play_count"].Int();
    JsonValue& page = call.Document(RankUpPage);
    // The payment of the page that makes as many plays, and its price that the draw names.
    JsonValue* unit = page["payment_units"].FindItem("play_count", JsonValue(count));
    if (!unit)
        throw Refusal{"Orvel.Gacha.PaymentNotFoundError"};
    const bool isFree = call.body["is_freeplay"] == true;
    if (isFree && (!unit->Find("freeplay_info") || (*unit)["freeplay_info"]["remaining_count"].Int() < 1))
        throw Refusal{"Orvel.Gacha.NotMeetConditionsError"};
    const auto priceOf = [&](const JsonValue&) -> JsonValue {
        return PriceEntry((*unit)["redeeming_items"], "redeeming_item_detail_id",
                          call.body["redeeming_item_detail_id"]);
    };
    return Draw(call, Kind::rankup, count, "Wardrobe Draw", priceOf, [&] {
        if (isFree)
            SpendFreeDraws(call, (*unit)["freeplay_info"], 1);
        const int total = page["total_played_count"].Int() + count;
        page["total_played_count"] = total;
        int tier = 1;
        int tierStart = 0;
        int tierEnd = 0;
        for (const JsonValue& row : page["tiers"].Items()) {
            tier = row["tier_number"].Int();
            tierEnd = row["total_tier_count"].Int();
            if (total < tierEnd)
                break;
            tierStart = tierEnd;
        }
        page["tier_number"] = tier;
        page["played_count"] = total - tierStart;
        page["tier_count"] = tierEnd - tierStart;
        ShowRankUpChance(call);
    });
}

/// The lineup of a switching page with that id, or none.
const JsonValue* SwitchingLineupOf(Call& call, const JsonValue& lineupId)
{
    for (const SwitchingPage& page : switchingPages)
        if (const JsonValue* lineup = LineupOf(call.Document(page.page), &lineupId))
            return lineup;
    return nullptr;
}

/// The rates of a lineup, its pickup first; a lineup without a row of its own, and a duplication step, have the file's.
JsonValue ReadRates(Call& call)
{
    const JsonValue* lineup = call.body.Find("lineup_id");
    const JsonValue* rates =
        lineup ? call.Document("shared/lottery/lineup_rates").Find(std::to_string(lineup->Int())) : nullptr;
    if (!rates)
        return call.Answer();
    // A rank-up lineup's pickup is as likely as its tiers have made it, and one under a lucky buff as the buff makes
    // it, as her draws deal it.
    const JsonValue* switching = SwitchingLineupOf(call, *lineup);
    const int lucky = switching ? LuckyMagnificationOf(call, *switching) : 1;
    const std::string rate =
        lucky > 1 ? fmt::format("{:g}% (lucky time ×{})", FeaturedPercentOf(call, lineup->Int()) * lucky, lucky)
        : RankUpGroupOf(call, lineup->Int()) ? fmt::format("{:g}%", FeaturedPercentOf(call, lineup->Int()))
                                             : (*rates)["rate"].String();
    const std::string html = "<h2>Rates</h2><table><tr><td>" + (*rates)["pickup"].String() + "</td><td>" + rate +
                             "</td></tr><tr><td>Rare rewards</td><td>" + std::to_string(static_cast<int>(RarePercent)) +
                             "%</td></tr><tr><td>Other rewards</td>"
                             "<td>the rest</td></tr></table>";
    return JsonValue::Object{{"html", html}};
}

/// The pages of a group that the list still offers; one that it no longer lists, or whose term is over, is out of term.
/// The switching groups after the first have pages of their own.
JsonValue LotteryDetail(Call& call)
{
    const JsonValue* listed =
        call.Document("/api/gacha/list")["menu_groups"].FindItem("id", call.body["menu_group_id"]);
    if (!listed || !IsInTerm(call, *listed))
        throw Refusal{"Orvel.Gacha.OutOfTermError"};
    const int group = call.body["menu_group_id"].Int();
    ShowRankUpChance(call);
    if ((*listed)["gacha_type"].Int() == static_cast<int>(Kind::stepup))
        SettleDrawnOutStepUp(call.Document("shared/lottery/stepup"), call.Document("/api/gacha/stepup_gacha/bonus"));
    JsonValue::Array pages;
    for (const SwitchingPage& page : switchingPages)
        if (page.menuGroupId == group && page.menuGroupId != switchingPages[0].menuGroupId)
            pages.push_back(call.Document(page.page));
    if (pages.empty())
        return call.Answer();
    return call.player.Expand(JsonValue::Object{{"gacha_list", std::move(pages)}}, call.now);
}

/// Moves the rank-up lottery to another of its groups; the tiers stay as they are.
JsonValue ChangeLineupGroup(Call& call)
{
    JsonValue& page = call.Document("shared/lottery/rankup");
    const JsonValue& group = call.body["to_lineup_group_id"];
    if (!page["lineup_groups"].FindItem("lineup_group_id", group))
        throw Refusal{"Orvel.Gacha.NotMeetConditionsError"};
    page["selected_lineup_group_id"] = group;
    ShowRankUpChance(call);
    return call.Answer();
}

JsonValue DrawDuplication(Call& call)
{
    // One play costs what the page's step asks.
    const auto priceOf = [](const JsonValue& page) -> JsonValue {
        const JsonValue& price = page["payment_unit"]["require_item"];
        return JsonValue::Object{
            {"item_type", price["type"]}, {"item_id", price["id"]}, {"item_quantity", price["quantity"]}};
    };
    return Draw(call, Kind::duplication, 1, "Treasure Draw", priceOf, [&] {
        JsonValue& page = call.Document("shared/lottery/duplication");
        page["current_step_number"] = page["current_step_number"].Int() + 1;
    });
}

const Routes lotteryRoutes{
    {"/api/gacha/list", LotteryList},
    {"/api/gacha/switching_gacha/rate", ReadRates},
    {"/api/gacha/stepup_gacha/rate", ReadRates},
    {"/api/gacha/rankup_gacha/rate", ReadRates},
    {"/api/gacha/switching_gacha/detail", LotteryDetail},
    {"/api/gacha/stepup_gacha/detail", LotteryDetail},
    {"/api/gacha/rankup_gacha/detail", LotteryDetail},
    {"/api/gacha/duplication_gacha/detail", LotteryDetail},
    {"/api/gacha/switching_gacha/execute", DrawSwitching},
    {"/api/gacha/stepup_gacha/execute", DrawStepUp},
    {"/api/gacha/rankup_gacha/execute", DrawRankUp},
    {"/api/gacha/rankup_gacha/change_lineup_group", ChangeLineupGroup},
    {"/api/gacha/duplication_gacha/execute", DrawDuplication},
};

} // namespace

void RenewFreeDraws(Call& call)
{
    std::set<std::string_view> renewed;
    for (const SwitchingPage& page : switchingPages) {
        if (!call.player.Has(page.page))
            continue;
        JsonValue& shown = call.Document(page.page);
        if (shown.Find("play_limit_info") && shown["play_limit_info"]["is_limited"] == true)
            shown["play_limit_info"]["remaining_play_count"] = PlaysADay;
    }
    for (const SwitchingPage& page : switchingPages) {
        if (!renewed.insert(page.payments).second || !call.player.Has(page.payments))
            continue;
        for (JsonValue& unit : call.Document(page.payments).Items())
            if (unit.Find("freeplay_info"))
                unit["freeplay_info"] = JsonValue::Object{{"remaining_count", FreeDrawsADay}};
    }
}

void ShowLotteryBadge(Call& call)
{
    bool isFree = false;
    for (const JsonValue& group : call.Document("/api/gacha/list")["menu_groups"].Items())
        isFree = isFree || (IsInTerm(call, group) && HasFreeDraw(call, group));
    call.Document("shared/home/cards")["gacha"]["has_free_playable"] = isFree;
}

} // namespace Orvel::StandIn
