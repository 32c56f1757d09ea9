#include "base/containers/collections.h"
#include "tools/standin/guilds.h"
#include "tools/standin/holdings.h"

namespace Orvel::StandIn {
namespace {

constexpr std::string_view OverviewPath = "/api/flower_stand/overview";
constexpr std::string_view RulesPath = "shared/guild/flower_stand_rules";

/// The stands as they stand today: each new game day brings the day's offerings back (see `TurnGameDay`).
JsonValue& Overview(Call& call)
{
    return call.Document(OverviewPath);
}

/// The count is reset at the next change of the game's day, unless the stands name another time.
JsonValue ReadOverview(Call& call)
{
    JsonValue answer = call.player.Expand(Overview(call), call.now);
    if (!answer.Find("reset_enhance_count_at")) {
        answer["reset_enhance_count_at"] = DateText(GameDayStart(call.now).AddDays(1));
    }
    return answer;
}

bool IsTrue(const JsonValue& record, std::string_view key)
{
    return record[key] == JsonValue(true);
}

/// The level that a total of experience reaches, counted from 1.
int LevelOf(Call& call, int flowerStandId, int64_t exp)
{
    int level = 0;
    for (const JsonValue& required : call.Document(RulesPath)["levels"][std::to_string(flowerStandId)].Items())
        if (exp >= required.Long())
            ++level;
    return level;
}

/// Spends the offering, adds its experience to the stand and the medals to the player, and counts the day's
/// offerings. A stand that passes a level is flagged in this answer alone, and what that level opens is opened.
JsonValue Enhance(Call& call)
{
    const int guildId = call.Document("shared/guild/role")["guild_id"].Int();
    if (guildId == 0)
        throw Refusal{"Orvel.Guild.GuildNotFoundError"};
    JsonValue& overview = Overview(call);
    if (overview["remaining_enhance_count"].Int() <= 0)
        throw Refusal{"Orvel.FlowerStand.EnhanceCountNotEnoughError"};
    const int standId = call.body["flower_stand_id"].Int();
    // What she offers raises her guild's stands, which every member's page shows.
    JsonValue& stands = FlowerStandsOf(call, guildId);
    JsonValue* stand = stands.FindItem("flower_stand_id", JsonValue(standId));
    if (!stand || IsTrue(*stand, "is_locked"))
        throw Refusal{"Orvel.FlowerStand.FlowerStandLockedError"};
    const JsonValue& rules = call.Document(RulesPath);
    const JsonValue* item = rules["items"].FindItem("id", call.body["enhance_item_id"]);
    if (!item || (*item)["flower_stand_id"].Int() != standId)
        throw Refusal{"Orvel.FlowerStand.FlowerStandLockedError"};

    const auto type = ItemType((*item)["type"].Int());
    JsonValue::Array updated = Spend(call, type, (*item)["item_id"].Int(), (*item)["quantity"].Long());
    updated.push_back(ChangeHolding(call, ItemType::medal, rules["medal_id"].Int(), (*item)["medals"].Long()));

    const int before = LevelOf(call, standId, (*stand)["exp"].Long());
    (*stand)["exp"] = (*stand)["exp"].Long() + (*item)["exp"].Long();
    const int after = LevelOf(call, standId, (*stand)["exp"].Long());
    overview["remaining_enhance_count"] = overview["remaining_enhance_count"].Int() - 1;
    call.Document("/api/guild/info")["flower_stand_remaining_enhance_count"] = overview["remaining_enhance_count"];

    JsonValue::Array changed;
    for (const JsonValue& unlock : rules["unlocks"].Items()) {
        const int level = unlock["level"].Int();
        if (unlock["flower_stand_id"].Int() != standId || level <= before || level > after)
            continue;
        if (JsonValue* opened = stands.FindItem("flower_stand_id", unlock["opens"])) {
            (*opened)["is_locked"] = false;
            changed.push_back(*opened);
        }
    }
    overview["flower_stands"] = stands;
    JsonValue shown = *stand;
    shown["is_level_up"] = after > before;
    changed.insert(changed.begin(), shown);

    return JsonValue::Object{{"achieved_missions", JsonValue::Array{}},
                             {"converted_items", JsonValue::Array{}},
                             {"flower_stand", shown},
                             {"flower_stands", changed},
                             {"remaining_enhance_count", overview["remaining_enhance_count"]},
                             {"updated_items", updated}};
}

const Routes flowerStandRoutes{
    {OverviewPath, ReadOverview},
    {"/api/flower_stand/enhance", Enhance},
};

} // namespace
} // namespace Orvel::StandIn
