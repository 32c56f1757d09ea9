#include "tools/standin/draws.h"
#include "tools/standin/handler.h"
#include "tools/standin/holdings.h"
#include "tools/standin/master_rows.h"
#include "tools/standin/unit_parameters.h"

namespace Orvel::StandIn {

namespace {

constexpr std::string_view Tables = "shared/units/lesson";

JsonValue& FindUnit(Call& call, const JsonValue& unitId)
{
    for (JsonValue& unit : call.Document("shared/units/sub_units").Items())
        if (unit["character"]["unit_id"] == unitId)
            return unit;
    throw Refusal{"Orvel.Unit.SubUnitNotExistsError"};
}

/// The highest star level of the breakthrough reached with these points, and the points at which it began; a star level
/// of -1 when the tables have none.
std::pair<int, int64_t> StarLevelOf(Call& call, int breakthrough, int64_t totalPoints)
{
    std::pair<int, int64_t> reached{-1, 0};
    for (const JsonValue& row : call.Document(Tables)["rows"].Items()) {
        if (row["breakthrough"].Int() == breakthrough && row["total_lesson_point"].Long() <= totalPoints &&
            (reached.first < 0 || row["total_lesson_point"].Long() > reached.second))
            reached = {row["star_level"].Int(), row["total_lesson_point"].Long()};
    }
    return reached;
}

int MaxStarLevelOf(Call& call, int breakthrough)
{
    int max = -1;
    for (const JsonValue& row : call.Document(Tables)["rows"].Items())
        if (row["breakthrough"].Int() == breakthrough)
            max = std::max(max, row["star_level"].Int());
    return max;
}

/// Deals her lesson items fresh seeds from her next draw of lesson seeds (`NextDraw`): four words each, not all 0, as
/// the generator that the client starts on them needs.
void DealOwnSeeds(Call& call, JsonValue& seeds)
{
    std::mt19937 random = NextDraw(call, "lesson_seed_draws");
    for (JsonValue& seed : seeds.Items()) {
        JsonValue::Array words;
        uint32_t any = 0;
        for (int word = 0; word < 4; ++word) {
            const auto drawn = static_cast<uint32_t>(random());
            any |= drawn;
            words.push_back(int64_t{drawn});
        }
        if (any == 0)
            words.back() = int64_t{88675123};
        seed["seed"] = JsonValue(std::move(words));
    }
}

/// The seeds held for the player, one per lesson item, until she reports a lesson with them: a relaunch deals her the
/// seeds of the lessons that she has seen and not reported. The sample player's first are those that the tables deal,
/// so that her lessons open on known outcomes; any other player's are her own, as her other draws are.
JsonValue& Seeds(Call& call)
{
    if (!call.player.notes["lesson_seeds"].IsArray()) {
        JsonValue seeds = call.Document(Tables)["seeds"];
        if (DrawsHerOwn(call))
            DealOwnSeeds(call, seeds);
        call.player.notes["lesson_seeds"] = std::move(seeds);
    }
    return call.player.notes["lesson_seeds"];
}

JsonValue DealSeeds(Call& call)
{
    if (DrawsHerOwn(call)) {
        JsonValue seeds = Seeds(call);
        DealOwnSeeds(call, seeds);
        return call.player.notes["lesson_seeds"] = std::move(seeds);
    }
    JsonValue& deals = call.player.notes["lesson_deals"];
    const int64_t deal = (deals.IsNumber() ? deals.Long() : 0) + 1;
    deals = deal;
    for (JsonValue& seed : Seeds(call).Items()) {
        const auto item = static_cast<uint32_t>(seed["item_id"].Int());
        seed["seed"] = JsonValue::Array{int64_t{(2463534242u + 7919u * static_cast<uint32_t>(deal)) | 1u},
                                        int64_t{362436069u ^ item}, int64_t{521288629u + item}, 88675123};
    }
    return Seeds(call);
}

JsonValue Top(Call& call)
{
    return JsonValue::Object{{"lesson_seeds", Seeds(call)}};
}

/// Trusts the points that the client drew and reported; spends the stones and moves her star level on.
JsonValue ExecuteLesson(Call& call)
{
    JsonValue& unit = FindUnit(call, call.body["unit_id"]);
    JsonValue& character = unit["character"];
    const JsonValue& infos = call.body["lesson_execution_infos"];
    if (infos.Items().empty())
        throw Refusal{"Orvel.Unit.LessonSeedMismatchError"};

    JsonValue::Array used;
    int64_t added = 0;
    for (const JsonValue& info : infos.Items()) {
        const int itemId = info["item_id"].Int();
        const int64_t count = info["execution_count"].Long();
        if (count < 1 || info["add_point"].Long() < 0 || info["seed"].Items().size() != 4 ||
            !Seeds(call).FindItem("item_id", itemId))
            throw Refusal{"Orvel.Unit.LessonSeedMismatchError"};
        added += info["add_point"].Long();
        used.push_back(JsonValue::Object{
            {"type", static_cast<int>(ItemType::consumable_item)}, {"id", itemId}, {"quantity", count}});
    }
    const JsonValue::Array updatedItems = TakeItems(call, JsonValue(std::move(used)));

    const int breakthrough = character["breakthrough"].Int();
    const int before = character["star_level"].Int();
    const int cap = MaxStarLevelOf(call, breakthrough);
    int64_t total = character["total_lesson_point"].Long() + added;
    auto [starLevel, levelStart] = StarLevelOf(call, breakthrough, total);
    if (starLevel > cap)
        starLevel = cap;
    character["total_lesson_point"] = total;
    character["lesson_point"] = total - levelStart;
    character["star_level"] = starLevel;
    RecountSubUnit(call, unit);

    JsonValue answer = JsonValue::Object{};
    answer["lesson_seeds"] = DealSeeds(call);
    answer["updated_items"] = updatedItems;
    answer["achieved_missions"] = JsonValue::Array{};
    // Below a new star level only the points changed, which the client already shows.
    answer["updated_unit"] = starLevel > before ? call.player.Expand(unit, call.now)
                                                : JsonValue::Object{{"character", JsonValue::Object{{"unit_id", 0}}}};
    return answer;
}

/// What reaching `nextBreakthrough` costs the member, as the master data prices it for her group: the money and each
/// item of its rows, of which the member's own item, where she has one and the player holds some, pays its share
/// first, as the member's breakthrough dialog shows it.
JsonValue BreakthroughCost(Call& call, int unitId, int nextBreakthrough)
{
    const MasterRow* member = nullptr;
    for (const MasterRow& row : MasterRows(call.player, "units.table", "SubUnit"))
        if (MasterInt(row, "Id") == unitId)
            member = &row;
    if (!member)
        throw Refusal{"Orvel.Unit.SubUnitNotExistsError"};
    const int targetItem = MasterInt(*member, "PriorTargetBreakthroughItemId");
    const int ownItem = MasterInt(*member, "PriorBreakthroughItemId");
    JsonValue::Array cost;
    const auto add = [&](ItemType type, int id, int64_t quantity) {
        if (quantity > 0)
            cost.push_back(JsonValue::Object{{"type", ToInt(type)}, {"id", id}, {"quantity", quantity}});
    };
    for (const MasterRow& row : MasterRows(call.player, "units.table", "BreakthroughResource")) {
        if (MasterInt(row, "ResourceGroupId") != MasterInt(*member, "ResourceGroupId") ||
            MasterInt(row, "Breakthrough") != nextBreakthrough)
            continue;
        const ItemType type = MasterItemType(row, "ResourceItemType");
        const int id = MasterInt(row, "ResourceItemId");
        int64_t quantity = MasterInt(row, "ResourceItemQuantity");
        if (type == ItemType::consumable_item && id == targetItem && ownItem != 0) {
            const int64_t own = std::min(quantity, Holding(call, ItemType::consumable_item, ownItem));
            add(type, ownItem, own);
            quantity -= own;
        }
        add(type, id, quantity);
    }
    if (cost.empty())
        throw Refusal{"Orvel.Unit.BreakthroughNotAllowedError"};
    return JsonValue(std::move(cost));
}

/// Priced by the master data, whatever the client sent: refused as not enough, taking nothing, when she lacks any of
/// it.
JsonValue Breakthrough(Call& call)
{
    JsonValue& unit = FindUnit(call, call.body["unit_id"]);
    JsonValue& character = unit["character"];
    const int breakthrough = character["breakthrough"].Int();
    if (call.body["current_breakthrough_count"].Int() != breakthrough ||
        character["star_level"].Int() < MaxStarLevelOf(call, breakthrough) ||
        MaxStarLevelOf(call, breakthrough + 1) < 0)
        throw Refusal{"Orvel.Unit.BreakthroughNotAllowedError"};

    const JsonValue::Array updatedItems =
        TakeItems(call, BreakthroughCost(call, call.body["unit_id"].Int(), breakthrough + 1));
    character["breakthrough"] = breakthrough + 1;
    const auto [starLevel, levelStart] = StarLevelOf(call, breakthrough + 1, character["total_lesson_point"].Long());
    if (starLevel >= 0) {
        character["star_level"] = starLevel;
        character["lesson_point"] = character["total_lesson_point"].Long() - levelStart;
    }
    RecountSubUnit(call, unit);
    return JsonValue::Object{{"updated_unit", call.player.Expand(unit, call.now)},
                             {"updated_items", updatedItems},
                             {"updated_main_units", JsonValue::Array{}},
                             {"achieved_missions", JsonValue::Array{}}};
}

const Routes lessonsRoutes{
    {"/api/unit/lesson/top", Top},
    {"/api/unit/lesson/execution", ExecuteLesson},
    {"/api/unit/breakthrough", Breakthrough},
};

} // namespace

} // namespace Orvel::StandIn
