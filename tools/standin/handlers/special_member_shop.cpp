#include "base/containers/collections.h"
#include "tools/standin/holdings.h"

namespace Orvel::StandIn {
namespace {

constexpr std::string_view ListPath = "/api/special_member_shop/list";

bool IsBought(const JsonValue& article)
{
    return article["is_bought"] == JsonValue(true);
}

/// An article of stage n is sold once one of stage n - 1 or above has been.
bool IsStageOpen(const JsonValue& tab, int stage)
{
    if (stage <= 1)
        return true;
    return Any(tab["special_member_shop_articles"].Items(),
               [stage](const JsonValue& article) { return IsBought(article) && article["stage"].Int() >= stage - 1; });
}

/// Whether an article's start time is still to come: until it has passed, the article is locked. A start time that does
/// not read locks nothing.
bool IsBeforeItsStart(Call& call, const JsonValue& article)
{
    const JsonValue startAt = call.player.Expand(article["start_at"], call.now);
    const auto at = startAt.IsString() ? DateTimeOffset::TryParse(startAt.String()) : std::nullopt;
    return at && call.now <= *at;
}

/// Each article is sold once, paid with its item, and only when its stage and its start time have opened it.
JsonValue BuySpecialMember(Call& call)
{
    for (JsonValue& tab : call.Document(ListPath)["special_member_shop_tabs"].Items()) {
        JsonValue* const article = tab["special_member_shop_articles"].FindItem(
            "special_member_shop_article_id", call.body["special_member_shop_article_id"]);
        if (!article)
            continue;
        if (IsBought(*article))
            throw Refusal{"Orvel.SpecialMemberShop.SpecialMemberShopAlreadyBoughtError"};
        if (!IsStageOpen(tab, (*article)["stage"].Int()))
            throw Refusal{"Orvel.SpecialMemberShop.SpecialMemberShopBuyOverStageError"};
        if (IsBeforeItsStart(call, *article))
            throw Refusal{"Orvel.SpecialMemberShop.SpecialMemberShopNotOpenError"};

        // A price in coins is paid from every kind of coin, as the screen counts them.
        const JsonValue& price = (*article)["payment_item"];
        JsonValue::Array updated =
            Spend(call, ItemType(price["item_type"].Int()), price["item_id"].Int(), price["quantity"].Long());
        Append(updated, GiveItems(call, (*article)["rewards"]));
        (*article)["is_bought"] = true;
        return JsonValue::Object{{"special_member_shop_article_id", call.body["special_member_shop_article_id"]},
                                 {"special_member_shop_articles", tab["special_member_shop_articles"]},
                                 {"updated_items", updated}};
    }
    throw Refusal{"Orvel.SpecialMemberShop.SpecialMemberShopClosedError"};
}

const Routes specialMemberShopRoutes{
    {"/api/special_member_shop/buy", BuySpecialMember},
};

} // namespace
} // namespace Orvel::StandIn
