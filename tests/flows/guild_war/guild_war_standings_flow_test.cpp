#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "messages/global_menu_messages.h"
#include "network/apis/player/home.h"
#include "network/entities/guild/gvg_entity.h"
#include "tests/flows/flow_samples.h"
#include "tests/support/first_tap.h"
#include "tests/support/game_flow.h"
#include "tests/support/guild_war_link.h"
#include "town/gvg/first_look/gvg_first_look.h"
#include "town/gvg/gvg_view_properties.h"
#include "town/gvg/gvg_zem_handler.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

constexpr const char* SiteRankingPath = "/api/gvg/battle_group_ranking/site";
constexpr const char* GuildRankingPath = "/api/gvg/battle_group_ranking/guild";
constexpr const char* LeaguePath = "/api/gvg/league_ranking";

/// The guild war's standings, reached as a player reaches them, and its first looks.
class GuildWarStandingsFlow : public GameFlow {
protected:
    void Start() { StartInTownWithTheWar(*this); }

    void Tap(std::string_view target) { game.Tap(target); }
    void Back() { game.Back(); }

    bool IsShown(std::string_view target) const
    {
        const auto found = game.FindOrNull(target);
        return found && found->IsActiveInHierarchy();
    }

    /// As the map of that battle group opens it.
    void OpenInformation(int battleGroupId)
    {
        EntityRepository::Get<GvgEntity>()->UpdateIsOwnTour(battleGroupId);
        const auto information = New<TownGvgInformationProperties>();
        information->SetBattleGroupId(battleGroupId);
        game.Open(ViewNames::TownGvgInformation, information);
    }

    static Ref<GvgEntity> War() { return EntityRepository::Get<GvgEntity>(); }
    static bool IsGone() { return !ComponentLocator::GetOrNull<GvgZemHandler>(); }
};

