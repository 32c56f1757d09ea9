#include "base/json/json.h"
#include "core/system/server_date_time.h"
#include "engine/storage/stored_settings.h"
#include "network/apis/events/event_index.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/entities/player/item_possession.h"
#include "tests/flows/flow_samples.h"
#include "tests/support/event_top.h"
#include "tests/support/expected_errors.h"
#include "tests/support/faults.h"
#include "tests/support/game_flow.h"
#include "tests/support/guild_war_link.h"
#include "tests/support/shared_process.h"

#include <fstream>
#include <gmock/gmock.h>
#include <sstream>

namespace Orvel {
namespace {

constexpr const char* LotteryList = "/api/gacha/list";
constexpr const char* Draw = "/api/gacha/switching_gacha/execute";
constexpr const char* ShopBuy = "/api/shop/buy";
constexpr const char* Claim = "/api/mission/receive";
constexpr const char* Receive = "/api/present/receive";
constexpr const char* GuildList = "/api/guild/list";
constexpr const char* JoinGuild = "/api/guild/join";
constexpr const char* QuickStart = "/api/game_event/quest/quick_start";
constexpr const char* EncoreBattle = "/api/game_event/encore_event/battle";
constexpr const char* WarServer = "/api/gvg/get_server";

/// The roads beside the main one, each from the home to what its request brings.
enum class Road { Draw, Purchase, Claim, Present, Join, EventBattle, Encore, War };

/// A request of a road that fails so.
struct RoadMishap {
    Road road;
    const char* path;
    Fault fault;
};

/// Each road meets every kind of failure at the request that acts, and the draw at the one that opens its screen too.
const RoadMishap RoadMishaps[] = {
    {Road::Draw, LotteryList, Fault::Cut},
    {Road::Draw, Draw, Fault::ServerError},
    {Road::Draw, Draw, Fault::Cut},
    {Road::Draw, Draw, Fault::Malformed},
    {Road::Draw, Draw, Fault::ExpiredToken},
    {Road::Purchase, ShopBuy, Fault::ServerError},
    {Road::Purchase, ShopBuy, Fault::Cut},
    {Road::Purchase, ShopBuy, Fault::Malformed},
    {Road::Purchase, ShopBuy, Fault::ExpiredToken},
    {Road::Claim, Claim, Fault::ServerError},
    {Road::Claim, Claim, Fault::Cut},
    {Road::Claim, Claim, Fault::Malformed},
    {Road::Claim, Claim, Fault::ExpiredToken},
    {Road::Present, Receive, Fault::ServerError},
    {Road::Present, Receive, Fault::Cut},
    {Road::Present, Receive, Fault::Malformed},
    {Road::Present, Receive, Fault::ExpiredToken},
    {Road::Join, GuildList, Fault::ServerError},
    {Road::Join, JoinGuild, Fault::ServerError},
    {Road::Join, JoinGuild, Fault::Cut},
    {Road::Join, JoinGuild, Fault::Malformed},
    {Road::Join, JoinGuild, Fault::ExpiredToken},
    {Road::EventBattle, QuickStart, Fault::ServerError},
    {Road::EventBattle, QuickStart, Fault::Cut},
    {Road::EventBattle, QuickStart, Fault::Malformed},
    {Road::EventBattle, QuickStart, Fault::ExpiredToken},
    {Road::Encore, EncoreBattle, Fault::ServerError},
    {Road::Encore, EncoreBattle, Fault::Cut},
    {Road::Encore, EncoreBattle, Fault::Malformed},
    {Road::Encore, EncoreBattle, Fault::ExpiredToken},
    {Road::War, WarServer, Fault::ServerError},
    {Road::War, WarServer, Fault::Cut},
    {Road::War, WarServer, Fault::Malformed},
    {Road::War, WarServer, Fault::ExpiredToken},
};

/// Where each road is killed: while its acting request is on its way.
const std::pair<Road, const char*> Kills[] = {
    {Road::Draw, Draw},      {Road::Purchase, ShopBuy},       {Road::Claim, Claim},         {Road::Present, Receive},
    {Road::Join, JoinGuild}, {Road::EventBattle, QuickStart}, {Road::Encore, EncoreBattle}, {Road::War, WarServer}};

std::string NameOf(Road road)
{
    switch (road) {
    case Road::Draw: return "Draw";
    case Road::Purchase: return "Purchase";
    case Road::Claim: return "Claim";
    case Road::Present: return "Present";
    case Road::Join: return "Join";
    case Road::EventBattle: return "EventBattle";
    case Road::Encore: return "Encore";
    case Road::War: return "War";
    }
    return "";
}

std::string NameOf(Fault fault)
{
    switch (fault) {
    case Fault::ServerError: return "ServerError";
    case Fault::Cut: return "Cut";
    case Fault::Malformed: return "Malformed";
    case Fault::ExpiredToken: return "ExpiredToken";
    }
    return "";
}

class RoadFlow : public GameFlow {
public:
    explicit RoadFlow(Road road) : road(road)
    {
        if (road == Road::Join)
            server.EditDocument("shared/guild/role", [](JsonValue& membership) { membership["guild_id"] = 0; });
        // The event raid and the encore run are open.
        server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
        if (road == Road::War)
            link = std::make_unique<GuildWarLink>(*this);
    }

