#include "tools/standin/backstage.h"
#include "tools/standin/holdings.h"

#include <cmath>

namespace Orvel::StandIn {
namespace {

/// The sample's gauge loses this many points an hour while someone trains.
constexpr double DrainPerHour = 10;

constexpr std::string_view GaugeDocument = "shared/units/gauge";
constexpr std::string_view StateDocument = "shared/units/backstage";
/// What each box lunch costs, restores and speeds up, and for how long: the server's side of the sample table.
constexpr std::string_view LunchesDocument = "shared/units/box_lunches";
/// The gains of the next visit. `mode` "once" forgets them once told, "endless" tells them at every visit, and
/// "empty" never tells any.
constexpr std::string_view GainsDocument = "shared/units/backstage_gains";

DateTimeOffset TimeOf(Call& call, const JsonValue& value)
{
    return DateTimeOffset::TryParse(call.player.Expand(value, call.now).String()).value_or(call.now);
}

JsonValue& PinnedGauge(Call& call)
{
    return PinnedBackstageGauge(call);
}

/// Nobody can grow: every slot is empty or full.
bool IsPaused(Call& call)
{
    for (const JsonValue& slot : call.Document(StateDocument)["slots"].Items()) {
        if (slot["sub_unit_id"].Int() != 0 && slot["parameter_value"].Int() < slot["max_parameter_value"].Int())
            return false;
    }
    return true;
}

/// The points left now, drained in a straight line towards the gauge's end.
int64_t PointsNow(Call& call, const JsonValue& gauge)
{
    const int64_t stored = gauge["remaining_gauge_point"].Long();
    const JsonValue* end = gauge.Find("gauge_end_at");
    if (!end || !end->IsString() || end->String().empty() || IsPaused(call))
        return stored;
    const DateTimeOffset from = TimeOf(call, gauge["calculated_at"]);
    const DateTimeOffset to = TimeOf(call, *end);
    if (to <= from || call.now >= to)
        return 0;
    const double left = (to - call.now).TotalSeconds() / (to - from).TotalSeconds();
    return std::llround(static_cast<double>(stored) * std::min(left, 1.0));
}

/// Refills by `points`, up to the maximum, and moves the end to when the new level will have drained.
void Refill(Call& call, int64_t points)
{
    JsonValue& gauge = PinnedGauge(call);
    const int64_t level = std::min(PointsNow(call, gauge) + points, gauge["max_gauge_point"].Long());
    gauge["remaining_gauge_point"] = level;
    gauge["calculated_at"] = DateText(call.now);
    gauge["gauge_end_at"] = DateText(call.now + TimeSpan::FromHours(static_cast<double>(level) / DrainPerHour));
}

const JsonValue& Lunch(Call& call, std::string_view key, const JsonValue& id)
{
    const JsonValue* lunch = call.Document(LunchesDocument).FindItem(key, id);
    if (!lunch)
        throw Refusal{"Orvel.Item.ItemNotEnoughError"};
    return *lunch;
}

/// Starts the lunch's effect, or lengthens the one that is running.
void StartEffect(Call& call, const JsonValue& lunch, int64_t quantity)
{
    JsonValue& effects = call.Document(StateDocument)["box_lunches"];
    const TimeSpan length = TimeSpan::FromHours(lunch["effect_hours"].Double() * static_cast<double>(quantity));
    JsonValue* effect = effects.FindItem("box_lunch_id", lunch["box_lunch_id"]);
    if (effect && TimeOf(call, (*effect)["parameter_up_end_at"]) > call.now) {
        (*effect)["parameter_up_end_at"] = DateText(TimeOf(call, (*effect)["parameter_up_end_at"]) + length);
        return;
    }
    if (!effect) {
        effects.Items().push_back(JsonValue::Object{{"box_lunch_id", lunch["box_lunch_id"]}});
        effect = effects.FindItem("box_lunch_id", lunch["box_lunch_id"]);
    }
    (*effect)["calculated_at"] = DateText(call.now);
    (*effect)["parameter_up_end_at"] = DateText(call.now + length);
}

/// Eats `quantity` of a lunch, refusing one that the player does not hold.
JsonValue Eat(Call& call, const JsonValue& lunch, int64_t quantity)
{
    const int itemId = lunch["consumable_item_id"].Int();
    if (Holding(call, ItemType::consumable_item, itemId) < quantity)
        throw Refusal{"Orvel.Item.ItemNotEnoughError"};
    JsonValue taken = ChangeHolding(call, ItemType::consumable_item, itemId, -quantity);
    Refill(call, quantity * lunch["recovery_gauge_point"].Long());
    StartEffect(call, lunch, quantity);
    return taken;
}

JsonValue UseAnswer(Call& call, JsonValue::Array taken)
{
    JsonValue& state = call.Document(StateDocument);
    return JsonValue::Object{{"box_lunches", state["box_lunches"]},
                             {"gauge", PinnedGauge(call)},
                             {"updated_items", std::move(taken)},
                             {"updated_sub_units", JsonValue::Array{}}};
}

JsonValue UseBoxLunch(Call& call)
{
    const JsonValue& lunch = Lunch(call, "box_lunch_id", call.body["box_lunch_id"]);
    return UseAnswer(call, {Eat(call, lunch, 1)});
}

/// Quantities of 0 come too, and are passed over.
JsonValue BulkUseBoxLunches(Call& call)
{
    JsonValue::Array taken;
    for (const JsonValue& item : call.body["box_lunch_list"].Items()) {
        if (item["quantity"].Long() > 0)
            taken.push_back(Eat(call, Lunch(call, "consumable_item_id", item["id"]), item["quantity"].Long()));
    }
    return UseAnswer(call, std::move(taken));
}

JsonValue BuyBoxLunch(Call& call)
{
    const JsonValue& lunch = Lunch(call, "box_lunch_id", call.body["box_lunch_id"]);
    if (call.Document("shared/player")["vip_point"].Long() < lunch["open_vip_point"].Long())
        throw Refusal{"Orvel.Backstage.BoxLunchVipLevelNotEnoughError"};
    const int64_t quantity = call.body["quantity"].Long();
    if (quantity < 1)
        throw Refusal{"header_analyzer.OrvelWeb.Plugs.MissingClientHeaderError"};
    const auto type = static_cast<ItemType>(lunch["needs_item_type"].Int());
    const int64_t cost = lunch["needs_item_quantity"].Long() * quantity;
    JsonValue::Array updated = Spend(call, type, lunch["needs_item_id"].Int(), cost);
    updated.push_back(ChangeHolding(call, ItemType::consumable_item, lunch["consumable_item_id"].Int(), quantity));
    return JsonValue::Object{{"updated_items", std::move(updated)}};
}

/// The visit tells what the members in slots have gained since the last one, and adds it to their slots.
JsonValue Visit(Call& call)
{
    PinnedGauge(call);
    JsonValue::Array told;
    if (call.player.Has(GainsDocument)) {
        JsonValue& gains = call.Document(GainsDocument);
        const std::string mode = gains["mode"].IsString() ? gains["mode"].String() : "once";
        JsonValue& state = call.Document(StateDocument);
        const JsonValue& members = call.Document("shared/units/sub_units");
        for (const JsonValue& gain : mode == "empty" ? JsonValue::Array{} : gains["gains"].Items()) {
            JsonValue* slot = state["slots"].FindItem("sub_unit_id", gain["sub_unit_id"]);
            if (gain["sub_unit_id"].Int() == 0 || !slot)
                continue;
            const int max = (*slot)["max_parameter_value"].Int();
            const int before = (*slot)["parameter_value"].Int();
            const int after = std::min(before + gain["upped_parameter_value"].Int(), max);
            (*slot)["parameter_value"] = after;
            const auto member = std::ranges::find_if(members.Items(), [&](const JsonValue& each) {
                return each["character"]["unit_id"] == gain["sub_unit_id"];
            });
            told.push_back(JsonValue::Object{
                {"sub_unit_id", gain["sub_unit_id"]},
                {"parameter_type", (*slot)["parameter_type"]},
                {"upped_parameter_value", after - before},
                {"updated_player_sub_unit", member == members.Items().end() ? JsonValue() : *member}});
        }
        if (mode == "once")
            gains["gains"] = JsonValue::Array{};
    }
    JsonValue answer = call.Answer();
    answer["updated_sub_units"] = std::move(told);
    return answer;
}

const Routes backstageRoutes{
    {"/api/backstage/", Visit},
    {"/api/backstage/box_lunch/use", UseBoxLunch},
    {"/api/backstage/box_lunch/bulk_use", BulkUseBoxLunches},
    {"/api/backstage/box_lunch/buy", BuyBoxLunch},
};

} // namespace

JsonValue& PinnedBackstageGauge(Call& call)
{
    JsonValue& gauge = call.Document(GaugeDocument);
    for (const char* key : {"calculated_at", "gauge_end_at"}) {
        if (const JsonValue* time = gauge.Find(key); time && time->IsString() && !time->String().empty())
            gauge[key] = DateText(TimeOf(call, *time));
    }
    return gauge;
}

int BackstageSlotUnitCount(Call& call)
{
    int count = 0;
    for (const JsonValue& slot : call.Document(StateDocument)["slots"].Items())
        count += slot["sub_unit_id"].Int() != 0 ? 1 : 0;
    return count;
}

} // namespace Orvel::StandIn
