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

/// The sample's one recipe: ten threads and 1,000 money an item.
JsonValue Compose(Call& call)
{
    constexpr int MoneyForComposing = 1000;
    JsonValue answer =
        Trade(call, SilkThreadId, ThreadsForComposing, ItemType::consumable_item, call.body["composing_item_id"].Int(), 1);
    answer["updated_items"].Items().push_back(
        ChangeHolding(call, ItemType::money, 0, -int64_t{MoneyForComposing} * call.body["quantity"].Int()));
    return answer;
}

/// The keys of the boxes that take them, and how many each box takes.
struct BoxKey {
    int boxId = 0;
    int keyId = 0;
    int keysPerBox = 1;
};
constexpr BoxKey BoxKeys[] = {{32, 31, 1}, {39, 40, 2}};

/// A box that takes keys is asked for by the keys that it uses; any other by the boxes.
JsonValue OpenBox(Call& call)
{
    const int boxId = static_cast<int>(call.body["item_id"].Int());
    const auto key = std::ranges::find(BoxKeys, boxId, &BoxKey::boxId);
    if (key == std::end(BoxKeys))
        return Trade(call, boxId, 1, ItemType::consumable_item, LessonNotesId, ItemsInBox);
    const int64_t keys = call.body["quantity"].Int();
    const int64_t boxes = keys / key->keysPerBox;
    return JsonValue::Object{
        {"updated_items",
         JsonValue::Array{ChangeHolding(call, ItemType::consumable_item, key->keyId, -keys),
                          ChangeHolding(call, ItemType::consumable_item, boxId, -boxes),
                          ChangeHolding(call, ItemType::consumable_item, LessonNotesId, ItemsInBox * boxes)}}};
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