TEST_F(GuildWarStandingsFlow, AGuildOutOfTheWarFindsTheClassesTheirRewardsLeaguesAndGuilds)
{
    // Her guild and Sunny Side Up sit out this week's tour.
    constexpr int SunnySideUp = 5;
    server.EditDocument("shared/gvg/battle_groups", [](JsonValue& list) {
        list["off_tour_guild_ids"] = JsonValue::Array{StandIn::WarServer::OurGuild, SunnySideUp};
    });
    Start();
    Tap("live");
    Tap("gvgButton");
    Tap("OK");
    ASSERT_EQ(game.TopView(), ViewNames::TownGvgClassInformationDialog);
    EXPECT_TRUE(game.Shows("Not taking part"));
    EXPECT_TRUE(IsShown("silverClass.selectClassObject"));
    EXPECT_FALSE(IsShown("goldClass.selectClassObject"));
    EXPECT_EQ(game.TextOf("legendClass.pointText"), "10,000 pt and above");
    EXPECT_EQ(game.TextOf("bronzeClass.pointText"), "From the first show");
    EXPECT_EQ(game.TextOf("goldClass.pointText"), "4,000 – 6,999 pt");

    Tap("silverClass.detailButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGvgWeeklyRewardDialog);
    EXPECT_TRUE(IsShown("gridScroll[0].classNameObject")) << "the first place carries its class's header";
    EXPECT_FALSE(IsShown("gridScroll[1].classNameObject"));
    EXPECT_EQ(game.TextOf("gridScroll[0].classPointRangeText"), "Silver I  3,000 – 3,999 pt");
    // Silver I's first place and second: the bonus item of week 1 comes last, 4 + 9 - 3 and 4 + 9 - 6 of it.
    EXPECT_TRUE(game.Shows("×10"));
    EXPECT_TRUE(game.Shows("×7"));
    Back();

    Tap("silverClass.rankingButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGvgClassRankingDialog);
    EXPECT_EQ(server.LastBody(LeaguePath)["guild_class_group_type"].Int(), 2);
    EXPECT_EQ(server.LastBody(LeaguePath)["universal_id"].Int(), 1);
    EXPECT_FALSE(IsShown("gridScroll[0].selectClassObject"));
    EXPECT_TRUE(IsShown("gridScroll[1].selectClassObject")) << "the guild's own place in its own league";
    Tap("gridScroll[0].guildDetailButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGvgGuildDetailDialog);
    EXPECT_EQ(server.LastBody("/api/guild/detail_for_gvg")["guild_id"].Int(), 2);
    EXPECT_TRUE(game.Shows("Moonlit Parade"));
    EXPECT_TRUE(game.Shows("Members 5/28"));
    EXPECT_TRUE(game.Shows("We shine after dark."));
    Back();
    // Her own guild shows her, its leader, at the rank she has reached.
    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 13; });
    Tap("gridScroll[1].guildDetailButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGvgGuildDetailDialog);
    EXPECT_EQ(game.TextOf("rankText"), "Rank 13");
    Back();
    Back();

    Tap("legendClass.rankingButton");
    EXPECT_TRUE(game.Shows("No guild has been ranked in this league yet."));
    Back();

    Tap("goldClass.rankingButton");
    EXPECT_FALSE(IsShown("gridScroll[0].selectClassObject")) << "another group's league marks nobody";
    Tap("gridScroll[2].watchButton");
    EXPECT_TRUE(game.Toasted("This guild is not on tour this week."));
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgClassRankingDialog);
    Tap("gridScroll[0].watchButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgMap) << "with no link open, the map of that group at once";
    EXPECT_EQ(War()->WatchBattleGroupId, 2);
}

TEST_F(GuildWarStandingsFlow, WatchingFromALeagueWhileConnectedWaitsForTheLinkToClose)
{
    CountGuildWarTransfers(*this);
    Start();
    War()->UpdateIsOwnTour(1);
    const auto handler = ComponentLocator::Create<GvgZemHandler>();
    handler->Connect(1, ViewDirector::Current().TopView());
    game.Until([] { return War()->IsInitializedZem; }, "the war to be described");

    game.Open(ViewNames::TownGvgClassInformationDialog);
    Tap("goldClass.rankingButton");
    ASSERT_TRUE(handler && handler->IsConnect());
    std::vector<std::string> stackWhenClosed;
    Lifetime lifetime;
    GvgZemMessageBroker::Broker().Receive<ZemSuccessDisconnectedMessage>().Subscribe(
        &lifetime, [&](const auto& closed) {
            if (closed.DisconnectedType == GvgDisconnectedType::BattleWatch)
                stackWhenClosed = game.Stack();
        });
    game.Tap("gridScroll[0].watchButton");
    // The map of the watched group opens its own link at once.
    game.Until([&] { return !stackWhenClosed.empty(); }, "the link to close");
    EXPECT_EQ(stackWhenClosed.back(), ViewNames::TownGvgClassRankingDialog) << "the map waits for the link to close";
    game.Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgMap);
    EXPECT_EQ(War()->WatchBattleGroupId, 2);
    EXPECT_EQ(game.Stack().size(), 1u) << "the map of the watched group takes the whole stack";
}

TEST_F(GuildWarStandingsFlow, TheInformationSwitchesTabsAndWeeksAndAsksEachRankingOnce)
{
    CloseAWeekOfWar(*this);
    Start();
    OpenInformation(1);
    EXPECT_EQ(server.LastBody(SiteRankingPath)["battle_group_id"].Int(), 1);
    EXPECT_EQ(server.LastBody(SiteRankingPath)["player_guild_id"].Int(), 1);
    EXPECT_EQ(game.TextOf("landmarkRow1.guildNameText"), "Starlight Circle")
        << "the most venues, nobody ahead on points";
    EXPECT_TRUE(IsShown("landmarkRow1.joinGroupIcon"));
    EXPECT_FALSE(IsShown("landmarkRow4")) << "three guilds, six rows";
    EXPECT_TRUE(game.Find<CommonPushButton>("changeWeekButton")->IsInteractable()) << "last week closed";

    Tap("guildTab");
    EXPECT_EQ(server.LastBody(GuildRankingPath)["player_guild_id"].Int(), 1);
    EXPECT_TRUE(game.Find<CommonPushButton>("changeWeekButton")->IsInteractable());
    EXPECT_EQ(game.TextOf("guildRow1.guildNameText"), "Starlight Circle");
    EXPECT_EQ(game.TextOf("guildRow1.tourPointText"), "0 pt") << "nobody has won yet";
    Tap("changeWeekButton");
    EXPECT_EQ(game.TextOf("weekText"), "Last week");
    EXPECT_EQ(game.TextOf("guildRow1.guildNameText"), "Moonlit Parade") << "as last week closed";
    EXPECT_EQ(game.TextOf("guildRow1.tourPointText"), "30 pt");
    EXPECT_EQ(game.TextOf("guildRow2.guildNameText"), "Starlight Circle");

    Tap("landmarkTab");
    EXPECT_EQ(game.TextOf("weekText"), "Last week") << "the choice is one for both tabs";
    EXPECT_EQ(game.TextOf("landmarkRow1.guildNameText"), "Moonlit Parade") << "holding Club Lantern last week";
    EXPECT_EQ(game.TextOf("landmarkRow1.landmarkPointText"), "30 pt");
    Tap("guildTab");
    EXPECT_EQ(server.Requests(SiteRankingPath).size(), 1u);
    EXPECT_EQ(server.Requests(GuildRankingPath).size(), 1u);

    Tap("guildRow1.guildDetailButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgGuildDetailDialog);
    EXPECT_TRUE(game.Shows("Moonlit Parade"));
    Back();

    Tap("pointRewardButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGvgAchievementRewardDialog);
    EXPECT_EQ(game.TextOf("currentPointText"), "1,720 pt");
    EXPECT_TRUE(IsShown("gridScroll[3].stampObject")) << "1,500 pt, received";
    EXPECT_FALSE(IsShown("gridScroll[2].stampObject"));
    Back();

    Tap("classInformationButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgClassInformationDialog);
    EXPECT_TRUE(game.Shows("No. 2"));
    Tap("silverClass.rankingButton");
    Tap("gridScroll[2].guildDetailButton");
    EXPECT_EQ(server.Requests("/api/guild/detail_for_gvg").size(), 2u) << "the covered information asks for none";
    EXPECT_TRUE(game.Shows("Four leaves, one stage."));
    Back();
    Back();
    Back();
    Back();
    EXPECT_NE(game.TopView(), ViewNames::TownGvgInformation);

    OpenInformation(2);
    EXPECT_EQ(server.LastBody(SiteRankingPath)["battle_group_id"].Int(), 2);
    EXPECT_EQ(server.LastBody(SiteRankingPath)["player_guild_id"].Int(), 0) << "another group's";
    EXPECT_EQ(game.TextOf("landmarkRow1.guildNameText"), "Velvet Encore");
    EXPECT_FALSE(IsShown("landmarkRow1.joinGroupIcon"));
}

// The venue standings are the war's as it stands: the venues that each guild holds, the points that its wins brought
// (each as its notice told the winner's guild), and the places that follow from them, best first. The guilds' tab
// agrees: the same places and tour points, each guild's members as its page counts them.
// A dialog lets go of taps when its opening tween ends, late in a frame; the catcher stayed up through the next frame's
// presses, so that a Close tapped as the rewards had come in closed nothing.
TEST_F(GuildWarStandingsFlow, ThePointRewardsCloseAtTheTapMadeTheMomentTheyHaveOpened)
{
    Start();
    OpenInformation(1);
    TapAndGoOn(game, "pointRewardButton");
    TapTheMomentItIsReady(game, ViewNames::TownGvgAchievementRewardDialog, "backButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgInformation);
}

TEST_F(GuildWarStandingsFlow, TheVenuesHeldThePointsAndThePlacesAreTheWarsAsItStands)
{
    // Each venue row read against the guilds' row of the same place, which must name the same guild and points.
    const auto row = [&](int place) {
        const std::string prefix = fmt::format("landmarkRow{}.", place);
        const std::string text =
            fmt::format("{} {}: {} {} {}", game.TextOf(prefix + "guildNameText"),
                        game.TextOf(prefix + "landmarkPointText"), game.TextOf(prefix + "smallLandmarkCount"),
                        game.TextOf(prefix + "mediumLandmarkCount"), game.TextOf(prefix + "largeLandmarkCount"));
        const std::string venues =
            game.TextOf(prefix + "guildNameText") + " " + game.TextOf(prefix + "landmarkPointText");
        Tap("guildTab");
        const std::string guild = fmt::format("guildRow{}.", place);
        EXPECT_EQ(game.TextOf(guild + "guildNameText") + " " + game.TextOf(guild + "tourPointText"), venues)
            << "the guilds' tab, place " << place;
        Tap("landmarkTab");
        return text;
    };
    const auto members = [&](int place) {
        Tap("guildTab");
        const std::string count = game.TextOf(fmt::format("guildRow{}.groupCountText", place));
        Tap("landmarkTab");
        return count;
    };
    Start();
    OpenInformation(1);
    // As the war begins nobody has won yet: ours holds Harbour Hall, Club Lantern and Café Encore, as the map says,
    // and the others two venues each.
    EXPECT_EQ(row(1), "Starlight Circle 0 pt: 2 1 0");
    EXPECT_TRUE(IsShown("landmarkRow1.joinGroupIcon"));
    EXPECT_EQ(row(2), "Moonlit Parade 0 pt: 1 1 0");
    EXPECT_EQ(row(3), "Clover Club 0 pt: 1 0 1") << "Prism Dome, Studio Comet";
    // As the guilds' own pages count them: level 3 lets 24 in, level 5 28, level 2 22.
    EXPECT_EQ(members(1), "4/24");
    EXPECT_EQ(members(2), "5/28");
    EXPECT_EQ(members(3), "2/22");
    Back();

    // The rival takes Club Lantern, its team winning every battle, each worth 30 points to its guild.
    servers.war.SetPhase(StandIn::WarServer::Conquer);
    servers.war.RivalDeclares(4);
    servers.war.RivalStacks(4, true);
    int wins = 0;
    for (; wins < 6 && servers.war.Holder(4) == StandIn::WarServer::OurGuild; ++wins)
        servers.war.Fight(4, true);
    ASSERT_NE(servers.war.Holder(4), StandIn::WarServer::OurGuild);
    const int rival = servers.war.Holder(4);
    ASSERT_EQ(servers.war.PointsGained().at(rival), 30 * wins);
    OpenInformation(1);
    EXPECT_EQ(row(1), fmt::format("Moonlit Parade {} pt: 2 1 0", 30 * wins));
    EXPECT_EQ(row(2), "Starlight Circle 0 pt: 1 1 0");
    EXPECT_EQ(row(3), "Clover Club 0 pt: 1 0 1");
    Back();

    // Ours holds Harbour Hall against one more attack than the rival won: the places follow the points.
    servers.war.RivalDeclares(2);
    servers.war.RivalStacks(2, false);
    for (int attack = 0; attack <= wins; ++attack) {
        servers.war.RivalStacks(2, true);
        servers.war.Fight(2, false);
    }
    ASSERT_EQ(servers.war.Holder(2), StandIn::WarServer::OurGuild);
    OpenInformation(1);
    EXPECT_EQ(row(1), fmt::format("Starlight Circle {} pt: 1 1 0", 30 * (wins + 1)));
    EXPECT_EQ(row(2), fmt::format("Moonlit Parade {} pt: 2 1 0", 30 * wins));
}

// Holding a venue pays its guild at the steps of the venues' point schedule, whoever won there: ten minutes into the
// conquest each guild gains 10 points for a live house, 20 for a hall and 30 for the dome that it holds, and the
// standings tell them beside the venues held, in both tabs.
TEST_F(GuildWarStandingsFlow, TheVenuesHeldPayTheirGuildsTenMinutesIntoTheConquest)
{
    StandIn::WarServer& war = servers.war;
    Start();
    war.PlayShortDay(true);
    // The day begins when it is played, on a clock that runs on meanwhile: its first pay is told from its own start.
    const DateTimeOffset paysAt = war.DaySchedule().conquerStart + TimeSpan::FromMinutes(10);
    server.SetGameTime(paysAt - TimeSpan::FromSeconds(1));
    war.CatchUp();
    const std::map<int, int64_t> won = war.PointsGained();
    const std::map<int, int> holders = war.Holders();
    server.SetGameTime(paysAt);
    war.CatchUp();

    // Prism Dome is the large venue, the two halls beside it the medium ones, and the rest live houses.
    const std::map<int, int> sizes{{1, 3}, {2, 2}, {3, 2}, {4, 1}, {5, 1}, {6, 1}, {7, 1}};
    const std::map<int, std::string> names{{1, "Starlight Circle"}, {2, "Moonlit Parade"}, {3, "Clover Club"}};
    std::map<std::string, std::string> expected;
    for (const auto& [guild, name] : names) {
        int64_t points = won.contains(guild) ? won.at(guild) : 0;
        int held[4] = {};
        for (const auto& [site, holder] : holders) {
            if (holder == guild) {
                points += 10 * sizes.at(site);
                ++held[sizes.at(site)];
            }
        }
        std::string figure = std::to_string(points);
        for (auto at = static_cast<std::ptrdiff_t>(figure.size()) - 3; at > 0; at -= 3)
            figure.insert(static_cast<size_t>(at), ",");
        expected[name] = fmt::format("{} pt: {} {} {}", figure, held[1], held[2], held[3]);
    }
    OpenInformation(1);
    std::map<std::string, std::string> venues;
    std::map<std::string, std::string> guilds;
    for (int place = 1; place <= 3; ++place) {
        const std::string prefix = fmt::format("landmarkRow{}.", place);
        venues[game.TextOf(prefix + "guildNameText")] = fmt::format(
            "{}: {} {} {}", game.TextOf(prefix + "landmarkPointText"), game.TextOf(prefix + "smallLandmarkCount"),
            game.TextOf(prefix + "mediumLandmarkCount"), game.TextOf(prefix + "largeLandmarkCount"));
    }
    EXPECT_EQ(venues, expected);
    Tap("guildTab");
    for (int place = 1; place <= 3; ++place) {
        const std::string prefix = fmt::format("guildRow{}.", place);
        guilds[game.TextOf(prefix + "guildNameText")] = game.TextOf(prefix + "tourPointText");
    }
    for (const auto& [name, row] : expected)
        EXPECT_EQ(guilds[name], row.substr(0, row.find(':'))) << name << " reads the same in the guilds' tab";
}

// The season's points are the documents' before the war's play and what its wins have brought since: her guild's in its
// class and its league, with the places that follow from them, and her own, those of her teams' wins.
TEST_F(GuildWarStandingsFlow, TheSeasonsPointsAndPlacesGrowWithTheWarsWins)
{
    StandIn::WarServer& war = servers.war;
    GuildWarLink link{*this};
    link.Connect();
    // Her team stands behind our holder of Club Lantern.
    const auto battle = New<TownGvgBattleStatusProperties>();
    battle->SetSiteId(4);
    game.Open(ViewNames::TownGvgBattleStatus, battle);
    link.Deliver();
    Tap("defenseTeam.memberSelectButtion");
    Tap("scroll[0]");
    Tap("standbyButton");
    game.Until([&] { return war.Heard(StandIn::WarServer::RequestDefenderStack) == 1; }, "the server to hear her team");
    link.Deliver();
    // The rival beats our holder, and her team then beats the rival's next; ours holds Harbour Hall ten times more.
    war.SetPhase(StandIn::WarServer::Conquer);
    war.RivalDeclares(4);
    war.RivalStacks(4, true);
    war.RivalStacks(4, true);
    war.Fight(4, true);
    war.Fight(4, false);
    war.RivalDeclares(2);
    war.RivalStacks(2, false);
    for (int attack = 0; attack < 10; ++attack) {
        war.RivalStacks(2, true);
        war.Fight(2, false);
    }
    link.Deliver();
    ASSERT_EQ(war.PointsGained().at(1), 330);
    ASSERT_EQ(war.PointsGained().at(2), 30);
    Back();

    // Her season as she entered the war was 1,720 points and her guild's 2,650: the standings ask for it again
    // before they show it.
    OpenInformation(1);
    Tap("pointRewardButton");
    EXPECT_EQ(game.TextOf("currentPointText"), "1,750 pt") << "1,720 and her one win";
    Back();
    Tap("classInformationButton");
    EXPECT_TRUE(game.Shows("No. 1"));
    EXPECT_TRUE(game.Shows("2,980 pt")) << "2,650 and the guild's 330";
    Tap("silverClass.rankingButton");
    const auto row = [&](int index) {
        const std::string prefix = fmt::format("gridScroll[{}].", index);
        return game.TextOf(prefix + "groupNameText") + " " + game.TextOf(prefix + "tourPointText");
    };
    EXPECT_EQ(row(0), "Starlight Circle 2,980 pt");
    EXPECT_EQ(row(1), "Moonlit Parade 2,930 pt") << "2,900 and its one win";
    EXPECT_EQ(row(2), "Clover Club 2,400 pt");
}

TEST_F(GuildWarStandingsFlow, ARankingThatFailsIsAskedAgainOnItsTabsNextSelection)
{
    Start();
    OpenInformation(1);
    // An error that only toasts leaves the screen as it was.
    server.FailNext(GuildRankingPath, 400, "Orvel.Player.SameNameError");
    Tap("guildTab");
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgInformation);
    EXPECT_FALSE(IsShown("guildRow1"));
    Tap("landmarkTab");
    Tap("guildTab");
    EXPECT_EQ(server.Requests(GuildRankingPath).size(), 2u);
    EXPECT_EQ(game.TextOf("guildRow1.guildNameText"), "Starlight Circle");
}

TEST_F(GuildWarStandingsFlow, FirstLooksAreStoredOnlyWhenThePlayerClosesThem)
{
    Start();
    EXPECT_TRUE(GvgFirstLook::IsSeasonMusicFirstLook());
    game.Open(ViewNames::TownGvgSeasonMusic);
    game.TapAt({60, 60});
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgSeasonMusic) << "not before its effect has played";
    EXPECT_TRUE(game.Shows("Midnight Parade"));
    game.UntilStill().TapAt({60, 60}); // after its effect
    EXPECT_NE(game.TopView(), ViewNames::TownGvgSeasonMusic);
    EXPECT_EQ(StoredSettings::GetInt(StoredSettingsKeys::GvgSeasonMusicFirstLook()), 2);

    for (const auto view : {ViewNames::TownGvgSeasonResultAnnouncement, ViewNames::TownGvgClassAnnouncement,
                            ViewNames::TownGvgBonusCharacterDialog}) {
        game.Open(view).UntilStill(); // its effect plays first
        game.TapAt({60, 60});
        EXPECT_NE(game.TopView(), view);
    }
    EXPECT_FALSE(GvgFirstLook::IsLastSeasonResultFirstLook());
    EXPECT_FALSE(GvgFirstLook::IsClassAnnouncementFirstLook());
    EXPECT_FALSE(GvgFirstLook::IsRecommendMemberFirstLook());
}

} // namespace
} // namespace Orvel
