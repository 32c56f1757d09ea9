#include "base/json/json.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/storage/stored_settings.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/entities/player/item_possession.h"
#include "tests/flows/flow_samples.h"
#include "tests/support/expected_errors.h"
#include "tests/support/faults.h"
#include "tests/support/game_flow.h"
#include "tests/support/guild_war_link.h"
#include "tests/support/shared_process.h"
#include "town/event/shared/game_event_battle_play_settings.h"

#include <algorithm>
#include <fstream>
#include <gmock/gmock.h>
#include <map>
#include <optional>
#include <sstream>
#include <utility>
#include <variant>

namespace Orvel {
namespace {

// The lists and tops that open the roads' screens, and the requests that act, in the order the roads send them.
constexpr const char* EventIndex = "/api/game_event/index";
constexpr const char* LotteryList = "/api/gacha/list";
constexpr const char* LotteryDetail = "/api/gacha/switching_gacha/detail";
constexpr const char* Draw = "/api/gacha/switching_gacha/execute";
constexpr const char* ShopList = "/api/shop/list";
constexpr const char* ShopDetail = "/api/shop/detail";
constexpr const char* ShopBuy = "/api/shop/buy";
constexpr const char* MissionList = "/api/mission/list";
constexpr const char* Claim = "/api/mission/receive";
constexpr const char* PresentList = "/api/present/list";
constexpr const char* Receive = "/api/present/receive";
constexpr const char* GuildList = "/api/guild/list";
constexpr const char* JoinGuild = "/api/guild/join";
constexpr const char* QuestList = "/api/game_event/quest/list";
constexpr const char* QuickStart = "/api/game_event/quest/quick_start";
constexpr const char* EncoreTop = "/api/game_event/encore_event/";
constexpr const char* EncoreMembers = "/api/game_event/encore_event/unit_list";
constexpr const char* EncoreBattle = "/api/game_event/encore_event/battle";
constexpr const char* WarServer = "/api/gvg/get_server";

/// The roads beside the main one, each from the home to what its request brings.
enum class Road { Draw, Purchase, Claim, Present, Join, EventBattle, Encore, War };

/// A request of a road that fails so, so many times in a row.
struct RoadMishap {
    Road road;
    const char* path;
    Fault fault;
    int times = 1;
};

/// Each request that a road sends from the home meets a cut connection and a server error, and the one that acts
/// meets all four kinds. Malformed JSON and an expired token are met at the acting ones only: every request of the
/// queue is read by one routine, and has its session renewed by one supervisor, whichever screen sent it. A request
/// that fails a third time leaves only the way to the title, which one list of each kind of screen takes: a top, a
/// dialog's list and an event's floor; from there the player enters again and walks the road anew.
const RoadMishap RoadMishaps[] = {
    {Road::Draw, LotteryList, Fault::Cut, 3},
    {Road::Present, PresentList, Fault::ServerError, 3},
    {Road::Encore, EncoreMembers, Fault::Cut, 3},
    {Road::Draw, LotteryList, Fault::ServerError},
    {Road::Draw, LotteryList, Fault::Cut},
    {Road::Draw, LotteryDetail, Fault::ServerError},
    {Road::Draw, LotteryDetail, Fault::Cut},
    {Road::Draw, Draw, Fault::ServerError},
    {Road::Draw, Draw, Fault::Cut},
    {Road::Draw, Draw, Fault::Malformed},
    {Road::Draw, Draw, Fault::ExpiredToken},
    {Road::Purchase, ShopList, Fault::ServerError},
    {Road::Purchase, ShopList, Fault::Cut},
    {Road::Purchase, ShopDetail, Fault::ServerError},
    {Road::Purchase, ShopDetail, Fault::Cut},
    {Road::Purchase, ShopBuy, Fault::ServerError},
    {Road::Purchase, ShopBuy, Fault::Cut},
    {Road::Purchase, ShopBuy, Fault::Malformed},
    {Road::Purchase, ShopBuy, Fault::ExpiredToken},
    {Road::Claim, MissionList, Fault::ServerError},
    {Road::Claim, MissionList, Fault::Cut},
    {Road::Claim, Claim, Fault::ServerError},
    {Road::Claim, Claim, Fault::Cut},
    {Road::Claim, Claim, Fault::Malformed},
    {Road::Claim, Claim, Fault::ExpiredToken},
    {Road::Present, PresentList, Fault::ServerError},
    {Road::Present, PresentList, Fault::Cut},
    {Road::Present, Receive, Fault::ServerError},
    {Road::Present, Receive, Fault::Cut},
    {Road::Present, Receive, Fault::Malformed},
    {Road::Present, Receive, Fault::ExpiredToken},
    {Road::Join, GuildList, Fault::ServerError},
    {Road::Join, GuildList, Fault::Cut},
    {Road::Join, JoinGuild, Fault::ServerError},
    {Road::Join, JoinGuild, Fault::Cut},
    {Road::Join, JoinGuild, Fault::Malformed},
    {Road::Join, JoinGuild, Fault::ExpiredToken},
    {Road::EventBattle, BattleListPath, Fault::ServerError},
    {Road::EventBattle, BattleListPath, Fault::Cut},
    {Road::EventBattle, EventIndex, Fault::ServerError},
    {Road::EventBattle, EventIndex, Fault::Cut},
    {Road::EventBattle, QuestList, Fault::ServerError},
    {Road::EventBattle, QuestList, Fault::Cut},
    {Road::EventBattle, QuickStart, Fault::ServerError},
    {Road::EventBattle, QuickStart, Fault::Cut},
    {Road::EventBattle, QuickStart, Fault::Malformed},
    {Road::EventBattle, QuickStart, Fault::ExpiredToken},
    {Road::Encore, BattleListPath, Fault::ServerError},
    {Road::Encore, BattleListPath, Fault::Cut},
    {Road::Encore, EventIndex, Fault::ServerError},
    {Road::Encore, EventIndex, Fault::Cut},
    {Road::Encore, EncoreTop, Fault::ServerError},
    {Road::Encore, EncoreTop, Fault::Cut},
    {Road::Encore, EncoreMembers, Fault::ServerError},
    {Road::Encore, EncoreMembers, Fault::Cut},
    {Road::Encore, EncoreBattle, Fault::ServerError},
    {Road::Encore, EncoreBattle, Fault::Cut},
    {Road::Encore, EncoreBattle, Fault::Malformed},
    {Road::Encore, EncoreBattle, Fault::ExpiredToken},
    {Road::War, BattleListPath, Fault::ServerError},
    {Road::War, BattleListPath, Fault::Cut},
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

    /// A returning player's home.
    void Arrive()
    {
        if (road == Road::War) {
            StartInTownWithTheWar(*this);
            SeeTheFirstLooks();
        } else {
            game.StartInTown();
        }
    }

    /// From the home to the screen where the road acts, by taps. A failure met on the way is overcome where it comes;
    /// one that leads to the title is followed by the entrance, and the road is walked again from the home.
    void Start()
    {
        for (;;) {
            try {
                Walk();
                break;
            } catch (const BackAtTitle&) {
                game.Advance(5).Tap("tapScreen");
                game.Until([&] { return game.IsStartingUp() || game.Stands(ViewNames::TownHome); }, "the home", 60);
                game.PassStartUp();
            }
        }
        EXPECT_FALSE(ahead) << "the failure on the way was never met";
    }

    void Walk()
    {
        switch (road) {
        case Road::Draw: Tap("gacha").Settle().Advance(0.5); break;
        case Road::Purchase: Tap("shop").Settle(); break;
        case Road::Claim:
        case Road::Present:
            Tap("menu").Advance(0.5);
            Tap(road == Road::Claim ? "mission" : "present").Settle();
            break;
        case Road::Join: Tap("guild").Settle(); break;
        case Road::EventBattle:
            OpenTheEvents();
            game.Wheel("scroll", 20).Advance(0.5).Tap("scroll[3]").Advance(0.5);
            Tap("startButton").Advance(1);
            game.UntilView(ViewNames::TownGameEventQuestList);
            // Its result comes at once, with the battle left unplayed.
            if (GameEventBattlePlaySettings::IsOn())
                Tap("battlePlayButton").Advance(0.5);
            break;
        case Road::Encore:
            OpenTheEvents();
            game.Wheel("scroll", -20).Advance(0.5).Tap("scroll[7]").Advance(0.5);
            Tap("startButton").Advance(1);
            game.UntilView(ViewNames::TownGameEventEncoreEventMap);
            Tap("Lights Back On").Advance(1);
            // A floor that has been played shows what it brought instead.
            if (game.TopView() == ViewNames::TownGameEventHistoryDialog)
                break;
            if (game.TopView() == ViewNames::TutorialTipsDialog)
                game.Tap("Close").Advance(1);
            game.UntilView(ViewNames::TownGameEventEncoreEventMemberSelect);
            break;
        case Road::War: Tap("live").Advance(0.5); break;
        }
    }

    /// The list of events from the live tab, past the tips that come over it until they have been read once.
    void OpenTheEvents()
    {
        Tap("live").Advance(0.5);
        Tap("Events").Advance(1);
        if (game.TopView() == ViewNames::TutorialTipsDialog)
            game.Tap("Close").Advance(1);
        game.UntilView(ViewNames::TownGameEventTop);
    }

    /// A tap on the way, and the dialog of the failure that it may have met, answered as a player would.
    GameDriver& Tap(std::string_view target)
    {
        game.Tap(target);
        if (!ahead || !game.Shows(RetryText))
            return game;
        const RoadMishap met = *std::exchange(ahead, std::nullopt);
        if (Overcome(game, met.fault, met.times))
            throw BackAtTitle();
        return game;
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

    struct BackAtTitle {};

    const Road road;
    /// The failure that the way to the screen is to meet.
    std::optional<RoadMishap> ahead;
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
    Arrive();
    // A failure on the way to the screen is overcome there, and the road goes on as usual.
    const bool isOnTheWayIn = mishap.path != std::string_view(Kills[static_cast<int>(road)].second);
    const size_t sent = server.Requests(mishap.path).size();
    if (isOnTheWayIn) {
        Arm(server, mishap.path, mishap.fault, mishap.times);
        ahead = mishap;
    }
    Start();
    if (isOnTheWayIn)
        EXPECT_GT(server.Requests(mishap.path).size(), sent + 1) << "sent again after the failure";
    else
        Arm(server, mishap.path, mishap.fault);
    Act();
    if (!isOnTheWayIn)
        EXPECT_FALSE(Overcome(game, mishap.fault));
    Finish();
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadFaultFlow, testing::ValuesIn(RoadMishaps), [](const auto& info) {
    return NameOf(info.param.road) + "_" + NameOf(info.param.fault) + (info.param.times > 1 ? "_Thrice_" : "_") +
           std::to_string(info.index);
});

const CasesPerProcess roadFaultCases("Roads/RoadFaultFlow", 6, "each case walks a road from the launch");

/// The stored settings as the file has them, by key.
std::map<std::string, std::variant<int, std::string>> StoredValues(const std::string& file)
{
    std::map<std::string, std::variant<int, std::string>> values;
    const JsonValue saved = JsonValue::Parse(file);
    for (const JsonValue& entry : saved["integers"].Items())
        values.emplace(entry["key"].String(), static_cast<int>(entry["value"].Int()));
    for (const JsonValue& entry : saved["texts"].Items())
        values.emplace(entry["key"].String(), entry["value"].String());
    return values;
}

/// The stored value as the running game has it, of the same kind, or else nothing.
std::optional<std::variant<int, std::string>> Now(const std::string& key, const std::variant<int, std::string>& then)
{
    if (!StoredSettings::HasKey(key))
        return std::nullopt;
    if (const int* integer = std::get_if<int>(&then)) {
        // A text under the key reads as the fallback, which is never the value.
        const int now = StoredSettings::GetInt(key, ~*integer);
        return now == ~*integer ? std::nullopt : std::optional<std::variant<int, std::string>>(now);
    }
    const std::string absent = std::get<std::string>(then) + "?";
    const std::string now = StoredSettings::GetString(key, absent);
    return now == absent ? std::nullopt : std::optional<std::variant<int, std::string>>(now);
}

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
            Start();
            // A choice of the list that the road passes, made by taps: the strongest last.
            if (road == Road::Encore)
                game.Tap("sortButton.orderButton").Advance(0.5);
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

    const auto stored = StoredValues(*settings);
    Arrive();
    // The killed game had stored the credentials, the tutorial's place and the choices that its road made by taps.
    const auto isStored = [&](std::string_view suffix) {
        return std::ranges::any_of(stored, [&](const auto& entry) { return entry.first.ends_with(suffix); });
    };
    EXPECT_TRUE(isStored(StoredSettingsKeys::PlayerId));
    EXPECT_TRUE(isStored(StoredSettingsKeys::PlayerShortId));
    EXPECT_TRUE(stored.contains(StoredSettingsKeys::TutorialProgressInformation()));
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
    EXPECT_FALSE(game.Shows(RetryText));
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadKillFlow, testing::ValuesIn(Kills),
                         [](const auto& info) { return NameOf(info.param.first); });

// A copy made after an earlier case would lack the worker threads that case started.
const SeparateProcesses roadKillProcesses("Roads/RoadKillFlow", "it forks copies of a process that has run no case");

} // namespace
} // namespace Orvel
