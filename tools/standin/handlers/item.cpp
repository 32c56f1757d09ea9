#include "tools/standin/draws.h"
#include "tools/standin/holdings.h"
#include "tools/standin/master_rows.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <optional>

namespace Orvel::StandIn {
namespace {

constexpr int SilkThreadId = 1;
constexpr int LessonNotesId = 3;
constexpr int ItemsInBox = 10;
constexpr int ThreadsForComposing = 10;
constexpr int EncoreMedalId = 1;
constexpr std::string_view ItemsTable = "items.table";

/// Takes `price` of a consumable item and gives `gain` of another item, as many times as the request says.
JsonValue Trade(Call& call, int spentId, int price, ItemType gainedType, int gainedId, int gain)
{
    const int64_t times = call.body["quantity"].Int();
    return JsonValue::Object{
        {"updated_items", JsonValue::Array{ChangeHolding(call, ItemType::consumable_item, spentId, -price * times),
                                           ChangeHolding(call, gainedType, gainedId, gain * times)}}};
}

/// An item goes for what its redeem row gives a copy, money or another item; one without a row is not taken.
JsonValue Sell(Call& call)
{
    const int itemId = static_cast<int>(call.body["item_id"].Int());
    const std::vector<MasterRow>& redeems = MasterRows(call.player, ItemsTable, "RedeemItem");
    const auto redeem = std::ranges::find_if(
        redeems, [&](const MasterRow& row) { return MasterInt(row, "ConsumableItemId") == itemId; });
    if (redeem == redeems.end())
        throw Refusal{"Orvel.Item.NotExchangeableError"};
    if (call.body["quantity"].Int() < 1)
        throw Refusal{"header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"};
    if (Holding(call, ItemType::consumable_item, itemId) < call.body["quantity"].Int())
        throw Refusal{"Orvel.Item.ItemNotEnoughError"};
    return Trade(call, itemId, 1, MasterItemType(*redeem), MasterInt(*redeem, "ItemId"),
                 MasterInt(*redeem, "Quantity"));
}

/// The sample's one recipe: ten threads and 1,000 money an item.
JsonValue Compose(Call& call)
{
    constexpr int MoneyForComposing = 1000;
    JsonValue answer = Trade(call, SilkThreadId, ThreadsForComposing, ItemType::consumable_item,
                             call.body["composing_item_id"].Int(), 1);
    answer["updated_items"].Items().push_back(
        ChangeHolding(call, ItemType::money, 0, -int64_t{MoneyForComposing} * call.body["quantity"].Int()));
    return answer;
}

/// What one box holds for sure, or what a pick of a choose-one box gives, for the boxes of the sample that differ.
struct BoxPrize {
    int boxId = 0;
    int selectId = 0;
    ItemType type{};
    int id = 0;
    int quantity = 0;
};
constexpr BoxPrize BoxPrizes[] = {
    {56, 8, ItemType::avatar_fragment, 2032, 10},   {56, 9, ItemType::avatar_fragment, 2012, 10},
    {56, 10, ItemType::consumable_item, 55, 1},     {55, 0, ItemType::avatar_fragment, 2011, 5},
    {55, 0, ItemType::avatar_fragment, 2021, 5},    {18, 1, ItemType::consumable_item, 3, 20},
    {18, 2, ItemType::consumable_item, 4, 10},      {18, 3, ItemType::consumable_item, 6, 2},
    {65, 13, ItemType::memoria_fragment, 3012, 20}, {65, 14, ItemType::equipment_fragment, 2, 3},
    {65, 15, ItemType::consumable_item, 7, 50},
};

/// Spends the boxes and gives each prize of the box (of the pick, for a choose-one box) once a box.
std::optional<JsonValue> OpenForPrizes(Call& call, int boxId, int selectId)
{
    const auto isGiven = [&](const BoxPrize& prize) { return prize.boxId == boxId && prize.selectId == selectId; };
    if (std::ranges::none_of(BoxPrizes, isGiven))
        return std::nullopt;
    const int64_t boxes = call.body["quantity"].Int();
    if (boxes < 1)
        throw Refusal{"header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"};
    // The boxes first, so that a shortage refuses before anything is given.
    JsonValue::Array updated{ChangeHolding(call, ItemType::consumable_item, boxId, -boxes)};
    for (const BoxPrize& prize : BoxPrizes) {
        if (isGiven(prize))
            updated.push_back(ChangeHolding(call, prize.type, prize.id, prize.quantity * boxes));
    }
    return JsonValue::Object{{"updated_items", std::move(updated)}};
}

using BoxGains = std::map<std::pair<ItemType, int>, int64_t>;

/// The draw groups of a box in the master data, each with its rows, in the order that they first come.
std::vector<std::pair<int, std::vector<const MasterRow*>>> BoxDrawGroups(Call& call, int boxId)
{
    std::vector<std::pair<int, std::vector<const MasterRow*>>> groups;
    for (const MasterRow& row : MasterRows(call.player, ItemsTable, "TreasureBoxLottery")) {
        if (MasterInt(row, "BoxItemId") != boxId)
            continue;
        const int number = MasterInt(row, "GroupNumber");
        auto group = std::ranges::find(groups, number, &std::pair<int, std::vector<const MasterRow*>>::first);
        if (group == groups.end())
            group = groups.insert(groups.end(), {number, {}});
        group->second.push_back(&row);
    }
    return groups;
}

/// One content of each draw group for each of `boxes`, each as likely as its weight of the group's total
/// (`NextDraw`), as the box's list of contents shows their chances.
void DrawBoxContents(Call& call, const std::vector<std::pair<int, std::vector<const MasterRow*>>>& groups,
                     int64_t boxes, BoxGains& gained)
{
    for (int64_t opened = 0; opened < boxes; ++opened)
        for (const auto& [number, rows] : groups) {
            std::vector<int64_t> weights;
            for (const MasterRow* row : rows)
                weights.push_back(MasterInt(*row, "Weight"));
            std::mt19937 random = NextDraw(call, "item_box_draws");
            const size_t drawn = DrawWeighted(random, weights);
            if (drawn < rows.size())
                gained[{MasterItemType(*rows[drawn]), MasterInt(*rows[drawn], "ItemId")}] +=
                    MasterInt(*rows[drawn], "Quantity");
        }
}

JsonValue GivenFromBox(JsonValue::Array updated, Call& call, const BoxGains& gained)
{
    for (const auto& [item, quantity] : gained)
        updated.push_back(ChangeHolding(call, item.first, item.second, quantity));
    return JsonValue::Object{{"updated_items", std::move(updated)}};
}

/// Spends the boxes of a box that draws (a lottery box, or a hybrid one), as the master data's rows of that box tell:
/// each box gives the sure contents of a hybrid box, and one content of each draw group. None for a box without draw
/// rows.
std::optional<JsonValue> OpenForDraws(Call& call, int boxId)
{
    const std::vector<MasterRow>& items = MasterRows(call.player, ItemsTable, "ConsumableItem");
    const auto box = std::ranges::find_if(items, [&](const MasterRow& row) { return MasterInt(row, "Id") == boxId; });
    const std::string_view effect = box == items.end() ? std::string_view() : std::string_view(box->at("EffectType"));
    if (effect != "lottery_box" && effect != "hybrid_box")
        return std::nullopt;
    const auto groups = BoxDrawGroups(call, boxId);
    if (groups.empty())
        return std::nullopt;
    const int64_t boxes = call.body["quantity"].Int();
    if (boxes < 1)
        throw Refusal{"header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"};
    JsonValue::Array updated{ChangeHolding(call, ItemType::consumable_item, boxId, -boxes)};

    BoxGains gained;
    if (effect == "hybrid_box")
        for (const MasterRow& row : MasterRows(call.player, ItemsTable, "TreasureBoxSelect"))
            if (MasterInt(row, "BoxItemId") == boxId)
                gained[{MasterItemType(row), MasterInt(row, "ItemId")}] += MasterInt(row, "Quantity") * boxes;
    DrawBoxContents(call, groups, boxes, gained);
    return GivenFromBox(std::move(updated), call, gained);
}

/// A box that takes keys, as its conditions row names them and the keys that open one box: the request counts the
/// keys used, and each box opened gives one content of each of its draw groups, what its dialog lists. None for a box
/// without the row.
std::optional<JsonValue> OpenForKeys(Call& call, int boxId)
{
    const std::vector<MasterRow>& conditions = MasterRows(call.player, ItemsTable, "TreasureBoxConditions");
    const auto condition =
        std::ranges::find_if(conditions, [&](const MasterRow& row) { return MasterInt(row, "BoxItemId") == boxId; });
    if (condition == conditions.end())
        return std::nullopt;
    const int64_t keys = call.body["quantity"].Int();
    const int keysPerBox = MasterInt(*condition, "Quantity");
    if (keysPerBox < 1 || keys < keysPerBox || keys % keysPerBox != 0)
        throw Refusal{"header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"};
    const int64_t boxes = keys / keysPerBox;
    // The keys and boxes first, so that a shortage refuses before anything is given.
    JsonValue::Array updated{ChangeHolding(call, MasterItemType(*condition), MasterInt(*condition, "ItemId"), -keys),
                             ChangeHolding(call, ItemType::consumable_item, boxId, -boxes)};
    BoxGains gained;
    DrawBoxContents(call, BoxDrawGroups(call, boxId), boxes, gained);
    return GivenFromBox(std::move(updated), call, gained);
}

/// A box that takes keys is asked for by the keys that it uses; any other by the boxes.
JsonValue OpenBox(Call& call)
{
    const int boxId = static_cast<int>(call.body["item_id"].Int());
    if (std::optional<JsonValue> opened = OpenForPrizes(call, boxId, 0))
        return std::move(*opened);
    if (std::optional<JsonValue> opened = OpenForDraws(call, boxId))
        return std::move(*opened);
    if (std::optional<JsonValue> opened = OpenForKeys(call, boxId))
        return std::move(*opened);
    throw Refusal{"header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"};
}

JsonValue OpenSelectBox(Call& call)
{
    const int boxId = static_cast<int>(call.body["box_item_id"].Int());
    if (std::optional<JsonValue> opened =
            OpenForPrizes(call, boxId, static_cast<int>(call.body["select_item_id"].Int())))
        return std::move(*opened);
    return Trade(call, call.body["box_item_id"].Int(), 1, ItemType::consumable_item, LessonNotesId, ItemsInBox);
}

/// A box that draws, one at a time, one of the stamps of its set that the player lacks, each as likely as any other as
/// the box's list of contents shows them, and gives medals once she has all.
struct UniqueBox {
    int boxId = 0;
    std::array<int, 4> stampIds{};
    int medalId = 0;
    int medalsOnceCollected = 0;
};
constexpr UniqueBox UniqueBoxes[] = {{33, {5, 6, 7, 8}, EncoreMedalId, ItemsInBox}};

JsonValue OpenLotteryBox(Call& call)
{
    const int boxId = static_cast<int>(call.body["current_item_info"]["id"].Int());
    const int64_t quantity = call.body["quantity"].Int();
    if (call.body["current_item_info"]["quantity"].Long() != Holding(call, ItemType::consumable_item, boxId))
        throw Refusal{"Orvel.Item.NotSyncItemPossessionError"};
    const auto box = std::ranges::find(UniqueBoxes, boxId, &UniqueBox::boxId);
    if (box == std::end(UniqueBoxes))
        return Trade(call, boxId, 1, ItemType::medal, EncoreMedalId, ItemsInBox);
    if (quantity < 1 || Holding(call, ItemType::consumable_item, boxId) < quantity)
        throw Refusal{"Orvel.Item.ItemNotEnoughError"};

    JsonValue::Array updated{ChangeHolding(call, ItemType::consumable_item, boxId, -quantity)};
    JsonValue& owned = call.Document("shared/initialize/guild")["player_stamp_ids"];
    int64_t medals = 0;
    for (int64_t n = 0; n < quantity; ++n) {
        std::vector<int> lacking;
        std::ranges::copy_if(box->stampIds, std::back_inserter(lacking), [&owned](int stampId) {
            return std::ranges::none_of(owned.Items(), [stampId](const JsonValue& id) { return id.Int() == stampId; });
        });
        if (lacking.empty()) {
            medals += box->medalsOnceCollected;
            continue;
        }
        std::mt19937 random = NextDraw(call, "item_box_draws");
        const int stampId = lacking.at(std::uniform_int_distribution<size_t>(0, lacking.size() - 1)(random));
        owned.Items().push_back(stampId);
        updated.push_back(JsonValue::Object{{"type", ToInt(ItemType::stamp)},
                                            {"id", stampId},
                                            {"before_quantity", 0},
                                            {"after_quantity", 1},
                                            {"inserted_at", "$now"}});
    }
    if (medals > 0)
        updated.push_back(ChangeHolding(call, ItemType::medal, box->medalId, medals));
    return JsonValue::Object{{"updated_items", std::move(updated)}};
}

const Routes itemRoutes{
    {"/api/item/dispose", Sell},
    {"/api/item/compose", Compose},
    {"/api/item/open_box", OpenBox},
    {"/api/item/open_select_box", OpenSelectBox},
    {"/api/item/open_lottery_ex_box", OpenLotteryBox},
};

} // namespace
} // namespace Orvel::StandIn
