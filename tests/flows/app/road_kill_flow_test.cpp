#include "tests/flows/app/road_flow.h"
#include "tests/support/shared_process.h"

#include <gmock/gmock.h>

namespace Orvel::RoadFlows {
namespace {

class RoadKillFlow : public RoadFlow, public testing::WithParamInterface<std::pair<Road, const char*>> {
public:
    RoadKillFlow() : RoadFlow(GetParam().first) {}
};

/// Played in a process of its own, which is killed while the road's request is on its way. Launched again, the game
/// has every value that it stored before, credentials, settings, the lists' choices and the tutorial's place, and the
/// road's screen opens as before.
TEST_P(RoadKillFlow, AGameKilledOnTheWayForgetsNothing)
{
    server.HoldNext(GetParam().second);
    const auto settings = PlayAndKill(
        [&](const Tell& tell) {
            Arrive();
            KeepChoices();
            Start();
            // A choice of the list that the road passes, made by taps: the strongest last.
            if (road == Road::Encore)
                game.Tap("sortButton.orderButton");
            // As the game has stored them by itself, at the end of the frame in which they changed.
            tell(ReadFile(StoredSettings::FilePath()));
            game.heldTransfers = [] { return 1; };
            Act();
            for (;;)
                game.Step();
        },
        [&] { return server.HeldCount() == 1; });
    ASSERT_TRUE(settings) << "The killed game never sent its request";
    server.Release();
    server.ClearRequests();

    const auto stored = StoredValues(*settings);
    Arrive();
    // The killed game had stored the credentials, the tutorial's place, the player's settings and the choices that its
    // road made by taps.
    const auto isStored = [&](std::string_view suffix) {
        return std::ranges::any_of(stored, [&](const auto& entry) { return entry.first.ends_with(suffix); });
    };
    EXPECT_TRUE(isStored(StoredSettingsKeys::PlayerId));
    EXPECT_TRUE(isStored(StoredSettingsKeys::PlayerShortId));
    EXPECT_TRUE(stored.contains(StoredSettingsKeys::TutorialProgressInformation()));
    EXPECT_TRUE(stored.contains(std::string(StoredSettingsKeys::BgmVolume)));
    EXPECT_TRUE(stored.contains(StoredSettingsKeys::FilterData()));
    if (road == Road::EventBattle) {
        const auto battlePlay = stored.find(std::string(StoredSettingsKeys::GameEventIsBattlePlay));
        ASSERT_NE(battlePlay, stored.end());
        EXPECT_EQ(battlePlay->second, (std::variant<int, std::string>(0))) << "the battles left unplayed";
    }
    if (road == Road::Encore) {
        const auto sorts = stored.find(StoredSettingsKeys::SortData());
        ASSERT_NE(sorts, stored.end());
        const JsonValue lists = JsonValue::Parse(std::get<std::string>(sorts->second));
        EXPECT_TRUE(std::ranges::any_of(lists["target"].Items(), [](const JsonValue& sort) {
            return sort["viewName"].String().starts_with(ViewNames::TownGameEventEncoreEventMemberSelect) &&
                   sort["sortOrder"].Int() == 0;
        })) << "the members' list in the order chosen";
    }
    // A launch is meant to change only what holds for a day (the notices and confirmations put off "for today"), and
    // only once the day has turned. The game is launched again on the same day, so none may differ.
    for (const auto& [key, value] : stored)
        EXPECT_EQ(Now(key, value), value) << key;

    Start();
    if (road == Road::Encore)
        EXPECT_EQ(game.TopView(), ViewNames::TownGameEventHistoryDialog)
            << "the floor was played by the request that the server went on with";
    EXPECT_THAT(server.Requests(RegisterPath), testing::IsEmpty()) << "The device kept its credentials";
    game.Settle();
    EXPECT_FALSE(IsTapBlocked());
    EXPECT_FALSE(ShowsFailure(game));
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadKillFlow, testing::ValuesIn(Acts()),
                         [](const auto& info) { return NameOf(info.param.first); });

class RoadRequestsFlow : public RoadFlow, public testing::WithParamInterface<std::pair<Road, const char*>> {
public:
    RoadRequestsFlow() : RoadFlow(GetParam().first) {}
};

/// The fault tables fail each request that a road's table lists: walked with nothing failing, the road sends those and
/// no other, in that order.
TEST_P(RoadRequestsFlow, SendsTheRequestsOfItsTable)
{
    Arrive();
    game.Settle();
    server.ClearRequests();
    Start();
    Act();
    Finish();
    std::vector<std::string> listed;
    for (const RoadRequest& request : RoadRequests)
        if (request.road == road)
            listed.emplace_back(request.path);
    std::vector<std::string> sent;
    for (const std::string& path : server.RequestedPaths())
        if (path.starts_with("/api/"))
            sent.push_back(path);
    EXPECT_EQ(sent, listed);
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadRequestsFlow, testing::ValuesIn(Acts()),
                         [](const auto& info) { return NameOf(info.param.first); });

// A copy made after an earlier case would lack the worker threads that case started.
const SeparateProcesses roadKillProcesses("Roads/RoadKillFlow", "it forks copies of a process that has run no case");

} // namespace
} // namespace Orvel::RoadFlows
