#include "tools/standin/backstage.h"

#include "tools/standin/holdings.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/unit_parameters.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace Orvel::StandIn {
namespace {

/// The sample's gauge loses this many points an hour while someone trains.
constexpr double DrainPerHour = 10;

constexpr std::string_view GaugeDocument = "shared/units/gauge";
constexpr std::string_view StateDocument = "shared/units/backstage";
/// What each box lunch costs, restores and speeds up, and for how long: the server's side of the sample table.
constexpr std::string_view LunchesDocument = "shared/units/box_lunches";
/// How far her members' gains are counted: `gained_to`, the moment up to which they are; `progress`, what each slot
/// has gained beyond its whole points, by slot index; `untold`, what each member has gained since the last visit told
/// it, `{sub_unit_id, parameter_type, upped_parameter_value}`; `unheld`, in the same form, what her slots have gained
/// that her members' records do not hold yet.
///
/// Her device learns of a member's gains only from an answer that tells them: the visit, or the sign-in's, which gives
/// her every member anew. Until then her records keep the figures that her device shows, so that her power reads the
/// same on her own screens and on every screen that this server works out for the others.
constexpr std::string_view GainsDocument = "shared/units/backstage_gains";
/// The member's parameters that a slot can raise, by parameter type 1 to 4.
constexpr std::array<std::string_view, 4> RaisedParameters{"strength", "agility", "intelligence", "vitality"};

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

/// The points left now, with the part of a point that has not drained yet, in a straight line towards the gauge's end.
double ExactPointsNow(Call& call, const JsonValue& gauge)
{
    const auto stored = static_cast<double>(gauge["remaining_gauge_point"].Long());
    const JsonValue* end = gauge.Find("gauge_end_at");
    if (!end || !end->IsString() || end->String().empty() || IsPaused(call))
        return stored;
    const DateTimeOffset from = TimeOf(call, gauge["calculated_at"]);
    const DateTimeOffset to = TimeOf(call, *end);
    if (to <= from || call.now >= to)
        return 0;
    const double left = (to - call.now).TotalSeconds() / (to - from).TotalSeconds();
    return stored * std::min(left, 1.0);
}

/// Refills by `points`, up to the maximum, and moves the end to when the new level will have drained. The part of a
/// point still in the gauge stays in it, so that a refill of 20 points always adds its two hours.
void Refill(Call& call, int64_t points)
{
    JsonValue& gauge = PinnedGauge(call);
    const double level = std::min(ExactPointsNow(call, gauge) + static_cast<double>(points),
                                  static_cast<double>(gauge["max_gauge_point"].Long()));
    gauge["remaining_gauge_point"] = static_cast<int64_t>(std::llround(level));
    gauge["calculated_at"] = DateText(call.now);
    gauge["gauge_end_at"] = DateText(call.now + TimeSpan::FromHours(level / DrainPerHour));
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

double StandsRate(Call& call);
void HoldGains(Call& call);
void HoldGauge(Call& call, DateTimeOffset stop);

/// The visit tells what the members in slots have gained since the last one, which their slots already hold and their
/// records take now, and the rate at which her guild's flower stands raise what they gain.
JsonValue Visit(Call& call)
{
    PinnedGauge(call);
    HoldGains(call);
    JsonValue::Array told;
    JsonValue& untold = call.Document(GainsDocument)["untold"];
    const JsonValue& members = call.Document("shared/units/sub_units");
    for (const JsonValue& gain : untold.IsArray() ? untold.Items() : JsonValue::Array{}) {
        const auto member = std::ranges::find_if(members.Items(), [&](const JsonValue& each) {
            return each["character"]["unit_id"] == gain["sub_unit_id"];
        });
        JsonValue entry = gain;
        entry["updated_player_sub_unit"] = member == members.Items().end() ? JsonValue() : *member;
        told.push_back(std::move(entry));
    }
    untold = JsonValue::Array{};
    JsonValue answer = call.Answer();
    answer["updated_sub_units"] = std::move(told);
    answer["parameter_up_rate_by_flower_stand"] = StandsRate(call);
    return answer;
}

/// Sets one field of an open slot to that of the request: its member or the parameter that she trains. What the slot
/// has gained and its ceiling are the slot's own, and stay.
JsonValue ChangeSlot(Call& call, std::string_view field)
{
    JsonValue& backstage = call.Document(StateDocument);
    JsonValue* slot = backstage["slots"].FindItem("slot_index", call.body["slot_index"]);
    if (!slot || !(*slot)["is_open"].Bool())
        throw Refusal{"Orvel.Backstage.SlotNotFoundError"};
    const bool wasPaused = IsPaused(call);
    if ((*slot)[field] != call.body[field])
        call.Document(GainsDocument)["progress"][std::to_string((*slot)["slot_index"].Int())] = 0;
    (*slot)[field] = call.body[field];
    KeepBackstageCurrent(call);
    // A backstage where nobody gains now keeps its gauge as it is from now on.
    if (!wasPaused && IsPaused(call))
        HoldGauge(call, call.now);
    return backstage;
}

const Routes backstageRoutes{
    {"/api/backstage/", Visit},
    {"/api/backstage/unit/change", [](Call& call) { return ChangeSlot(call, "sub_unit_id"); }},
    {"/api/backstage/unit/parameter/change", [](Call& call) { return ChangeSlot(call, "parameter_type"); }},
    {"/api/backstage/box_lunch/use", UseBoxLunch},
    {"/api/backstage/box_lunch/bulk_use", BulkUseBoxLunches},
    {"/api/backstage/box_lunch/buy", BuyBoxLunch},
};

constexpr std::string_view StandsDocument = "/api/flower_stand/overview";
/// The slots that are open without any stand.
constexpr int FirstSlots = 2;

/// Each stand's level, by its id: the last of its level rows whose experience it has reached, 0 for a closed one.
std::map<int, int> StandLevels(Call& call)
{
    std::map<int, int> levels;
    for (const JsonValue& stand : call.Document(StandsDocument)["flower_stands"].Items()) {
        const int id = stand["flower_stand_id"].Int();
        int& level = levels[id];
        if (stand["is_locked"] == JsonValue(true))
            continue;
        for (const MasterRow& row : MasterRows(call.player, "guild.table", "FlowerStandLevel"))
            if (MasterInt(row, "FlowerStandId") == id && stand["exp"].Long() >= MasterInt(row, "RequiredTotalExp"))
                level = std::max(level, MasterInt(row, "Level"));
    }
    return levels;
}

/// An unlock effect of the flower stands: the stand and the level that bring it, and its value.
struct StandEffect {
    int stand = 0;
    int level = 0;
    int value = 0;

    auto operator<=>(const StandEffect&) const = default;
};

/// The master data's unlock effects of a kind, in the order of the stands and their levels.
std::vector<StandEffect> StandEffects(Call& call, std::string_view kind)
{
    std::vector<StandEffect> effects;
    const std::vector<MasterRow>& levels = MasterRows(call.player, "guild.table", "FlowerStandLevel");
    for (const MasterRow& effect : MasterRows(call.player, "guild.table", "FlowerStandUnlockEffect")) {
        if (effect.at("UnlockEffectType") != kind)
            continue;
        const auto level = std::ranges::find_if(levels, [&](const MasterRow& row) {
            return MasterInt(row, "Id") == MasterInt(effect, "FlowerStandLevelId");
        });
        if (level != levels.end())
            effects.push_back(
                {MasterInt(*level, "FlowerStandId"), MasterInt(*level, "Level"), MasterInt(effect, "Value")});
    }
    std::ranges::sort(effects);
    return effects;
}

/// Whether her guild's stands have reached the level that brings the effect.
bool IsReached(const std::map<int, int>& levels, const StandEffect& effect)
{
    const auto reached = levels.find(effect.stand);
    return reached != levels.end() && reached->second >= effect.level;
}

/// The effect that adds each slot after the first ones.
std::vector<StandEffect> SlotOpeners(Call& call)
{
    std::vector<StandEffect> openers;
    for (const StandEffect& effect : StandEffects(call, "backstage_add_slot_count"))
        for (int added = 0; added < effect.value; ++added)
            openers.push_back(effect);
    return openers;
}

/// 1, and the percentages of every backstage rise that her guild's stands have reached the levels of.
double StandsRate(Call& call)
{
    const std::map<int, int> levels = StandLevels(call);
    double percent = 0;
    for (const StandEffect& effect : StandEffects(call, "backstage_parameter_up_percentage"))
        if (IsReached(levels, effect))
            percent += effect.value;
    return 1 + percent / 100;
}

/// The gauge as it stands when nobody gains from `stop` on: the points that it had then, and the time that it had
/// left, counted from now, as a paused gauge is read from its calculation.
void HoldGauge(Call& call, DateTimeOffset stop)
{
    JsonValue& gauge = PinnedGauge(call);
    const JsonValue* endText = gauge.Find("gauge_end_at");
    if (!endText || !endText->IsString() || endText->String().empty())
        return;
    const DateTimeOffset end = TimeOf(call, *endText);
    const DateTimeOffset calculated = TimeOf(call, gauge["calculated_at"]);
    if (stop < end && calculated < end) {
        const double left = (end - std::max(stop, calculated)).TotalSeconds() / (end - calculated).TotalSeconds();
        gauge["remaining_gauge_point"] = static_cast<int64_t>(
            std::llround(static_cast<double>(gauge["remaining_gauge_point"].Long()) * std::min(left, 1.0)));
        gauge["gauge_end_at"] = DateText(call.now + (end - std::max(stop, calculated)));
    } else {
        gauge["remaining_gauge_point"] = 0;
        gauge["gauge_end_at"] = DateText(call.now);
    }
    gauge["calculated_at"] = DateText(call.now);
}

/// Whether the slot's member is gaining: an open slot with a member, below its ceiling.
bool IsGaining(const JsonValue& slot)
{
    return slot["is_open"] == JsonValue(true) && slot["sub_unit_id"].Int() != 0 &&
           slot["parameter_value"].Int() < slot["max_parameter_value"].Int();
}

/// Her box lunches in effect, with the times that were given from now fixed on first use, as the gauge's are.
JsonValue::Array& PinnedLunches(Call& call)
{
    JsonValue& effects = call.Document(StateDocument)["box_lunches"];
    if (!effects.IsArray())
        effects = JsonValue::Array{};
    for (JsonValue& effect : effects.Items())
        for (const char* key : {"calculated_at", "parameter_up_end_at"})
            effect[key] = DateText(TimeOf(call, effect[key]));
    return effects.Items();
}

/// The status-up rate of the box lunches in effect at a moment, from when each was eaten to when it ends: 1 and each
/// one's rate of the master data.
double LunchesRate(Call& call, DateTimeOffset at)
{
    double rate = 1;
    const std::vector<MasterRow>& rows = MasterRows(call.player, "items.table", "BackstageBoxLunch");
    for (const JsonValue& effect : PinnedLunches(call)) {
        const DateTimeOffset end = TimeOf(call, effect["parameter_up_end_at"]);
        const DateTimeOffset start = TimeOf(call, effect["calculated_at"]);
        if (end <= start || end <= at || at < start)
            continue;
        for (const MasterRow& row : rows)
            if (MasterInt(row, "Id") == effect["box_lunch_id"].Int())
                rate += std::stod(row.at("StatusUpRate"));
    }
    return rate;
}

/// The moments after `from` and before `to` at which a box lunch's effect starts or ends, in order.
std::vector<DateTimeOffset> LunchMarks(Call& call, DateTimeOffset from, DateTimeOffset to)
{
    std::vector<DateTimeOffset> marks;
    for (const JsonValue& effect : PinnedLunches(call))
        for (const char* key : {"calculated_at", "parameter_up_end_at"})
            if (const DateTimeOffset mark = TimeOf(call, effect[key]); from < mark && mark < to)
                marks.push_back(mark);
    std::ranges::sort(marks);
    return marks;
}

/// Adds `points` of a parameter type to a member's entry of a list of gains, making the entry on her first.
void AddGain(JsonValue& gains, const JsonValue& unitId, int type, int points)
{
    if (!gains.IsArray())
        gains = JsonValue::Array{};
    JsonValue* entry = nullptr;
    for (JsonValue& gain : gains.Items())
        if (gain["sub_unit_id"] == unitId && gain["parameter_type"] == JsonValue(type))
            entry = &gain;
    if (!entry)
        entry = &gains.Items().emplace_back(
            JsonValue::Object{{"sub_unit_id", unitId}, {"parameter_type", type}, {"upped_parameter_value", 0}});
    (*entry)["upped_parameter_value"] = (*entry)["upped_parameter_value"].Int() + points;
}

/// Her members' records take what her slots have gained and they do not hold yet, with the figures that follow.
void HoldGains(Call& call)
{
    JsonValue& gains = call.Document(GainsDocument);
    if (!gains.IsObject() || !gains.Find("unheld"))
        return;
    JsonValue& unheld = gains["unheld"];
    if (!unheld.IsArray() || unheld.Items().empty())
        return;
    JsonValue::Array& members = call.Document("shared/units/sub_units").Items();
    for (const JsonValue& gain : unheld.Items()) {
        const int type = gain["parameter_type"].Int();
        const auto member = std::ranges::find_if(
            members, [&](const JsonValue& each) { return each["character"]["unit_id"] == gain["sub_unit_id"]; });
        if (member == members.end() || type < 1 || type > static_cast<int>(RaisedParameters.size()))
            continue;
        JsonValue base = call.player.Expand(*member, call.now)["base_parameter"];
        const std::string_view key = RaisedParameters[static_cast<size_t>(type - 1)];
        base[key] = base[key].Int() + gain["upped_parameter_value"].Int();
        (*member)["base_parameter"] = std::move(base);
        RecountSubUnit(call, *member);
    }
    unheld = JsonValue::Array{};
}

/// The answer that gives her device every member anew as she signs in.
bool GivesEveryMember(const Call& call)
{
    return call.request.path == "/api/player/initialize";
}

/// The slot gains `points`, up to its ceiling: its whole points join its value, and are kept for her member's record to
/// hold and for the visit to tell; the rest is kept towards the next point.
void Gain(Call& call, JsonValue& slot, double points)
{
    JsonValue& progress = call.Document(GainsDocument)["progress"][std::to_string(slot["slot_index"].Int())];
    const double reached = (progress.IsNumber() ? progress.Double() : 0) + points;
    const int ceiling = slot["max_parameter_value"].Int();
    const int before = slot["parameter_value"].Int();
    const int after = std::min(ceiling, before + static_cast<int>(std::floor(reached + 1e-9)));
    progress = after >= ceiling ? 0 : reached - (after - before);
    if (after == before)
        return;
    slot["parameter_value"] = after;
    if (after >= ceiling)
        slot["is_max_parameter"] = true;
    const int type = slot["parameter_type"].Int();
    AddGain(call.Document(GainsDocument)["unheld"], slot["sub_unit_id"], type, after - before);
    AddGain(call.Document(GainsDocument)["untold"], slot["sub_unit_id"], type, after - before);
}

/// Counts her members' gains from when they were last counted to now, as the backstage's screen tells them: each
/// member in a slot below its ceiling gains, an hour, the flower stands' rate times 1 and the rates of the box lunches
/// in effect, while the gauge lasts. Once every slot is empty or full the gauge stops draining, and it waits, with the
/// time that it has left, until a member gains again.
void CountGains(Call& call)
{
    // The times that the sample gives from now are fixed by her first answer, as her state's.
    JsonValue& gauge = PinnedGauge(call);
    PinnedLunches(call);
    JsonValue& clock = call.Document(GainsDocument);
    if (!clock.IsObject())
        clock = JsonValue::Object{};
    const JsonValue* counted = clock.Find("gained_to");
    const DateTimeOffset from = counted ? TimeOf(call, *counted) : call.now;
    clock["gained_to"] = DateText(call.now);
    if (from >= call.now)
        return;
    JsonValue::Array& slots = call.Document(StateDocument)["slots"].Items();
    const auto anyGaining = [&] { return std::ranges::any_of(slots, IsGaining); };
    const JsonValue* endText = gauge.Find("gauge_end_at");
    const bool hasEnd = endText && endText->IsString() && !endText->String().empty();
    DateTimeOffset stop = call.now;
    if (!anyGaining()) {
        stop = from;
    } else {
        const DateTimeOffset to = hasEnd ? std::min(call.now, TimeOf(call, *endText)) : call.now;
        const double standsRate = StandsRate(call);
        DateTimeOffset at = from;
        std::vector<DateTimeOffset> marks = LunchMarks(call, from, to);
        marks.push_back(to);
        for (const DateTimeOffset mark : marks) {
            // Within a stretch the rate holds, and each member gains until her slot is full; once every slot is,
            // nobody gains any more.
            const double rate = standsRate * LunchesRate(call, at);
            const double hours = (mark - at).TotalHours();
            if (hours <= 0)
                continue;
            double busy = 0;
            for (JsonValue& slot : slots) {
                if (!IsGaining(slot))
                    continue;
                const JsonValue& progress = clock["progress"][std::to_string(slot["slot_index"].Int())];
                const double left = std::max(0.0, slot["max_parameter_value"].Int() - slot["parameter_value"].Int() -
                                                      (progress.IsNumber() ? progress.Double() : 0));
                busy = std::max(busy, std::min(hours, left / rate));
                Gain(call, slot, std::min(hours * rate, left));
            }
            if (!anyGaining()) {
                at = at + TimeSpan::FromHours(busy);
                break;
            }
            at = mark;
        }
        stop = anyGaining() ? call.now : at;
    }
    // Paused from `stop`: the gauge keeps what it had then, and the time that it had left.
    if (stop < call.now)
        HoldGauge(call, stop);
}

} // namespace

void KeepBackstageCurrent(Call& call)
{
    JsonValue& slots = call.Document(StateDocument)["slots"];
    if (!slots.IsArray() || slots.Items().empty())
        return;
    CountGains(call);
    if (GivesEveryMember(call))
        HoldGains(call);
    const std::map<int, int> levels = StandLevels(call);
    const std::vector<StandEffect> openers = SlotOpeners(call);
    const int ceiling = slots.At(0)["max_parameter_value"].Int();
    for (JsonValue& slot : slots.Items()) {
        const int place = slot["slot_index"].Int() - FirstSlots - 1;
        bool isOpen = place < 0;
        if (place >= 0 && place < static_cast<int>(openers.size())) {
            const StandEffect& opener = openers[static_cast<size_t>(place)];
            isOpen = IsReached(levels, opener);
            if (!isOpen) {
                slot["opened_flower_stand_id"] = opener.stand;
                slot["opened_flower_stand_level"] = opener.level;
            }
        }
        if (slot["is_open"].Bool() != isOpen) {
            slot["is_open"] = isOpen;
            slot["sub_unit_id"] = 0;
            slot["max_parameter_value"] = isOpen ? ceiling : 0;
        }
    }
    const int assigned = BackstageSlotUnitCount(call);
    for (const auto& [document, key] : {std::pair{"shared/initialize/units", "slot_unit_count"},
                                        std::pair{"/api/guild/info", "backstage_slot_unit_count"}})
        if (JsonValue& holder = call.Document(document); holder[key] != JsonValue(assigned))
            holder[key] = assigned;
}

JsonValue& PinnedBackstageGauge(Call& call)
{
    JsonValue& gauge = call.Document(GaugeDocument);
    for (const char* key : {"calculated_at", "gauge_end_at"}) {
        if (const JsonValue* time = gauge.Find(key); time && time->IsString() && !time->String().empty())
            gauge[key] = DateText(TimeOf(call, *time));
    }
    return gauge;
}

JsonValue::Array FlowerStandLoginBonus(Call& call)
{
    const std::map<int, int> levels = StandLevels(call);
    JsonValue::Array items;
    for (const StandEffect& effect : StandEffects(call, "guild_login_bonus")) {
        if (!IsReached(levels, effect))
            continue;
        for (const MasterRow& row : MasterRows(call.player, "guild.table", "FlowerStandBonusPlayerReward"))
            if (MasterInt(row, "RewardGroupId") == effect.value)
                items.push_back(JsonValue::Object{{"type", ToInt(MasterItemType(row))},
                                                  {"id", MasterInt(row, "ItemId")},
                                                  {"quantity", MasterInt(row, "ItemQuantity")}});
    }
    return items;
}

int BackstageSlotUnitCount(Call& call)
{
    int count = 0;
    for (const JsonValue& slot : call.Document(StateDocument)["slots"].Items())
        count += slot["sub_unit_id"].Int() != 0 ? 1 : 0;
    return count;
}

} // namespace Orvel::StandIn
