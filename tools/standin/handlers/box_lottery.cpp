#include "tools/standin/draws.h"
#include "tools/standin/holdings.h"
#include "tools/standin/lottery.h"
#include "tools/standin/mission_deeds.h"

#include <algorithm>

// The box lotteries: each box holds so many copies of each prize, every draw takes copies out, and a box is replaced
// by the next of its lottery's lineups when it is reset, or when it is drawn empty: always for a lottery of the `all`
// condition, and for one of the `pickup` condition while a box comes after it.

namespace Orvel::StandIn {
namespace {

constexpr int PickupCondition = 1;
constexpr const char* OutOfTerm = "Orvel.LimitedGacha.OutOfTermError";

JsonValue::Array& Boxes(Call& call)
{
    return call.Document("shared/lottery/boxes")["boxes"].Items();
}

/// Whether the lottery is open: a test has not closed it, and its end, where it has one, has not come.
bool IsInTerm(Call& call, const JsonValue& box)
{
    if (box["out_of_term"] == true)
        return false;
    const JsonValue end = call.player.Expand(box["end_at"], call.now);
    const auto at = end.IsString() ? DateTimeOffset::TryParse(end.String()) : std::nullopt;
    return !at || call.now < *at;
}

/// A box lottery that is still open. One that has closed, or that never was, is out of term.
JsonValue& OpenBox(Call& call)
{
    for (JsonValue& box : Boxes(call))
        if (box["limited_gacha_id"] == call.body["limited_gacha_id"] && IsInTerm(call, box))
            return box;
    throw Refusal{OutOfTerm};
}

JsonValue& CurrentLineup(JsonValue& box)
{
    return box["lineups"].At(static_cast<size_t>(box["current"].Int()));
}

/// The prizes of the current box, pickups first, each with the copies left in it.
std::vector<JsonValue*> Lots(JsonValue& box)
{
    JsonValue& lineup = CurrentLineup(box);
    std::vector<JsonValue*> lots;
    for (const char* part : {"pickup_items", "normal_items"})
        for (JsonValue& item : lineup[part].Items()) {
            if (!item.Find("left_count"))
                item["left_count"] = item["appear_count"];
            lots.push_back(&item);
        }
    return lots;
}

int CountOf(const std::vector<JsonValue*>& lots, const char* key)
{
    int total = 0;
    for (const JsonValue* lot : lots)
        total += (*lot)[key].Int();
    return total;
}

bool PickupsLeft(JsonValue& box)
{
    for (const JsonValue& item : CurrentLineup(box)["pickup_items"].Items())
        if (item["left_count"].Int() > 0)
            return true;
    return false;
}

JsonValue LotItem(const JsonValue& item)
{
    JsonValue lot = item;
    lot.Remove("converts_to");
    return lot;
}

JsonValue::Array LotItems(const JsonValue& items)
{
    JsonValue::Array lots;
    for (const JsonValue& item : items.Items())
        lots.push_back(LotItem(item));
    return lots;
}

/// The lottery as the client reads it, with its current box.
JsonValue Detail(Call& call, JsonValue& box)
{
    const std::vector<JsonValue*> lots = Lots(box);
    JsonValue detail = JsonValue::Object{};
    for (const char* key : {"limited_gacha_id", "limited_gacha_name", "body_text_id", "background_resource_name",
                            "end_at", "reset_condition_type", "linked_exchange_menu_id", "payment_units"})
        detail[key] = box[key];
    detail["lineup_id"] = box["limited_gacha_id"].Int() * 100 + CurrentLineup(box)["count"].Int();
    detail["pickup_items"] = LotItems(CurrentLineup(box)["pickup_items"]);
    detail["item_left_count"] = CountOf(lots, "left_count");
    detail["total_appear_count"] = CountOf(lots, "appear_count");
    return call.player.Expand(detail, call.now);
}

/// Whether a box comes after the current one: a later lineup, or the last again where it repeats.
bool HasNextBox(JsonValue& box)
{
    const JsonValue::Array& lineups = box["lineups"].Items();
    const size_t current = static_cast<size_t>(box["current"].Int());
    return current + 1 < lineups.size() ||
           (lineups.back().Find("is_infinity") && lineups.back()["is_infinity"] == true);
}

/// Moves on to the next box; the last box of a lottery whose last lineup repeats comes round full again.
void NextBox(JsonValue& box)
{
    const int next = std::min<int>(box["current"].Int() + 1, static_cast<int>(box["lineups"].Items().size()) - 1);
    box["current"] = next;
    for (const char* part : {"pickup_items", "normal_items"})
        for (JsonValue& item : CurrentLineup(box)[part].Items())
            item["left_count"] = item["appear_count"];
}

/// Whether the current box is drawn empty and another takes its place: always for a lottery of the `all` condition; for
/// one with pickups, which leaves nothing to reset by hand once empty, while a box comes after it. The last box of such
/// a lottery that does not repeat stays empty, and the lottery is used up.
bool IsReplacedOnceEmpty(JsonValue& box)
{
    return CountOf(Lots(box), "left_count") == 0 &&
           (box["reset_condition_type"].Int() != PickupCondition || HasNextBox(box));
}

JsonValue BoxLotteryList(Call& call)
{
    JsonValue::Array list;
    for (JsonValue& box : Boxes(call))
        if (IsInTerm(call, box)) {
            // A box that was left empty where the next should have taken its place moves on now.
            if (IsReplacedOnceEmpty(box))
                NextBox(box);
            list.push_back(Detail(call, box));
        }
    return JsonValue::Object{{"gacha_list", list}};
}

/// The price of one draw that the request names, of the box's payment that it names. A draw of more than that payment
/// makes at once, or that names another price than the box's for its draws, as a client that knew an older box does,
/// is refused; and so is one whose client did not know what she holds, or who cannot pay.
const JsonValue& CheckPrice(Call& call, const JsonValue& box)
{
    const JsonValue* unit = box["payment_units"].FindItem("payment_unit_id", call.body["payment_unit_id"]);
    const JsonValue* price =
        unit ? (*unit)["redeeming_items"].FindItem("redeeming_item_id", call.body["redeeming_item_id"]) : nullptr;
    if (!price)
        throw Refusal{"Orvel.Gacha.PaymentNotFoundError"};
    const int64_t count = call.body["execute_count"].Long();
    if (count > (*unit)["max_execute_count"].Long())
        throw Refusal{"Orvel.Gacha.NotMeetConditionsError"};
    const JsonValue& sent = call.body["payment_item_info"];
    if (sent["item_type"] != (*price)["item_type"] || sent["item_id"] != (*price)["item_id"] ||
        sent["item_quantity"].Long() != (*price)["item_quantity"].Long() * count)
        throw Refusal{"Orvel.Gacha.InvalidPaymentItemError"};
    const int64_t holding =
        Possession(call, static_cast<ItemType>((*price)["item_type"].Int()), (*price)["item_id"].Int());
    if (call.body["current_item_info"]["quantity"].Long() != holding)
        throw Refusal{"Orvel.LimitedGacha.NotSyncItemPossessionError"};
    if ((*price)["item_quantity"].Long() * count > holding)
        throw Refusal{"Orvel.Item.ItemNotEnoughError"};
    return *price;
}

/// Takes the price of one draw for each draw made (`CheckPrice` has seen that she can pay them all).
JsonValue::Array Pay(Call& call, const JsonValue& price, int draws)
{
    const auto type = static_cast<ItemType>(price["item_type"].Int());
    const int id = price["item_id"].Int();
    const int64_t owed = price["item_quantity"].Long() * draws;
    return Spend(call, type, id, owed);
}

/// Each draw takes one of the copies left in the box, each copy as likely as any other (`NextDraw`), so that a prize
/// comes as often as its count of those left.
JsonValue DrawFromBox(Call& call)
{
    JsonValue& box = OpenBox(call);
    const int requested = call.body["execute_count"].Int();
    std::vector<JsonValue*> lots = Lots(box);
    if (requested < 1 || requested > CountOf(lots, "left_count"))
        throw Refusal{"Orvel.Gacha.NotMeetConditionsError"};
    // Refused before anything is drawn, so that a refusal leaves the box as it was.
    const JsonValue price = CheckPrice(call, box);
    const bool stopWhenPickupsRunOut = call.body["is_stop_empty_pickup"] == true && PickupsLeft(box);
    const size_t pickupCount = CurrentLineup(box)["pickup_items"].Items().size();

    JsonValue::Array rewards;
    JsonValue::Array updated;
    JsonValue::Array converted;
    JsonValue::Array opened;
    JsonValue::Array drawn;
    std::vector<int64_t> left(lots.size());
    for (int draw = 0; draw < requested; ++draw) {
        std::ranges::transform(lots, left.begin(), [](const JsonValue* lot) { return (*lot)["left_count"].Long(); });
        std::mt19937 random = NextDraw(call, "box_lottery_draws");
        const size_t index = DrawWeighted(random, left);
        JsonValue& lot = *lots.at(index);
        lot["left_count"] = lot["left_count"].Int() - 1;
        JsonValue item =
            JsonValue::Object{{"type", lot["item_type"]}, {"id", lot["item_id"]}, {"quantity", lot["item_quantity"]}};
        JsonValue reward = JsonValue::Object{{"gain_item", item}, {"is_pickup", index < pickupCount}};
        // The history keeps what was drawn, as many as the box gave, whatever it came as.
        drawn.push_back(item);
        // What she can gain nothing by, as she now holds, comes as what it converts into; each draw is hers before the
        // next, so that a second copy of one draw converts.
        const JsonValue into = ConversionOf(call, item, lot.Find("converts_to"));
        if (!into.IsNull()) {
            reward["gain_item"]["quantity"] = 0;
            reward["conversion_item"] = into;
            converted.push_back(JsonValue::Object{{"before_item_entity", item}, {"after_item_entity", into}});
        }
        for (JsonValue& given : GiveItems(call, JsonValue::Array{into.IsNull() ? item : into}))
            updated.push_back(std::move(given));
        if (lot["item_type"].Int() == static_cast<int>(ItemType::sub_unit_memoria_fragment))
            if (JsonValue card = OpenSubUnitMemoriaWithPieces(call, lot["item_id"].Int(), updated); !card.IsNull())
                opened.push_back(std::move(card));
        rewards.push_back(std::move(reward));
        if (stopWhenPickupsRunOut && !PickupsLeft(box))
            break;
    }

    for (JsonValue& item : Pay(call, price, static_cast<int>(rewards.size())))
        updated.push_back(std::move(item));
    JsonValue::Array& history = call.Document("/api/limited_gacha/history")["histories"].Items();
    JsonValue::Array added;
    for (const JsonValue& item : drawn)
        added.push_back(JsonValue::Object{
            {"gacha_name", box["limited_gacha_name"]}, {"executed_at", DateText(call.now)}, {"item_entity", item}});
    history.insert(history.begin(), added.begin(), added.end());
    CountLotteryDraws(call, static_cast<int>(rewards.size()));

    const bool isReset = IsReplacedOnceEmpty(box);
    if (isReset)
        NextBox(box);
    return JsonValue::Object{
        {"gacha_detail", Detail(call, box)},  {"reward_info_list", rewards},  {"is_reseted", isReset},
        {"opened_sub_unit_memorias", opened}, {"converted_items", converted}, {"updated_items", updated}};
}

/// Only a box whose pickups are all drawn, with copies still in it, may be replaced by hand.
JsonValue Reset(Call& call)
{
    JsonValue& box = OpenBox(call);
    if (box["reset_condition_type"].Int() != PickupCondition || PickupsLeft(box) ||
        CountOf(Lots(box), "left_count") == 0)
        throw Refusal{"Orvel.Gacha.NotMeetConditionsError"};
    NextBox(box);
    return JsonValue::Object{{"gacha_detail", Detail(call, box)}};
}

/// Every box of the lottery: the current one as it is, the others full.
JsonValue Lineup(Call& call)
{
    JsonValue& box = OpenBox(call);
    Lots(box);
    JsonValue::Array lineups;
    const int current = box["current"].Int();
    int index = 0;
    for (const JsonValue& lineup : box["lineups"].Items()) {
        JsonValue shown =
            JsonValue::Object{{"count", lineup["count"]},
                              {"is_current", index == current},
                              {"is_infinity", lineup.Find("is_infinity") && lineup["is_infinity"] == true}};
        for (const char* part : {"pickup_items", "normal_items"}) {
            JsonValue::Array items = LotItems(lineup[part]);
            for (JsonValue& item : items)
                if (index != current)
                    item["left_count"] = item["appear_count"];
            shown[part] = items;
        }
        lineups.push_back(std::move(shown));
        ++index;
    }
    return JsonValue::Object{{"lineups", lineups}};
}

const Routes boxLotteryRoutes{
    {"/api/limited_gacha/list", BoxLotteryList},
    {"/api/limited_gacha/execute", DrawFromBox},
    {"/api/limited_gacha/reset", Reset},
    {"/api/limited_gacha/lineup", Lineup},
};

} // namespace

void MarkEmptyBoxes(Call& call, JsonValue& answer)
{
    if (!answer.Find("limited_gacha_badge_infos"))
        return;
    for (JsonValue& badge : answer["limited_gacha_badge_infos"].Items())
        for (JsonValue& box : Boxes(call))
            if (box["limited_gacha_id"] == badge["limited_gacha_id"])
                badge["is_completed"] = CountOf(Lots(box), "left_count") == 0;
}

} // namespace Orvel::StandIn