    /// From a returning player's home to the screen where the road acts.
    void Start()
    {
        if (road == Road::War) {
            StartInTownWithTheWar(*this);
            SeeTheFirstLooks();
        } else {
            game.StartInTown();
        }
        switch (road) {
        case Road::Draw: game.Tap("gacha").Settle().Advance(0.5); break;
        case Road::Purchase: game.Tap("shop").Settle(); break;
        case Road::Claim:
        case Road::Present:
            game.Tap("menu").Advance(0.5);
            game.Tap(road == Road::Claim ? "mission" : "present").Settle();
            break;
        case Road::Join: game.Open(ViewNames::TownGuildTop); break;
        case Road::EventBattle:
            OpenEventTop(game, 2, RaidType::event_raid, RaidMode::single);
            game.Tap("startButton").Advance(1);
            // Its result comes at once, with the battle left unplayed.
            game.Tap("battlePlayButton").Advance(0.5);
            break;
        case Road::Encore:
            // The events' tips come over them until they have been read once.
            game.Tap("live").Advance(0.5).Tap("Events").Advance(1);
            if (game.TopView() == ViewNames::TutorialTipsDialog)
                game.Tap("Close").Advance(1);
            game.Wheel("scroll", -20).Advance(0.5).Tap("scroll[7]").Advance(0.5);
            game.Tap("startButton").Advance(1);
            game.UntilView(ViewNames::TownGameEventEncoreEventMap);
            game.Tap("Lights Back On").Advance(1);
            if (game.TopView() == ViewNames::TutorialTipsDialog)
                game.Tap("Close").Advance(1);
            break;
        case Road::War: game.Tap("live").Advance(0.5); break;
        }
    }

    /// Once the screen stands.
    void Act()
    {
        switch (road) {
        case Road::Draw: game.Advance(0.5).Tap("Free"); break;
        case Road::Purchase:
            game.UntilView(ViewNames::TownShopTop);
            game.Tap("generalLineup.scroll[0].button").UntilView(ViewNames::TownShopConfirmDialog);
            drinks = ToPossession(ItemType::consumable_item, 4);
            game.Tap("primaryButton");
            break;
        case Road::Claim:
            game.UntilView(ViewNames::TownMissionDialog).Advance(1);
            game.Tap("limitedTab.scroll[0].acceptButton");
            break;
        case Road::Present:
            game.UntilView(ViewNames::TownPresentDialog).Advance(1);
            presents = game.TextOf("totalCountText");
            game.Tap("Receive all");
            break;
        case Road::Join: game.UntilView(ViewNames::TownGuildTop).Tap("guildScroll[1].joinButton"); break;
        case Road::EventBattle:
            game.Tap("gridScroll[1].questButton").Advance(1);
            game.UntilView(ViewNames::TownGameEventCorpsChoice).Tap("okButton");
            break;
        case Road::Encore: game.Tap("autoEditButton").Advance(0.5).Tap("battleButton"); break;
        case Road::War: game.Tap("gvgButton").Advance(0.5); break;
        }
    }

    /// What the request brings, once it has been answered.
    void Finish()
    {
        switch (road) {
        case Road::Draw:
            game.Until([&] { return game.FindOrNull("resultRoot") || game.TopView() == "CommonGetRewardDialog"; },
                       "the result");
            break;
        case Road::Purchase:
            game.UntilView(ViewNames::CommonPurchasedDialog);
            EXPECT_EQ(ToPossession(ItemType::consumable_item, 4), drinks + 10) << "bought once";
            break;
        case Road::Claim:
            game.UntilView(ViewNames::CommonItemReceivedDialog).Advance(1).Back();
            game.UntilView(ViewNames::TownMissionDialog).Advance(0.2);
            EXPECT_EQ(game.TextOf("limitedTab.scroll[1].progressText"), "Claimed");
            break;
        case Road::Present:
            game.Until([&] { return game.TopView() != ViewNames::TownPresentDialog; }, "what came");
            for (int view = 0; view < 5 && game.TopView() != ViewNames::TownPresentDialog; ++view)
                game.Advance(1).Back().Advance(0.5);
            EXPECT_EQ(game.TopView(), ViewNames::TownPresentDialog);
            EXPECT_NE(game.TextOf("totalCountText"), presents) << "the box has fewer";
            break;
        case Road::Join:
            game.UntilView(ViewNames::CommonDialog);
            EXPECT_TRUE(game.Shows("Welcome to Clover Club!"));
            EXPECT_EQ(EntityRepository::Get<GuildEntity>()->Guild->guild_id, 3);
            break;
        case Road::EventBattle: game.UntilView(ViewNames::TownGameEventLiveResultLayer); break;
        case Road::Encore: game.UntilView(ViewNames::Battle); break;
        case Road::War:
            game.Until([] { return EntityRepository::Get<GvgEntity>()->IsInitializedZem; }, "the war described");
            game.Settle().Advance(1);
            EXPECT_EQ(game.TopView(), ViewNames::TownGvgMap);
            break;
        }
        EXPECT_FALSE(IsTapBlocked());
        EXPECT_FALSE(game.Shows(RetryText));
    }

