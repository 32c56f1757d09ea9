/*
 * Turns tutorial log records into a note of world ids on the player's world list document, and
 * later spends that note. ReadPassingPoint makes the point that NotePassingPoint applies, and
 * TakeTutorialRival looks for the id in the same array, then clears it through NotePassingPoint.
 * That array holds a world's id at most once and is dropped when it empties.
 */
#include "tools/standin/tutorial_rivals.h"

#include "base/json/json.h"

#include <algorithm>
#include <cstdlib>

namespace Orvel::StandIn {
namespace {

constexpr std::string_view Worlds = "/api/player/unsigned/world_list";
constexpr const char* TutorialRivalWorlds = "tutorial_rival_worlds";
constexpr const char* PassingPointTag = "ClientLogsTutorialLogger.cs.Tutorial";

/// The passing points of the tutorial's own numbering that tell her road.
constexpr int SelectCenter = 30;
constexpr int ProduceBossChallenge = 100;
constexpr int SelectSkip = 1000;

} // namespace

std::optional<PassingPoint> ReadPassingPoint(const JsonValue& record)
{
    if (!record.IsObject() || record["tag"] != PassingPointTag || !record["body"].IsString())
        return std::nullopt;
    try {
        // The body is JSON text inside the record and its message is JSON text again, hence two
        // parses; a failed one ends in the catch as no point.
        const JsonValue body = JsonValue::Parse(record["body"].String());
        const JsonValue message = JsonValue::Parse(body["message"].String());
        if (!body["deviceId"].IsString() || body["deviceId"].String().empty() ||
            !message["passingPointId"].IsNumber() || !message["worldId"].IsString())
            return std::nullopt;
        return PassingPoint{body["deviceId"].String(), std::atoi(message["worldId"].String().c_str()),
                            message["passingPointId"].Int()};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void NotePassingPoint(Player& player, const PassingPoint& passingPoint)
{
    if (passingPoint.point != ProduceBossChallenge && passingPoint.point != SelectCenter &&
        passingPoint.point != SelectSkip)
        return;
    JsonValue& worlds = player.Document(Worlds);
    JsonValue& noted = worlds[TutorialRivalWorlds];
    if (!noted.IsArray())
        noted = JsonValue::Array{};
    JsonValue::Array& ids = noted.Items();
    // Erasing first keeps ids single: from [3, 5], point 100 for world 3 gives [5, 3], point 30
    // gives [5].
    std::erase(ids, JsonValue(passingPoint.worldId));
    if (passingPoint.point == ProduceBossChallenge)
        ids.emplace_back(passingPoint.worldId);
    // Both noted and ids refer into what is removed here, so neither may be used afterwards.
    if (ids.empty())
        worlds.Remove(TutorialRivalWorlds);
}

bool TakeTutorialRival(Player& player, int worldId)
{
    JsonValue& worlds = player.Document(Worlds);
    const JsonValue* noted = std::as_const(worlds).Find(TutorialRivalWorlds);
    if (!noted || !noted->IsArray() || std::ranges::find(noted->Items(), JsonValue(worldId)) == noted->Items().end())
        return false;
    // SelectCenter only erases the id; the device id stays empty because NotePassingPoint does not
    // read it.
    NotePassingPoint(player, {.worldId = worldId, .point = SelectCenter});
    return true;
}

} // namespace Orvel::StandIn
