#include "base/containers/collections.h"
#include "tools/standin/draws.h"
#include "tools/standin/holdings.h"
#include "tools/standin/mission_deeds.h"

#include <algorithm>
#include <iterator>

namespace Orvel::StandIn {
namespace {

/// An article's id is its menu's times this, plus a number.
constexpr int ArticleIdsPerMenu = 100;

struct Limit {
    const char* purchasedKey;
    const char* maxKey;
    const char* error;
};

constexpr Limit Limits[] = {
    {"daily_purchased_quantity", "daily_max_quantity", "Orvel.Shop.OutOfDailyLimitError"},
    {"weekly_purchased_quantity", "weekly_max_quantity", "Orvel.Shop.OutOfWeeklyLimitError"},
    {"monthly_purchased_quantity", "monthly_max_quantity", "Orvel.Shop.OutOfMonthlyLimitError"},
    {"total_purchased_quantity", "total_max_quantity", "Orvel.Shop.OutOfTotalLimitError"},
};

int IntOrZero(const JsonValue& record, std::string_view key)
{
    return record[key].IsNull() ? 0 : record[key].Int();
}

/// Whether an article is numbered as one of the menu's own: the others that a lineup shows are sold by the menu of
/// their numbering, as the equipment piece trade of the exchanges is, and stay on it whatever it draws.
bool IsOwnArticle(const JsonValue& article, int menuId)
{
    return article["article_id"].Int() / ArticleIdsPerMenu == menuId;
}

/// A new lineup for a menu that has a pool of articles, "shared/shop/pool_N": the menu's own articles go back to the
/// pool, and as many take their places, drawn from those that the pool held, so that none of the old ones comes back
/// while the pool has enough. What each article has sold goes with it, so that its limits hold through every lineup.
void DrawNewLineup(Call& call, int menuId, JsonValue& lineup)
{
    const std::string poolName = fmt::format("shared/shop/pool_{}", menuId);
    if (!call.player.Has(poolName))
        return;
    JsonValue::Array& waiting = call.Document(poolName)["articles"].Items();
    JsonValue::Array& articles = lineup["articles"].Items();
    JsonValue::Array staying;
    JsonValue::Array leaving;
    for (JsonValue& article : articles)
        (IsOwnArticle(article, menuId) ? leaving : staying).push_back(std::move(article));

    const auto count = static_cast<std::ptrdiff_t>(leaving.size());
    std::mt19937 random = NextDraw(call, "shop_lineup");
    std::ranges::shuffle(waiting, random);
    std::ranges::shuffle(leaving, random);
    JsonValue::Array candidates = std::move(waiting);
    std::ranges::move(leaving, std::back_inserter(candidates));
    const auto drawn = candidates.begin() + count;
    std::move(candidates.begin(), drawn, std::back_inserter(staying));
    waiting.assign(std::make_move_iterator(drawn), std::make_move_iterator(candidates.end()));
    articles = std::move(staying);
}

/// Whether a menu's sale has ended by the game's clock.
bool IsOver(const JsonValue& menu, const DateTimeOffset& now)
{
    const JsonValue* end = menu.Find("end_at");
    const auto at = end ? DateTimeOffset::TryParse(end->String()) : std::nullopt;
    return at && *at <= now;
}

/// A menu past its update time has a new lineup: the next update is a day later, and the free updates start again.
void UpdateWhenDue(Call& call, JsonValue& lineup)
{
    if (!lineup.Find("menu"))
        return;
    JsonValue& menu = call.Document(lineup["menu"]["$ref"].String());
    const JsonValue* next = menu.Find("next_auto_update_at");
    if (!menu.Find("is_article_update") || !next)
        return;
    std::optional<DateTimeOffset> at = DateTimeOffset::TryParse(next->String());
    if (!at || *at > call.now)
        return;
    while (*at <= call.now)
        *at = *at + TimeSpan::FromDays(1);
    menu["next_auto_update_at"] = DateText(*at);
    menu["last_auto_updated_at"] = DateText(call.now);
    menu["executed_manual_update_count_by_free"] = 0;
    DrawNewLineup(call, menu["menu_id"].Int(), lineup);
}

/// The price step of an article's next purchase, or none for an article of one price: the step that holds the next
/// purchase number, the last once every step is used up.
const JsonValue* NextStep(const JsonValue& lineup, const JsonValue& article)
{
    const JsonValue* group =
        lineup["price_variations"].FindItem("price_variation_group_id", article["price_variation_group_id"]);
    if (!group)
        return nullptr;
    int last = 0;
    for (const JsonValue& tier : (*group)["price_variations"].Items())
        last = std::max(last, tier["to"].Int());
    const int next = std::min(IntOrZero(article, "total_purchased_quantity") + 1, last);
    for (const JsonValue& tier : (*group)["price_variations"].Items())
        if (tier["from"].Int() <= next && next <= tier["to"].Int())
            return &tier;
    return nullptr;
}

/// An article of price steps is paid, per purchase, what its next purchase's step asks, as its first payment tells.
void PriceNextPurchases(JsonValue& lineup)
{
    for (JsonValue& article : lineup["articles"].Items())
        if (const JsonValue* step = NextStep(lineup, article); step && !article["payment_items"].Items().empty())
            article["payment_items"].Items().front()["quantity"] = (*step)["quantity"];
}

JsonValue& Lineup(Call& call, int menuId)
{
    const std::string name = fmt::format("shared/shop/lineup_{}", menuId);
    if (!call.player.Has(name))
        throw Refusal{"Orvel.Shop.OutOfPeriodMenuError"};
    JsonValue& lineup = call.Document(name);
    // A menu whose sale has ended, as an event's exchange after the event, sells nothing more, however long its screen
    // stayed open.
    if (lineup.Find("menu") &&
        IsOver(call.player.Expand(call.Document(lineup["menu"]["$ref"].String()), call.now), call.now))
        throw Refusal{"Orvel.Shop.OutOfPeriodMenuError"};
    UpdateWhenDue(call, lineup);
    PriceNextPurchases(lineup);
    return lineup;
}

/// The menu of a lineup as it stands, or an empty record for a lineup that names none.
JsonValue MenuOf(Call& call, const JsonValue& lineup)
{
    if (!lineup.Find("menu"))
        return JsonValue::Object{};
    return call.player.Expand(call.Document(lineup["menu"]["$ref"].String()), call.now);
}

/// Whether a menu is open to her: her rank reaches the one that it asks, and her VIP level the one that it asks. A
/// requirement of 0 is none.
bool IsOpenToHer(Call& call, const JsonValue& menu)
{
    return call.Document("shared/player")["rank"].Int() >= IntOrZero(menu, "open_player_rank") &&
           VipLevel(call) >= IntOrZero(menu, "open_vip_level");
}

int64_t Cost(const JsonValue& lineup, const JsonValue& article, int quantity)
{
    const JsonValue* group =
        lineup["price_variations"].FindItem("price_variation_group_id", article["price_variation_group_id"]);
    if (!group)
        return article["payment_items"].At(0)["quantity"].Long() * quantity;

    // A purchase may not run over into the next tier.
    const int first = IntOrZero(article, "total_purchased_quantity") + 1;
    for (const JsonValue& tier : (*group)["price_variations"].Items()) {
        if (tier["from"].Int() <= first && first + quantity - 1 <= tier["to"].Int())
            return tier["quantity"].Long() * quantity;
    }
    throw Refusal{"Orvel.Shop.OutOfTotalLimitError"};
}

/// The list tells each menu as it stands now: a lineup whose update time has passed while nobody looked has been drawn
/// anew at that time, so that the list names the next update and not one gone by.
JsonValue ShopList(Call& call)
{
    const JsonValue listed = call.Answer();
    for (const JsonValue& menu : listed["menus"].Items()) {
        const std::string lineup = fmt::format("shared/shop/lineup_{}", menu["menu_id"].Int());
        if (call.player.Has(lineup))
            UpdateWhenDue(call, call.Document(lineup));
    }
    JsonValue answer = call.Answer();
    // A menu whose sale has ended is listed no more.
    std::erase_if(answer["menus"].Items(), [&](const JsonValue& menu) {
        return !Contains(call.body["menu_types"].Items(), menu["menu_type"]) || IsOver(menu, call.now);
    });
    return answer;
}

/// Whether an article sells the pieces of a costume that she has unlocked already, which nothing would take.
bool SellsAnUnlockedCostume(Call& call, const JsonValue& article)
{
    if (article["reward_item_type"].Int() != ToInt(ItemType::avatar_fragment))
        return false;
    const JsonValue* avatar = call.Document("shared/units/avatars").FindItem("avatar_id", article["reward_item_id"]);
    return avatar && (*avatar)["is_open"] == true;
}

/// The lineup's articles as she is offered them: a member piece exchange offers the pieces of the costumes that she
/// has still to unlock, each member's first among them, so that whichever member she began without has a way to join.
JsonValue::Array OfferedArticles(Call& call, const JsonValue& lineup)
{
    JsonValue::Array offered;
    for (const JsonValue& article : lineup["articles"].Items())
        if (!SellsAnUnlockedCostume(call, article))
            offered.push_back(article);
    return offered;
}

JsonValue ShopDetail(Call& call)
{
    JsonValue answer = Lineup(call, call.body["menu_id"].Int());
    answer["articles"] = OfferedArticles(call, answer);
    return answer;
}

JsonValue Buy(Call& call)
{
    const int articleId = call.body["article_id"].Int();
    const int quantity = call.body["quantity"].Int();
    JsonValue& lineup = Lineup(call, articleId / ArticleIdsPerMenu);
    JsonValue* const stocked = lineup["articles"].FindItem("article_id", articleId);
    if (!stocked || quantity < 1 || SellsAnUnlockedCostume(call, *stocked))
        throw Refusal{"Orvel.Shop.NotDrawnArticleError"};

    const JsonValue article = *stocked;
    // A menu that her rank or VIP level has not opened sells her nothing, nor an article whose VIP level she lacks,
    // however the purchase reached here: the shop's refusal of a menu that is not open to her.
    if (!IsOpenToHer(call, MenuOf(call, lineup)) || VipLevel(call) < IntOrZero(article, "open_vip_level"))
        throw Refusal{"Orvel.Shop.OutOfPeriodMenuError"};
    for (const Limit& limit : Limits) {
        const int max = IntOrZero(article, limit.maxKey);
        if (max > 0 && IntOrZero(article, limit.purchasedKey) + quantity > max)
            throw Refusal{limit.error};
    }

    // A client that counts on another balance than the player's is out of date. Coins are held in three kinds.
    for (const JsonValue& told : call.body["current_item_info"].Items()) {
        const ItemType type{told["type"].Int()};
        if (type != ItemType::coin && Holding(call, type, told["id"].Int()) != told["quantity"].Long())
            throw Refusal{"Orvel.Shop.NotSyncItemPossessionError"};
    }

    // Every price is paid; price steps apply to the first.
    JsonValue::Array updated;
    const JsonValue::Array& payments = article["payment_items"].Items();
    for (size_t i = 0; i < payments.size(); ++i) {
        const JsonValue& payment = payments[i];
        const int64_t cost = i == 0 ? Cost(lineup, article, quantity) : payment["quantity"].Long() * quantity;
        // A price in coins is paid from every kind of coin, the free ones first, as the lineup counts them.
        Append(updated, Spend(call, ItemType{payment["item_type"].Int()}, payment["item_id"].Int(), cost));
    }
    updated.push_back(ChangeHolding(call, ItemType{article["reward_item_type"].Int()}, article["reward_item_id"].Int(),
                                    article["reward_item_quantity"].Long() * quantity));
    for (const Limit& limit : Limits)
        (*stocked)[limit.purchasedKey] = IntOrZero(article, limit.purchasedKey) + quantity;
    PriceNextPurchases(lineup);

    JsonValue answer =
        JsonValue::Object{{"article_id", articleId}, {"quantity", quantity}, {"updated_items", std::move(updated)}};
    if (call.body["needs_menu_response_after_purchase"].Bool()) {
        answer["after_menu"] = lineup["menu"];
        answer["articles"] = OfferedArticles(call, lineup);
    }
    CountDeedInto(answer, call, Deed::Purchase);
    return answer;
}

/// A new lineup, for one of the menu's free updates of the day or for its price in coins.
JsonValue RefreshLineup(Call& call)
{
    const int menuId = call.body["menu_id"].Int();
    JsonValue& lineup = Lineup(call, menuId);
    JsonValue& menu = call.Document(lineup["menu"]["$ref"].String());
    // A menu that is not open to her has no lineup of hers to renew.
    if (!menu.Find("is_article_update") || !menu["is_article_update"].Bool() ||
        !IsOpenToHer(call, call.player.Expand(menu, call.now)))
        throw Refusal{"Orvel.Shop.CantLineupUpdateError"};

    JsonValue::Array usedItems;
    if (call.body["is_for_free_update"].Bool()) {
        JsonValue& used = menu["executed_manual_update_count_by_free"];
        if (used.Int() >= IntOrZero(menu, "max_manual_update_count_by_free"))
            throw Refusal{"Orvel.Shop.OverLineupUpdateByFreeError"};
        used = used.Int() + 1;
    } else {
        usedItems = SpendCoins(call, IntOrZero(menu, "needs_coin_for_manual_update"));
    }
    DrawNewLineup(call, menuId, lineup);
    PriceNextPurchases(lineup);
    return JsonValue::Object{
        {"after_menu", menu}, {"articles", OfferedArticles(call, lineup)}, {"used_items", std::move(usedItems)}};
}

/// The offers of the other costumes of the member whose pieces an article of a member piece exchange sells.
JsonValue MemberPieceChart(Call& call)
{
    const int articleId = call.body["article_id"].Int();
    const JsonValue& lineup = Lineup(call, call.body["menu_id"].Int());
    if (!lineup["articles"].FindItem("article_id", articleId))
        throw Refusal{"Orvel.Shop.NotDrawnArticleError"};
    const JsonValue* chart = call.Document("shared/shop/member_piece_charts").Find(std::to_string(articleId));
    return JsonValue::Object{{"avatar_fragment_articles", chart ? *chart : JsonValue::Array{}}};
}

const Routes shopRoutes{
    {"/api/shop/list", ShopList},
    {"/api/shop/detail", ShopDetail},
    {"/api/shop/buy", Buy},
    {"/api/shop/lineup/update", RefreshLineup},
    {"/api/shop/prof_card/same_avatar_fragment_articles", MemberPieceChart},
};

} // namespace
} // namespace Orvel::StandIn