    const Road road;
    int64_t drinks = 0;
    std::string presents;
    std::unique_ptr<GuildWarLink> link;
};

class RoadFaultFlow : public RoadFlow, public testing::WithParamInterface<RoadMishap> {
public:
    RoadFaultFlow() : RoadFlow(GetParam().road) {}
};

TEST_P(RoadFaultFlow, HasAWayOn)
{
    const RoadMishap& mishap = GetParam();
    std::vector<std::unique_ptr<ExpectedErrors>> reported;
    if (mishap.fault == Fault::Malformed) {
        reported.push_back(std::make_unique<ExpectedErrors>("Payload Broken!"));
        reported.push_back(std::make_unique<ExpectedErrors>("failed to parse"));
    }
    // A failure on the way to the screen is overcome there, and the road goes on as usual.
    const bool isOnTheWayIn = mishap.path != std::string_view(Kills[static_cast<int>(road)].second);
    if (isOnTheWayIn)
        Arm(server, mishap.path, mishap.fault);
    Start();
    if (!isOnTheWayIn)
        Arm(server, mishap.path, mishap.fault);
    else
        EXPECT_FALSE(Overcome(game, mishap.fault));
    Act();
    if (!isOnTheWayIn)
        EXPECT_FALSE(Overcome(game, mishap.fault));
    Finish();
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadFaultFlow, testing::ValuesIn(RoadMishaps), [](const auto& info) {
    return NameOf(info.param.road) + "_" + NameOf(info.param.fault) + "_" + std::to_string(info.index);
});

const CasesPerProcess roadFaultCases("Roads/RoadFaultFlow", 6, "each case walks a road from the launch");

/// The keys of the stored settings as the file has them.
std::vector<std::string> StoredKeys(const std::string& file)
{
    std::vector<std::string> keys;
    const JsonValue saved = JsonValue::Parse(file);
    for (const char* kind : {"integers", "texts"})
        for (const JsonValue& entry : saved[kind].Items())
            keys.push_back(entry["key"].String());
    return keys;
}

class RoadKillFlow : public RoadFlow, public testing::WithParamInterface<std::pair<Road, const char*>> {
public:
    RoadKillFlow() : RoadFlow(GetParam().first) {}
};

/// Played in a process of its own, which is killed while the road's request is on its way. Launched again, the game
/// has its credentials and its settings, and the road's screen opens as before.
TEST_P(RoadKillFlow, AGameKilledOnTheWayForgetsNothing)
{
    server.HoldNext(GetParam().second);
    const auto settings = PlayAndKill(
        [&](const Tell& tell) {
            Start();
            StoredSettings::Save();
            std::ifstream in(StoredSettings::FilePath());
            std::stringstream file;
            file << in.rdbuf();
            tell(file.str());
            game.heldTransfers = [] { return 1; };
            Act();
            for (;;)
                game.Step();
        },
        [&] { return server.HeldCount() == 1; });
    ASSERT_TRUE(settings) << "The killed game never sent its request";
    server.Release();
    server.ClearRequests();

    const std::vector<std::string> keys = StoredKeys(*settings);
    EXPECT_THAT(keys, testing::Not(testing::IsEmpty()));
    Start();
    for (const std::string& key : keys)
        EXPECT_TRUE(StoredSettings::HasKey(key)) << key;
    EXPECT_THAT(server.Requests(RegisterPath), testing::IsEmpty()) << "The device kept its credentials";
    game.Settle();
    EXPECT_FALSE(IsTapBlocked());
    EXPECT_FALSE(game.Shows(RetryText));
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadKillFlow, testing::ValuesIn(Kills),
                         [](const auto& info) { return NameOf(info.param.first); });

// A copy made after an earlier case would lack the worker threads that case started.
const SeparateProcesses roadKillProcesses("Roads/RoadKillFlow", "it forks copies of a process that has run no case");

} // namespace
} // namespace Orvel
