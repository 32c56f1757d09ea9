#include "tools/standin/holdings.h"

namespace Orvel::StandIn {
namespace {

constexpr int SalePrice = 50;
constexpr int SilkThreadId = 1;
constexpr int LessonNotesId = 3;
constexpr int ItemsInBox = 10;
constexpr int ThreadsForComposing = 10;
constexpr int EncoreMedalId = 1;

/// Takes `price` of a consumable item and gives `gain` of another item, as many times as the request says.
JsonValue Trade(Call& call, int spentId, int price, ItemType gainedType, int gainedId, int gain)
{
    const int64_t times = call.body["quantity"].Int();
    return JsonValue::Object{
        {"updated_items", JsonValue::Array{ChangeHolding(call, ItemType::consumable_item, spentId, -price * times),
                                           ChangeHolding(call, gainedType, gainedId, gain * times)}}};
}

JsonValue Sell(Call& call)
{
    return Trade(call, call.body["item_id"].Int(), 1, ItemType::money, 0, SalePrice);
}

JsonValue Compose(Call& call)
{
    return Trade(call, SilkThreadId, ThreadsForComposing, ItemType::consumable_item,
                 call.body["composing_item_id"].Int(), 1);
}

JsonValue OpenBox(Call& call)
{
    return Trade(call, call.body["item_id"].Int(), 1, ItemType::consumable_item, LessonNotesId, ItemsInBox);
}

JsonValue OpenSelectBox(Call& call)
{
    return Trade(call, call.body["box_item_id"].Int(), 1, ItemType::consumable_item, LessonNotesId, ItemsInBox);
}

JsonValue OpenLotteryBox(Call& call)
{
    return Trade(call, call.body["current_item_info"]["id"].Int(), 1, ItemType::medal, EncoreMedalId, ItemsInBox);
}

const Routes routes{
    {"/api/item/dispose", Sell},
    {"/api/item/compose", Compose},
    {"/api/item/open_box", OpenBox},
    {"/api/item/open_select_box", OpenSelectBox},
    {"/api/item/open_lottery_ex_box", OpenLotteryBox},
};

} // namespace
} // namespace Orvel::StandIn
