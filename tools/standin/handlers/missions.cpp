#include "tools/standin/friends.h"
#include "tools/standin/holdings.h"
#include "tools/standin/mission_deeds.h"

#include <algorithm>

// Missions that count what the player's state already says: her rank, her members, her friends, and the transfer
// password she set.

namespace Orvel::StandIn {
namespace {

constexpr std::string_view MissionList = "/api/mission/list";
constexpr int MainCategory = 1;
constexpr int PasswordMission = 51;

/// The main mission of that group, or none.
JsonValue* MainMission(Call& call, const char* key, int value)
{
    for (JsonValue& entity : call.Document(MissionList)["main"]["entities"].Items())
        if (entity[key].Int() == value)
            return &entity;
    return nullptr;
}

/// The main missions of what she is count her state as it is now. Limited missions are offered while their schedule
/// runs: once it has ended the list has none, and the dialog hides their tab.
JsonValue ListMissions(Call& call)
{
    KeepFriendsCurrent(call);
    JudgeStateMissions(call);
    KeepLimitedGroupsCurrent(call);
    JsonValue answer = call.Answer();
    if (!IsLimitedScheduleRunning(call)) {
        answer["limited"]["mission_groups"] = JsonValue::Array{};
        answer["limited"]["point_info"]["entities"] = JsonValue::Array{};
    }
    return answer;
}

/// Setting a transfer password achieves its mission, once.
JsonValue AchievePassword(Call& call)
{
    JsonValue::Array achieved;
    if (JsonValue* mission = MainMission(call, "mission_id", PasswordMission);
        mission && (*mission)["achieved_count"].Int() < 1) {
        (*mission)["achieved_count"] = 1;
        achieved.push_back(JsonValue::Object{{"mission_category", MainCategory}, {"mission_id", PasswordMission}});
        // Its row's reward, the twenty free coins of its reward group, is hers to claim from now.
        call.Document("shared/missions/rewards")["claimable"].Items().push_back(
            JsonValue::Object{{"mission_category", MainCategory},
                              {"mission_id", PasswordMission},
                              {"item_type", 105},
                              {"item_id", 0},
                              {"item_quantity", 20}});
    }
    return JsonValue::Object{{"achieved_missions", achieved}};
}

/// The seven-day challenge, with the days open that its start and the clock open.
JsonValue ListCampaign(Call& call)
{
    OpenCampaignDays(call);
    return call.Answer();
}

const Routes missionRoutes{
    {"/api/mission/campaign/list", ListCampaign},
    {"/api/mission/list", ListMissions},
    {"/api/mission/achieve/set_pas_idpw", AchievePassword},
};

} // namespace
} // namespace Orvel::StandIn
