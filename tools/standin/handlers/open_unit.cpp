#include "tools/standin/holdings.h"
#include "tools/standin/mission_deeds.h"
#include "tools/standin/unit_parameters.h"

#include <algorithm>

// A member joins the player when the pieces of her first outfit are complete: the outfit opens, its pieces are spent,
// and she comes wearing it, at the level of the player's rank, as every member of hers is.

namespace Orvel::StandIn {
namespace {

constexpr int FirstStar = 1;

/// The lesson points at which a member's first star begins, before any breakthrough.
int64_t PointsOfTheFirstStar(Call& call)
{
    for (const JsonValue& row : call.Document("shared/units/lesson")["rows"].Items())
        if (row["breakthrough"].Int() == 0 && row["star_level"].Int() == FirstStar)
            return row["total_lesson_point"].Long();
    return 0;
}

JsonValue OpenUnit(Call& call)
{
    const JsonValue* entry = call.Document("shared/units/sub_unit_catalogue").FindItem("unit_id", call.body["unit_id"]);
    if (!entry)
        throw Refusal{"Orvel.Unit.SubUnitNotExistsError"};
    JsonValue::Array& units = call.Document("shared/units/sub_units").Items();
    if (std::ranges::any_of(units,
                            [&](const JsonValue& unit) { return unit["character"]["unit_id"] == (*entry)["unit_id"]; }))
        throw Refusal{"Orvel.Avatar.AlreadyOpenedError"};
    JsonValue* avatar = call.Document("shared/units/avatars").FindItem("avatar_id", (*entry)["avatar_id"]);
    if (!avatar || (*avatar)["fragment"].Int() < (*entry)["required_fragment"].Int())
        throw Refusal{std::string(NotEnoughError)};
    JsonValue::Array updated = OpenAvatar(call, *avatar);

    JsonValue unit =
        JsonValue::Object{{"$ref", (*entry)["stats"]},
                          {"character", JsonValue::Object{{"unit_id", (*entry)["unit_id"]},
                                                          {"character_id", (*entry)["character_id"]},
                                                          {"unit_type", (*entry)["unit_type"]},
                                                          {"avatar_id", (*entry)["avatar_id"]},
                                                          {"costume_id", (*entry)["costume_id"]},
                                                          {"hair_id", (*entry)["hair_id"]},
                                                          {"unit_level", call.Document("shared/player")["rank"]},
                                                          {"star_level", FirstStar},
                                                          {"breakthrough", 0},
                                                          {"lesson_point", 0},
                                                          {"total_lesson_point", PointsOfTheFirstStar(call)},
                                                          {"inserted_at", call.now.ToString("yyyy-MM-ddTHH:mm:ssK")}}}};
    // She comes with the figures of her type at that level.
    RecountSubUnit(call, units.emplace_back(std::move(unit)));
    CountGrowthCampaigns(call);

    JsonValue answer = call.Answer();
    answer["updated_unit"] = call.player.Expand(units.back(), call.now);
    answer["player_avatar"] = *avatar;
    answer["updated_items"] = std::move(updated);
    answer["opened_hair_ids"] = JsonValue::Array{(*entry)["hair_id"]};
    return answer;
}

const Routes openUnitRoutes{
    {"/api/unit/open/unit", OpenUnit},
};

} // namespace
} // namespace Orvel::StandIn
