#include "base/colour.h"
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/battle_log/log_lists.h"
#include "common/dialogs/tips/tips_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/shape.h"
#include "masterdata/guild/gvg.h"
#include "masterdata/table.h"
#include "messages/bg_movie_messages.h"
#include "messages/town_broker.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_battle_detail_result.h"
#include "network/models/gvg/gvg_battle_info.h"
#include "sound/sound_manager.h"
#include "tests/support/fixed_time.h"
#include "tests/support/game_flow.h"
#include "tests/support/guild_war_link.h"
#include "town/battle/battle_layer.h"
#include "town/battle/model/avatar.h"
#include "town/gvg/battle_status/battle_status_widgets.h"
#include "town/gvg/gvg_map_properties.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/gvg_view_properties.h"
#include "town/gvg/map_landmark_information_model.h"
#include "view/overlays/tap_blocker.h"
#include "view/view.h"
#include "view/view_director.h"
#include "view/view_layer.h"
#include "view/view_names.h"
#include <mutex>

namespace Orvel {
namespace {

using Battle::Avatar;
using Battle::AvatarList;
using Battle::BattleLayer;
using Battle::StateContext;
using StandIn::WarServer;

/// Ours holds site 4; the rival declares on it and stacks there.
constexpr int Contested = 4;

class GuildWarBattleFlow : public GameFlow {
protected:
    WarServer& war = servers.war;
    GuildWarLink link{*this};

    /// A line of the battle log, whose spaces do not break and whose names are coloured by side.
    bool LogShows(std::string_view line) const { return LogCount(line) > 0; }
    int LogCount(std::string_view line) const
    {
        return Count(game.VisibleTexts(), [&](std::string text) {
            for (size_t at; (at = text.find("\u00A0")) != std::string::npos;)
                text.replace(at, 2, " ");
            return text == line;
        });
    }

    void Open(int site = Contested)
    {
        const auto battle = New<TownGvgBattleStatusProperties>();
        battle->SetSiteId(site);
        game.Open(ViewNames::TownGvgBattleStatus, battle);
        link.Deliver();
    }

    /// The rival attacks the contested site, or another of ours, and she places her first members, two unless said,
    /// on its defence, behind the holder's team; the stacking panel stays open.
    void StackHerTeamBehindTheHolders(int members = 2, int site = Contested)
    {
        link.Connect();
        war.RivalDeclares(site);
        war.RivalStacks(site, true);
        link.Deliver();
        Open(site);
        game.Tap("defenseTeam.memberSelectButtion");
        for (int member = 0; member < members; ++member)
            game.Tap(fmt::format("scroll[{}]", member));
        game.Tap("standbyButton");
        game.Until([&] { return war.Heard(WarServer::RequestDefenderStack) == 1; }, "the server to hear the team");
        link.Deliver();
    }

    /// The rival beats our holder of the contested site in the conquest, however many rounds it takes.
    void RivalTakesTheSite()
    {
        war.SetPhase(WarServer::Conquer);
        link.Deliver();
        for (int round = 0; round < 6 && war.Holder(Contested) == WarServer::OurGuild; ++round) {
            war.Fight(Contested, true);
            game.Until([&] { return servers.realtime.Count().unacknowledged == 0; }, "the fight to arrive");
        }
        ASSERT_NE(war.Holder(Contested), WarServer::OurGuild);
    }

    /// Until the winner's run reads that many wins, with its count-up over.
    void UntilRun(int wins)
    {
        const std::string run = fmt::format("{} in a row", wins);
        game.Until(
            [&] {
                const auto text = game.FindOrNull("defenseTeam.comboCounter.countText");
                return text && game.TextOf("defenseTeam.comboCounter.countText") == run &&
                       game.Find<BattleStatusComboCounter>("defenseTeam.comboCounter")->IsAtRest();
            },
            run);
    }

    static bool TapsBlocked() { return ComponentLocator::Get<TapBlocker>()->IsBlocking(); }
    static std::string_view Top() { return ViewDirector::Current().TopView()->Name(); }
};

TEST_F(GuildWarBattleFlow, TheTeamListFollowsTheSidesQueue)
{
    link.Connect();
    war.RivalDeclares(Contested);
    war.RivalStacks(Contested, true);
    link.Deliver();

    const auto attackers = New<TownGvgTeamListProperties>();
    attackers->SetIsAttacker(true);
    attackers->SetSiteId(Contested);
    game.Open(ViewNames::TownGvgTeamList, attackers);
    link.Deliver();
    EXPECT_EQ(war.Heard(WarServer::RequestGetSiteInfo), 1) << "no battle was followed yet";
    EXPECT_TRUE(game.Shows("Attacking teams"));
    EXPECT_TRUE(game.FindOrNull("scroll[0]"));
    EXPECT_FALSE(game.FindOrNull("scroll[1]"));
    EXPECT_FALSE(game.FindOrNull("scroll[0].lineObject")) << "the first row has no line above";

    war.RivalStacks(Contested, true);
    link.Deliver();
    ASSERT_TRUE(game.FindOrNull("scroll[1]")) << "a new stack adds a row";
    EXPECT_EQ(game.TextOf("scroll[1].numberText"), "2");
    EXPECT_TRUE(game.FindOrNull("scroll[1].lineObject"));

    war.Fight(Contested, false);
    link.Deliver();
    EXPECT_FALSE(game.FindOrNull("scroll[1]")) << "the beaten deck leaves the queue";
    EXPECT_EQ(EntityRepository::Get<GvgEntity>()->BattleInfo->AttackerStatus->DeckList.size(), 1u);

    game.Tap("closeButton");
    EXPECT_EQ(ViewDirector::Current().TopView()->Name(), ViewNames::TownHome);
}

TEST_F(GuildWarBattleFlow, ASideWithoutADeckShowsTheAlertUntilOneIsStacked)
{
    link.Connect();
    war.RivalDeclares(Contested);
    link.Deliver();
    const auto attackers = New<TownGvgTeamListProperties>();
    attackers->SetIsAttacker(true);
    attackers->SetSiteId(Contested);
    game.Open(ViewNames::TownGvgTeamList, attackers);
    link.Deliver();
    EXPECT_TRUE(game.Shows("No team is stacked on this side yet."));

    war.RivalStacks(Contested, true);
    link.Deliver();
    EXPECT_FALSE(game.Shows("No team is stacked on this side yet."));
    EXPECT_TRUE(game.FindOrNull("scroll[0]"));
}

// The back key takes either side's list off, as its close button does.
TEST_F(GuildWarBattleFlow, TheBackKeyClosesTheTeamList)
{
    link.Connect();
    war.RivalDeclares(Contested);
    link.Deliver();
    for (const bool isAttacker : {true, false}) {
        const auto side = New<TownGvgTeamListProperties>();
        side->SetIsAttacker(isAttacker);
        side->SetSiteId(Contested);
        game.Open(ViewNames::TownGvgTeamList, side);
        link.Deliver();
        EXPECT_TRUE(game.Shows(isAttacker ? "Attacking teams" : "Defending teams"));
        game.Back();
        EXPECT_NE(ViewDirector::Current().TopView()->Name(), ViewNames::TownGvgTeamList);
    }
}

TEST_F(GuildWarBattleFlow, TheBackKeyLeavesTheBattleStatus)
{
    link.OpenMap();
    war.RivalDeclares(Contested);
    link.Deliver();
    Open();
    ASSERT_EQ(Top(), ViewNames::TownGvgBattleStatus);

    // The stacking panel over it goes first.
    game.Tap("defenseTeam.memberSelectButtion");
    ASSERT_TRUE(game.FindOrNull("standbyButton"));
    game.Back();
    EXPECT_EQ(Top(), ViewNames::TownGvgBattleStatus);
    EXPECT_FALSE(game.FindOrNull("standbyButton"));

    game.Back();
    EXPECT_EQ(Top(), ViewNames::TownGvgMap);
}

TEST_F(GuildWarBattleFlow, TheBattleStatusFillsItsPanelsAndLogsEachResult)
{
    link.Connect();
    war.RivalDeclares(Contested);
    war.RivalStacks(Contested, true);
    link.Deliver();
    Open();
    EXPECT_EQ(war.Heard(WarServer::RequestGetSiteInfo), 1);
    EXPECT_TRUE(game.Shows("Club Lantern"));
    EXPECT_EQ(game.TextOf("attackTeam.userNameText"), "Moonlit Parade fan");
    EXPECT_EQ(game.TextOf("defenseTeam.userNameText"), "Starlight Circle fan");
    EXPECT_TRUE(game.FindOrNull("defenseTeam.memberSelectButtion")) << "ours holds the site";
    EXPECT_FALSE(game.FindOrNull("attackTeam.memberSelectButtion"));

    war.Fight(Contested, false);
    link.Deliver();
    game.Until(
        [&] {
            return LogShows(
                "<color=#3F8CE0>Starlight Circle fan</color> beat <color=#E2457A>Moonlit Parade fan</color>.");
        },
        "the fight's line");
    EXPECT_TRUE(LogShows("The live log begins."));
    EXPECT_TRUE(
        LogShows("<color=#3F8CE0>Starlight Circle fan</color> beat <color=#E2457A>Moonlit Parade fan</color>."));
    EXPECT_EQ(game.TextOf("defenseTeam.comboCounter.countText"), "1 in a row");

    // A result still playing as another view covers the screen is written at once, and one that comes while it is
    // covered is written on return.
    for (int i = 0; i < 2; ++i) {
        war.RivalStacks(Contested, true);
        war.RivalStacks(Contested, false);
    }
    link.Deliver();
    war.Fight(Contested, true);
    link.Receive();
    game.Tap("attackTeam.detailButtion");
    ASSERT_EQ(ViewDirector::Current().TopView()->Name(), ViewNames::TownGvgTeamList);
    war.Fight(Contested, false);
    link.Deliver();
    game.Tap("closeButton")
        .Until(
            [&] {
                return LogShows(
                    "<color=#E2457A>Moonlit Parade fan</color> beat <color=#3F8CE0>Starlight Circle fan</color>.");
            },
            "the fight's line");
    EXPECT_TRUE(
        LogShows("<color=#E2457A>Moonlit Parade fan</color> beat <color=#3F8CE0>Starlight Circle fan</color>."));
    EXPECT_EQ(LogCount("<color=#3F8CE0>Starlight Circle fan</color> beat <color=#E2457A>Moonlit Parade fan</color>."),
              2);
}

// A venue that nobody attacks says so on the attack panel, and its log says that no battle has been fought, until a
// team attacks and a battle is; once the last attacking team has fallen the panel says it again.
TEST_F(GuildWarBattleFlow, ASideWithoutATeamAndALogWithoutABattleSaySo)
{
    const std::string noAttacker = "No team is attacking.", noBattle = "No battles have been fought here yet.";
    link.Connect();
    Open();
    EXPECT_TRUE(game.Shows(noAttacker));
    EXPECT_EQ(game.TextOf("defenseTeam.userNameText"), "Starlight Circle fan");
    EXPECT_FALSE(game.Shows("No team is defending.")) << "ours holds the site with a team";
    EXPECT_TRUE(game.Shows(noBattle));

    war.RivalDeclares(Contested);
    war.RivalStacks(Contested, true);
    link.Deliver();
    EXPECT_EQ(game.TextOf("attackTeam.userNameText"), "Moonlit Parade fan");
    EXPECT_FALSE(game.Shows(noAttacker));
    EXPECT_TRUE(game.Shows(noBattle)) << "a team stacked has fought no battle";

    war.Fight(Contested, false);
    link.Deliver();
    const std::string beaten =
        "<color=#3F8CE0>Starlight Circle fan</color> beat <color=#E2457A>Moonlit Parade fan</color>.";
    game.Until([&] { return LogShows(beaten) && game.Shows(noAttacker); },
               "the battle's lines and the fallen attacker's empty panel");
    EXPECT_TRUE(LogShows("The live log begins."));
    EXPECT_FALSE(game.Shows(noBattle));
}

// The battle group a watcher sees is written light on a dark pill, as the timers beside it are.
TEST_F(GuildWarBattleFlow, TheBattleGroupPillReadsAsTheTimersDo)
{
    link.Connect();
    Open();
    const auto brightness = [](const Color& colour) {
        return 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b;
    };
    // Only a watcher sees it; its colours are the screen's own either way.
    const Handle<Transform> screen = game.Find("closeButton")->GetComponentInParent<ViewLayer>()->GetTransform();
    const Color fill = screen->Find("tourInformation")->GetComponent<Shape>()->Style().fill;
    const Color text = screen->Find("tourInformation/idText")->GetComponent<Graphic>()->GetColor();
    const Color behind = Lerp(Color::White(), fill.WithAlpha(1), fill.a);
    EXPECT_GT(std::abs(brightness(text) - brightness(behind)), 0.5f)
        << "the text stands out from its pill on a white panel";
    EXPECT_EQ(fill, screen->Find("liveTimer")->GetComponent<Shape>()->Style().fill);
}

// Battles fought before the screen opened are listed from the venue's description with their players and powers.
TEST_F(GuildWarBattleFlow, TheBattlesBeforeTheScreenOpenedAreLoggedWithTheirPlayers)
{
    link.Connect();
    war.RivalDeclares(Contested);
    war.RivalStacks(Contested, true);
    war.RivalStacks(Contested, true);
    link.Deliver();
    war.Fight(Contested, false);
    war.Fight(Contested, false);
    link.Deliver();
    Open();
    game.Until(
        [&] {
            return LogCount(
                       "<color=#3F8CE0>Starlight Circle fan</color> beat <color=#E2457A>Moonlit Parade fan</color>.") ==
                   2;
        },
        "the fights' lines");
    EXPECT_EQ(LogCount("<color=#3F8CE0>Starlight Circle fan</color> beat <color=#E2457A>Moonlit Parade fan</color>."),
              2);
    EXPECT_FALSE(LogShows(" beat .")) << "no line without its players";
    EXPECT_FALSE(game.Shows("Power 0 / Power 0"));
}

TEST_F(GuildWarBattleFlow, StackingMarksTheTeamWaitingAndARefusalFreesIt)
{
    link.Connect();
    Open();
    game.Tap("defenseTeam.memberSelectButtion");
    ASSERT_TRUE(game.FindOrNull("standbyButton"));
    game.Tap("standbyButton");
    EXPECT_TRUE(game.Toasted("Pick 1 or more units to stack on Club Lantern.")) << "nothing picked";
    EXPECT_EQ(war.Heard(WarServer::RequestDefenderStack), 0);

    for (int i = 0; i < 4; ++i)
        game.Tap(fmt::format("scroll[{}]", i));
    EXPECT_EQ(game.TextOf("selectCountText"), "<color=#E2457A>3</color> / 3") << "the maximum caps the selection";

    war.RefuseNext(WarServer::RequestDefenderStack, 14);
    game.Tap("standbyButton");
    game.Until([&] { return war.Heard(WarServer::RequestDefenderStack) == 1; }, "the server to hear the team");
    link.Deliver();
    EXPECT_EQ(war.Heard(WarServer::RequestDefenderStack), 1);
    EXPECT_FALSE(game.Shows("Standing by")) << "a refused team is not on its way";

    game.Tap("scroll[0]").Tap("standbyButton");
    game.Until([&] { return war.Heard(WarServer::RequestDefenderStack) == 2; }, "the server to hear the team again");
    link.Deliver();
    EXPECT_EQ(war.Heard(WarServer::RequestDefenderStack), 2);
    EXPECT_TRUE(game.Shows("Standing by"));
    EXPECT_EQ(game.TextOf("selectCountText"), "<color=#8A8FA3>0</color> / 3") << "none picked, in the other colour";

    game.Tap("siteButton");
    EXPECT_FALSE(game.FindOrNull("standbyButton")) << "opened from the battle status, the site button closes it";
}

// Her team, once beaten, leaves the venue: its members may be stacked again, here or elsewhere.
TEST_F(GuildWarBattleFlow, HerTeamBeatenFreesItsMembers)
{
    StackHerTeamBehindTheHolders();
    ASSERT_TRUE(game.Shows("Standing by"));
    game.Tap("siteButton");
    war.RivalStacks(Contested, false); // a team behind hers, so that the venue stays ours

    for (int fight = 0; fight < 2; ++fight) { // the holder's first team, then hers
        war.Fight(Contested, true);
        link.Deliver();
        game.UntilStill();
    }
    game.Tap("defenseTeam.memberSelectButtion");
    EXPECT_FALSE(game.Shows("Standing by")) << "a beaten team's members are free";
}

// A note kept while a beaten team still held on to its members frees them as the war takes it up.
TEST_F(GuildWarBattleFlow, ANoteThatKeptABeatenTeamsMembersWaitingFreesThem)
{
    link.Connect();
    Open();
    game.Tap("defenseTeam.memberSelectButtion").Tap("scroll[0]").Tap("standbyButton");
    game.Until([&] { return war.Heard(WarServer::RequestDefenderStack) == 1; }, "the server to hear the team");
    link.Deliver();
    const auto waitingAt = [](const JsonValue& note) {
        std::vector<int> sites;
        for (const auto& [key, player] : note["players"].Members())
            for (const JsonValue& unit : player["roster"].Items())
                if (unit.At(6).Int() != 0)
                    sites.push_back(unit.At(6).Int());
        return sites;
    };
    JsonValue note = war.Saved();
    ASSERT_EQ(waitingAt(note), std::vector{Contested});

    for (auto& [id, group] : note["groups"].Members())
        for (JsonValue& site : group["sites"].Items())
            std::erase_if(site["defenders"].Items(),
                          [](const JsonValue& stack) { return !stack["player_key"].String().empty(); });
    war.Restore(note);
    EXPECT_EQ(waitingAt(war.Saved()), std::vector<int>{}) << "no team of hers stands at the venue";
}

TEST_F(GuildWarBattleFlow, ARunOfWinsIsLoggedAtTenAndTwenty)
{
    link.Connect();
    war.RivalDeclares(Contested);
    for (int i = 0; i < 21; ++i)
        war.RivalStacks(Contested, true);
    link.Deliver();
    Open();
    const auto killLine = [&](int wins) {
        return LogCount(
            fmt::format("<color=#3F8CE0>Starlight Circle fan</color>'s Aoi Kirisawa has won {} in a row!", wins));
    };
    for (int wins = 1; wins <= 21; ++wins) {
        war.Fight(Contested, false);
        link.Deliver();
        UntilRun(wins);
        if (wins == 9)
            EXPECT_EQ(killLine(10), 0);
        if (wins == 11)
            EXPECT_EQ(killLine(10), 1) << "once, at ten";
    }
    EXPECT_EQ(killLine(20), 1);
    EXPECT_EQ(game.TextOf("defenseTeam.comboCounter.countText"), "21 in a row");
}

TEST_F(GuildWarBattleFlow, TheSiteDetailDeclaresAndCountsItsCoolTime)
{
    link.OpenMap();
    const auto map = ViewDirector::Current().TopView()->Properties.As<GvgMapProperties>();
    ASSERT_TRUE(map);
    const auto gvg = EntityRepository::Get<GvgEntity>();
    const auto model = New<MapLandmarkInformationModel>(Table<GvgSiteGroupData>().FirstOrDefaultWithErrorLog(1),
                                                        Table<GvgSiteData>().FirstOrDefaultWithErrorLog(3),
                                                        gvg->CurrentSeason ? gvg->CurrentSeason->id : 0);
    TownBroker::CurrentOrGlobal().Publish(OpenLandmarkDetailMessage{model});
    game.Settle();
    SavePicture("TownGvgLandmarkDetail");
    EXPECT_TRUE(game.FindOrNull("goDetailContent"));
    EXPECT_TRUE(game.Shows("Hilltop Hall"));
    EXPECT_TRUE(model->IsSelect());

    game.Tap("entryButton");
    game.Until([&] { return war.Heard(WarServer::RequestDeclareWar) > 0; }, "the declaration to reach the war");
    link.Deliver();
    EXPECT_EQ(war.Heard(WarServer::RequestDeclareWar), 1);
    EXPECT_FALSE(game.FindOrNull("entryButton")) << "the site has its attacker";
    EXPECT_FALSE(game.FindOrNull("goEntryCoolTime")) << "the cool time marks the button, and goes with it";
    EXPECT_FLOAT_EQ(ScreenRect(*game.Find("siteButton")->GetRectTransform()).width,
                    ScreenRect(*game.Find("goButtons")->GetRectTransform()).width)
        << "the button left alone takes the row";

    // The cool time is the guild's: another site's declaration waits for it too.
    const auto other = New<MapLandmarkInformationModel>(Table<GvgSiteGroupData>().FirstOrDefaultWithErrorLog(1),
                                                        Table<GvgSiteData>().FirstOrDefaultWithErrorLog(5),
                                                        gvg->CurrentSeason ? gvg->CurrentSeason->id : 0);
    TownBroker::CurrentOrGlobal().Publish(OpenLandmarkDetailMessage{other});
    game.Settle();
    EXPECT_FALSE(model->IsSelect()) << "the highlight moves";
    ASSERT_TRUE(game.FindOrNull("goEntryCoolTime"));
    game.Tap("entryButton");
    EXPECT_TRUE(game.Toasted("You cannot declare war again yet."));
    EXPECT_EQ(war.Heard(WarServer::RequestDeclareWar), 1) << "nothing is sent during it";

    // A slow drag of the bare map takes the panel away as it begins, each step too short to count as a scroll.
    const Vector2 grass = game.PointOn("mapScrollRect") + Vector2{-760, 0};
    game.Press(grass);
    for (int step = 1; step <= 12; ++step)
        game.MoveTo(grass + Vector2{10.0f * static_cast<float>(step), 0});
    game.Release();
    const auto detail = game.FindOrNull("goDetailContent");
    EXPECT_FALSE(detail && detail->IsActiveInHierarchy()) << "the map's own markers still name the site";
    EXPECT_FALSE(other->IsSelect());
    EXPECT_EQ(map->SelectedSiteId(), 0);
}

// The back key closes an open site's panel first, and leaves the war only from the bare map.
TEST_F(GuildWarBattleFlow, TheBackKeyClosesASitesPanelBeforeTheMap)
{
    link.OpenMap();
    // Hilltop Hall is on the screen once the map is zoomed out.
    game.Tap("zoomButton");
    game.Tap("LandmarkInformation_3.button");
    ASSERT_TRUE(game.Shows("Hilltop Hall"));

    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownGvgMap);
    const auto detail = game.FindOrNull("goDetailContent");
    EXPECT_FALSE(detail && detail->IsActiveInHierarchy());

    game.Back();
    EXPECT_NE(game.TopView(), ViewNames::TownGvgMap);
}

// The replay is watched from the attacking side, and its result names the attacking team as its deck.
TEST_F(GuildWarBattleFlow, AVersusCardAsksForItsBattleAndReplaysIt)
{
    link.Connect();
    war.RivalDeclares(Contested);
    war.RivalStacks(Contested, true);
    link.Deliver();
    Open();
    war.Fight(Contested, false);
    link.Deliver();
    game.UntilStill(); // the fight's result plays out, before which the card takes no tap
    const std::string attacker =
        EntityRepository::Get<GvgEntity>()->BattleInfo->BattleLogInfoList().back()->AttackerTeam->PlayerName;
    ASSERT_FALSE(attacker.empty());

    game.Tap("versusCell.detailButtion");
    link.Deliver();
    EXPECT_EQ(war.Heard(WarServer::RequestBattleLog), 1);
    game.Until([] { return ViewDirector::Current().TopView()->Name() == ViewNames::Battle; }, "the replay");
    EXPECT_TRUE(EntityRepository::Get<GvgEntity>()->BattleInfo->BattleResult);
    const auto shown = [&] {
        for (const char* name : {"successEffect.deckNameText", "failedEffect.deckNameText"})
            if (game.FindOrNull(name))
                return std::string(name);
        return std::string();
    };
    game.Until([&] { return !shown().empty(); }, "the replay's result", 300).Advance(2);
    EXPECT_EQ(game.TextOf(shown()), attacker);
    // A war's battle is not the arena's: the log's last line tells of the attacking unit, not of Versus Live.
    EXPECT_TRUE(game.Shows("outshone"));
}

// A battle that her team fought as the defender is watched from her side: her team on the left, starting as it
// entered the battle, and its win read as hers.
TEST_F(GuildWarBattleFlow, HerDefendedWinReplaysAsHerWin)
{
    StackHerTeamBehindTheHolders();
    game.Tap("siteButton");
    war.Fight(Contested, true); // the holder's team falls; the attacker comes out of it wounded
    link.Deliver();
    game.UntilStill();
    war.Fight(Contested, false); // and hers beats it
    link.Deliver();
    game.UntilStill();
    const auto entity = EntityRepository::Get<GvgEntity>();
    const Ref<GvgBattleLogInfo> fought = entity->BattleInfo->BattleLogInfoList().back();
    ASSERT_TRUE(fought->DefenderTeam->IsMineDeck());
    ASSERT_FALSE(fought->IsAttackerWin());

    game.Tap("versusCell.detailButtion");
    link.Deliver();
    game.Until([] { return Top() == ViewNames::Battle; }, "the replay");
    ASSERT_EQ(entity->CurrentViewBattleLogDefenderId, fought->DefenderTeam->PlayerId) << "her battle was asked for";
    const StateContext& context = ComponentLocator::Get<BattleLayer>()->Context();
    const auto replay = entity->BattleInfo->BattleResult.As<GvgBattleDetailResult>();
    const AvatarList left = Where(context.Avatars(), [](const Ref<Avatar>& avatar) { return avatar->IsPlayer; });
    ASSERT_EQ(Count(left), Count(replay->RealtimeBattleResult()->defense_unit_deck->forward_units));
    for (const Ref<Avatar>& avatar : left) {
        EXPECT_EQ(avatar->UserInfo->PlayerId, fought->DefenderTeam->PlayerId) << "her units stand on the left";
        EXPECT_EQ(avatar->CurrentHp, replay->Extra.defense.forward_units.at(avatar->Order).before_hp);
    }
    const auto attackerAvatar = FirstOrDefault(context.Avatars(), [](const Ref<Avatar>& a) { return !a->IsPlayer; });
    ASSERT_TRUE(attackerAvatar);
    EXPECT_LT(attackerAvatar->CurrentHp, attackerAvatar->UserInfo->max_hp) << "the attacker as the last fight left it";
    game.Until([&] { return bool(game.FindOrNull("playerLabel.label")); }, "the gauge");
    EXPECT_EQ(std::pair(game.TextOf("playerLabel.label"), game.TextOf("enemyLabel.label")),
              std::pair(std::string("DEFENCE"), std::string("ATTACK")));

    const auto won = [&] { return bool(game.FindOrNull("successEffect.deckNameText")); };
    game.Until([&] { return won() || game.FindOrNull("failedEffect.deckNameText"); }, "the result", 300).Advance(2);
    ASSERT_TRUE(won()) << "her win reads as a win";
    EXPECT_EQ(game.TextOf("successEffect.deckNameText"), fought->DefenderTeam->PlayerName);
}

// A war battle whose replay the client left in its middle (killed) is taken up again on the next start, over the home,
// as her other battles are: only the venue's log held it. It is watched from the side that she watched it from, and
// closing it leaves the home with its header whole; seen to its end, it is not taken up again.
TEST_F(GuildWarBattleFlow, AReplayLeftInItsMiddleIsTakenUpOverTheHomeOnTheNextStart)
{
    StackHerTeamBehindTheHolders();
    game.Tap("siteButton");
    war.Fight(Contested, true);
    link.Deliver();
    game.UntilStill();
    war.Fight(Contested, false); // her team wins its defence
    link.Deliver();
    game.UntilStill();
    const Ref<GvgBattleLogInfo> fought = EntityRepository::Get<GvgEntity>()->BattleInfo->BattleLogInfoList().back();
    game.Tap("versusCell.detailButtion");
    link.Deliver();
    game.Until([] { return Top() == ViewNames::Battle; }, "the replay").Advance(5);

    game.Launch().StartInTown();
    ASSERT_EQ(game.Stack(),
              (std::vector<std::string>{std::string(ViewNames::TownHome), std::string(ViewNames::Battle)}))
        << "the replay, over the home";
    const StateContext& context = ComponentLocator::Get<BattleLayer>()->Context();
    for (const Ref<Avatar>& avatar :
         Where(context.Avatars(), [](const Ref<Avatar>& avatar) { return avatar->IsPlayer; }))
        EXPECT_EQ(avatar->UserInfo->PlayerId, fought->DefenderTeam->PlayerId) << "her units stand on the left";
    game.Until([&] { return bool(game.FindOrNull("playerLabel.label")); }, "the gauge");
    EXPECT_EQ(game.TextOf("playerLabel.label"), "DEFENCE");
    const auto won = [&] { return bool(game.FindOrNull("successEffect.deckNameText")); };
    game.Until([&] { return won() || game.FindOrNull("failedEffect.deckNameText"); }, "the result", 300).Advance(2);
    ASSERT_TRUE(won()) << "her win reads as a win";
    EXPECT_EQ(game.TextOf("successEffect.deckNameText"), fought->DefenderTeam->PlayerName);

    game.Tap("closeButton").Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
    EXPECT_NO_THROW(game.PointOn("chat")) << "the header's buttons, as the home shows them";

    game.Launch().StartInTown();
    EXPECT_EQ(game.Stack(), std::vector<std::string>{std::string(ViewNames::TownHome)});
}

// A battle's card in the log shows each team whole, as many members as the largest venue lets a team bring, with each
// picture beside the others and clear of the versus mark and of the replay's button. A team of four ran its fourth
// picture under the button, and a fifth member had no place.
TEST_F(GuildWarBattleFlow, ACardShowsEachTeamWholeWithEachPictureClearOfTheOthersAndOfItsButton)
{
    constexpr int Hall = 2; // ours, a venue of teams of four
    constexpr size_t FullTeam = 4;
    StackHerTeamBehindTheHolders(FullTeam, Hall);
    game.Tap("siteButton");
    war.Fight(Hall, true); // the holder's team falls
    link.Deliver();
    game.UntilStill();
    war.Fight(Hall, false); // hers meets the attacker
    link.Deliver();
    game.UntilStill();
    ASSERT_EQ(EntityRepository::Get<GvgEntity>()->BattleInfo->BattleLogInfoList().back()->DefenderTeam->Units.size(),
              FullTeam);
    SavePicture("TownGvgBattleStatusWithAFullTeam");
    const auto settings = Table<GvgSiteTypeRequiredUnitSettingData>().All();
    const size_t largest = std::ranges::max(
        Select(settings, [](const auto& row) { return static_cast<size_t>(row->MaximumUnitsRequiredForAction); }));
    const auto card = game.Find<BattleStatusVersusLogCell>("versusCell");
    for (const char* side : {"attackAvatarThumbnails", "defenseAvatarThumbnails"})
        EXPECT_EQ(Count(card->GetComponentsInChildren<BattleStatusAvatarThumbnail>(Inactive::Include),
                        [&](const auto& thumbnail) { return thumbnail->ObjectName() == side; }),
                  largest)
            << side;

    const auto drawn = [](const SceneMember& part) { return ScreenRect(*part.GetRectTransform()); };
    const auto named = [](const SceneMember& cell, std::string_view name) -> const SceneMember& {
        for (const auto& part : cell.GetComponentsInChildren<RectTransform>())
            if (part->ObjectName() == name)
                return *part;
        throw std::runtime_error(fmt::format("no {} in the card", name));
    };
    bool sawAFullTeam = false;
    for (const auto& cell : game.Find("log")->GetTransform()->GetComponentsInChildren<BattleStatusVersusLogCell>()) {
        if (!cell->IsActiveInHierarchy())
            continue;
        const Rect card = drawn(*cell);
        const Rect others[] = {drawn(named(*cell, "detailButtion")), drawn(named(*cell, "versusMark"))};
        std::vector<Rect> pictures;
        for (const char* side : {"attackAvatarThumbnails", "defenseAvatarThumbnails"}) {
            size_t shown = 0;
            for (const auto& thumbnail : cell->GetComponentsInChildren<BattleStatusAvatarThumbnail>())
                if (thumbnail->ObjectName() == side && thumbnail->IsActiveInHierarchy()) {
                    pictures.push_back(drawn(named(*thumbnail, "avatarThumbnail")));
                    ++shown;
                }
            sawAFullTeam = sawAFullTeam || shown == FullTeam;
        }
        for (size_t i = 0; i < pictures.size(); ++i) {
            EXPECT_TRUE(card.Contains(pictures[i].Min()) && card.Contains(pictures[i].Max())) << "picture " << i;
            for (size_t j = i + 1; j < pictures.size(); ++j)
                EXPECT_FALSE(pictures[i].Overlaps(pictures[j])) << "pictures " << i << " and " << j;
            for (const Rect& other : others)
                EXPECT_FALSE(pictures[i].Overlaps(other)) << "picture " << i << " under the button or the mark";
        }
    }
    EXPECT_TRUE(sawAFullTeam) << "her team of four in a card";
}

TEST_F(GuildWarBattleFlow, ASiteThatChangesHandsClosesItsScreensAfterAWaitWithTapsBlocked)
{
    link.Connect();
    war.RivalDeclares(Contested);
    war.RivalStacks(Contested, true);
    for (int i = 0; i < 2; ++i)
        war.RivalStacks(Contested, true);
    link.Deliver();
    Open();
    const auto guilds = [&] {
        return std::pair{game.TextOf("attackTeam.guildNameText"), game.TextOf("defenseTeam.guildNameText")};
    };
    const auto before = guilds();
    ASSERT_FALSE(before.first.empty() || before.second.empty());
    RivalTakesTheSite();
    game.Until([&] { return game.Toasted("The venue has changed hands."); }, "the toast, with no map below to show it");
    EXPECT_TRUE(TapsBlocked());
    EXPECT_EQ(Top(), ViewNames::TownGvgBattleStatus) << "it waits before it closes";

    // While it stands, each panel keeps the guild of the team that it shows.
    EXPECT_EQ(guilds(), before) << "the attackers' guild above the attacking team, the holders' above the holding one";

    // The fight's later notices of the same site start no second wait.
    link.Deliver();
    game.Advance(2); // the one wait's length
    EXPECT_EQ(Top(), ViewNames::TownHome);
    EXPECT_FALSE(TapsBlocked()) << "the wait's end frees the taps";
}

// Two taps on a Close that land before its screen has gone close it once, as one tap does: the replay's, whose venue
// changed hands while it played, down to the map, and the battle status's, back to the map.
TEST_F(GuildWarBattleFlow, TwoTapsOnCloseCloseAsOneDoes)
{
    link.OpenMap();
    const std::vector<std::string> toTheMap = game.Stack();
    ASSERT_EQ(toTheMap.back(), ViewNames::TownGvgMap);
    war.RivalDeclares(Contested);
    for (int i = 0; i < 3; ++i)
        war.RivalStacks(Contested, true);
    link.Deliver();
    Open();
    war.SetPhase(WarServer::Conquer);
    link.Deliver();
    war.Fight(Contested, false);
    link.Deliver();
    game.UntilStill();
    game.Tap("versusCell.detailButtion");
    link.Deliver();
    game.Until([] { return Top() == ViewNames::Battle; }, "the replay");
    RivalTakesTheSite();
    game.Until([&] { return game.FindOrNull("closeButton") && game.Find("closeButton")->IsActiveInHierarchy(); },
               "the replay's Close", 300);
    game.Advance(2.5); // past the change of hands' wait, whose taps are blocked

    const auto tapTwice = [&] {
        const auto close = game.Find<CommonPushButton>("closeButton");
        close->OnClickUp().Invoke();
        close->OnClickUp().Invoke();
        game.Settle().Advance(1);
    };
    tapTwice();
    EXPECT_EQ(game.Stack(), toTheMap) << "the replay goes down to the map, and no further";

    Open();
    ASSERT_EQ(Top(), ViewNames::TownGvgBattleStatus);
    tapTwice();
    EXPECT_EQ(game.Stack(), toTheMap) << "the battle status goes, the map stays";
}

TEST_F(GuildWarBattleFlow, ThePhaseClosesASiteScreenAtNightAtOnceAndAtTheDeclarationsAfterAWait)
{
    struct Case {
        int phase;
        std::string toast;
        bool isAtOnce;
    };
    link.Connect();
    war.RivalDeclares(Contested);
    war.RivalStacks(Contested, true);
    link.Deliver();
    for (const auto& [phase, toast, isAtOnce] : {Case{WarServer::DeclareWar, "The declarations have opened.", false},
                                                 Case{WarServer::PostConquer, "", true}}) {
        SCOPED_TRACE(phase);
        war.SetPhase(WarServer::Conquer);
        link.Deliver();
        Open();
        ASSERT_EQ(Top(), ViewNames::TownGvgBattleStatus) << "the conquest itself closes nothing";

        war.SetPhase(phase);
        if (isAtOnce) {
            game.Until([] { return Top() == ViewNames::TownHome; }, "the night to close it before a wait", 1);
        } else {
            game.Until([&] { return game.Toasted(toast); }, "the declarations' toast");
            EXPECT_EQ(Top(), ViewNames::TownGvgBattleStatus);
            EXPECT_TRUE(TapsBlocked());
        }
        game.Advance(2.5); // past the wait
        EXPECT_EQ(Top(), ViewNames::TownHome);
        EXPECT_FALSE(TapsBlocked());
    }
}

TEST_F(GuildWarBattleFlow, AReplayTakesTheMusicsPlaceAndTheScreenCatchesUpOnReturn)
{
    link.OpenMap();
    war.RivalDeclares(Contested);
    for (int i = 0; i < 4; ++i) {
        war.RivalStacks(Contested, true);
        war.RivalStacks(Contested, false);
    }
    war.SetPhase(WarServer::Conquer);
    link.Deliver();
    std::vector<std::string> movies;
    Broker::Receive<ManuallyPlayForBgMovie>().Subscribe(
        this, [&](const ManuallyPlayForBgMovie& movie) { movies.push_back(movie.MoviePath); });
    Open();
    EXPECT_EQ(movies, std::vector<std::string>{"Movies/GuildWar/1.usm"}) << "the venue's own loop behind the screen";
    const auto sounds = ComponentLocator::Get<SoundManager>();
    game.Until([&] { return sounds->GetBGMSequencePositionTime(0) > 1500; }, "the conquest's music to play a while");
    const std::string music = sounds->GetBGMFileName(0);

    war.Fight(Contested, false);
    link.Deliver();
    game.UntilStill(); // the fight's result plays out, before which the card takes no tap
    const int64_t left = sounds->GetBGMSequencePositionTime(0);
    game.Tap("versusCell.detailButtion");
    link.Deliver();
    game.Until([] { return Top() == ViewNames::Battle; }, "the replay");

    // Results that come meanwhile wait for the screen to be shown again.
    war.Fight(Contested, true);
    link.Deliver();
    war.Fight(Contested, false);
    link.Deliver();
    ViewDirector::Current().Pop();
    game.Until([] { return Top() == ViewNames::TownGvgBattleStatus; }, "the way back");
    game.Advance(1.5); // the war's music comes back in
    EXPECT_EQ(sounds->GetBGMFileName(0), music) << "the war's music again";
    EXPECT_GE(sounds->GetBGMSequencePositionTime(0), left) << "from where it was, not from its start";
    EXPECT_EQ(movies.size(), 2u) << "and again on return";
    EXPECT_TRUE(
        LogShows("<color=#E2457A>Moonlit Parade fan</color> beat <color=#3F8CE0>Starlight Circle fan</color>."));
    EXPECT_EQ(LogCount("<color=#3F8CE0>Starlight Circle fan</color> beat <color=#E2457A>Moonlit Parade fan</color>."),
              2);

    // The venue's owners are fixed during another replay: the screen closes as it comes back.
    game.Tap("versusCell.detailButtion");
    link.Deliver();
    game.Until([] { return Top() == ViewNames::Battle; }, "the second replay");
    war.ConfirmOwners();
    link.Deliver();
    ViewDirector::Current().Pop();
    game.Until([] { return Top() == ViewNames::TownGvgMap; }, "the battle status to close on return");
}

/// The sound layer's log of effects and voices, in the order played.
class SoundLog {
public:
    SoundLog() { SetLogThreshold(LogSeverity::Debug); }
    ~SoundLog() { SetLogThreshold(LogSeverity::Warning); }

    /// "se gvg_combo" or "voice voice_1_08", one for each play since the last call.
    std::vector<std::string> Take()
    {
        const std::lock_guard lock(mutex);
        return std::exchange(played, {});
    }

private:
    void Hear(std::string_view line)
    {
        const std::lock_guard lock(mutex);
        if (const auto at = line.find("PlaySE clip: "); at != std::string_view::npos)
            played.push_back("se " + std::string(line.substr(at + 13)));
        if (const auto at = line.find(", clip:"); at != std::string_view::npos && line.find("PlayVoice") != line.npos)
            played.push_back("voice " + std::string(line.substr(at + 7)));
    }

    std::mutex mutex;
    std::vector<std::string> played;
    const LogListener listener{[this](LogSeverity, std::string_view line) { Hear(line); }};
};

TEST_F(GuildWarBattleFlow, TheWinnersCountGoesUpWithItsSoundAndAVoiceAtTheFirstWinAndAtEachTen)
{
    link.Connect();
    war.RivalDeclares(Contested);
    for (int i = 0; i < 11; ++i)
        war.RivalStacks(Contested, true);
    link.Deliver();
    Open();
    SoundLog sounds;

    war.Fight(Contested, false);
    game.Until([&] { return static_cast<bool>(game.FindOrNull("attackEffect")); }, "the winner's and loser's pictures");
    link.Deliver();
    game.UntilStill(); // the result's show plays out before the next fight
    EXPECT_EQ(game.TextOf("defenseTeam.comboCounter.countText"), "1 in a row");
    const auto stamina = game.Find("defenseTeam")->GetComponentInChildren<BattleStatusDebuffGauge>();
    const auto bar = stamina->GetComponentInChildren<Image>();
    EXPECT_LT(bar->FillAmount(), 1) << "each step of the count wears the stamina";
    const auto first = sounds.Take();
    EXPECT_TRUE(Contains(first, "se gvg_versus")) << "the winner and loser pictures";
    EXPECT_TRUE(Contains(first, "se gvg_combo"));
    EXPECT_EQ(Count(first, [](const std::string& line) { return line.starts_with("voice"); }), 1)
        << "the first win speaks";

    for (int wins = 2; wins <= 9; ++wins) {
        war.Fight(Contested, false);
        if (wins == 5) {
            // A result over a log that the earlier battles have filled.
            game.Until([&] { return static_cast<bool>(game.FindOrNull("attackEffect")); }, "the pictures");
            game.Advance(0.3);
            SavePicture("TownGvgBattleStatusResult");
        }
        link.Deliver();
        game.UntilStill(); // the result's show plays out before the next fight
    }
    {
        // The log follows its newest line with no text sliced at its window's top: a line of text that the edge cuts
        // fades out, and a versus card that it cuts is clipped by the window, so that what shows starts where the
        // window does, with no more than a faded line of text above it.
        const auto log = game.Find("log");
        const Handle<RectTransform> content = log->GetComponentInChildren<ScrollRect>()->Content();
        const Rect window = ScreenRect(*content->Parent().As<RectTransform>());
        int whole = 0, past = 0;
        float firstShown = window.Min().y, textLine = 0;
        for (const auto& cell : log->GetComponentsInChildren<LogCell>()) {
            if (!cell->IsActiveInHierarchy())
                continue;
            // A line hangs from its top, whatever its own rectangle says.
            const float top = ScreenRect(*cell->GetRectTransform()).Max().y, bottom = top - cell->Height();
            const float alpha = cell->FadeGroup().Alpha();
            if (!cell->IsVersusCard())
                textLine = std::max(textLine, cell->Height());
            if (top > window.Max().y + 8 && bottom < window.Max().y)
                EXPECT_EQ(alpha, cell->IsVersusCard() ? 1 : 0)
                    << "a line that the top edge cuts, " << window.Max().y - bottom << " of it shown";
            if (alpha > 0 && bottom < window.Max().y)
                firstShown = std::max(firstShown, std::min(top, window.Max().y));
            past += top > window.Max().y ? 1 : 0;
            whole += top <= window.Max().y && bottom >= window.Min().y && alpha == 1 ? 1 : 0;
        }
        EXPECT_GE(whole, 3) << "the newest lines stand whole";
        EXPECT_GE(past, 1) << "the log is long enough to reach past its top";
        EXPECT_LE(window.Max().y - firstShown, textLine + 8) << "the band at the window's top that shows nothing";
    }
    const auto within = sounds.Take();
    EXPECT_EQ(Count(within, [](const std::string& line) { return line == "se gvg_combo"; }), 8);
    EXPECT_FALSE(Any(within, [](const std::string& line) { return line.starts_with("voice"); }))
        << "no voice within the first ten";

    war.Fight(Contested, false);
    link.Deliver();
    game.UntilStill(); // the result's show plays out before the next fight
    const auto tenth = sounds.Take();
    EXPECT_TRUE(Contains(tenth, "se gvg10_combo"));
    EXPECT_EQ(Count(tenth, [](const std::string& line) { return line.starts_with("voice"); }), 1);
    EXPECT_EQ(game.TextOf("defenseTeam.comboCounter.countText"), "10 in a row");
    EXPECT_EQ(bar->FillAmount(), 0) << "worn out past the run's limit";
}

TEST_F(GuildWarBattleFlow, ADeckBeatenSlidesOutAndTheNextComesInOnTheOtherGroup)
{
    link.Connect();
    war.RivalDeclares(Contested);
    for (int i = 0; i < 2; ++i)
        war.RivalStacks(Contested, true);
    link.Deliver();
    Open();
    const auto team = game.Find<BattleStatusTeam>("attackTeam");
    const auto groups = team->GetComponentsInChildren<BattleStatusAvatarGroup>(Inactive::Include);
    ASSERT_EQ(groups.size(), 2u);
    const auto shown = [&] { return Where(groups, [](const auto& group) { return group->IsActiveSelf(); }); };
    EXPECT_EQ(shown(), std::vector{groups[0]}) << "one group at a time";

    war.Fight(Contested, false);
    link.Deliver();
    game.Advance(0.1);
    war.Fight(Contested, false);
    link.Deliver();
    game.Until([&] { return shown() == std::vector{groups[1]}; }, "the beaten deck to slide out");
    game.Until(
        [&] {
            return LogCount(
                       "<color=#3F8CE0>Starlight Circle fan</color> beat <color=#E2457A>Moonlit Parade fan</color>.") ==
                   2;
        },
        "both fights' lines");
    EXPECT_EQ(team->TargetAvatarGroup(), groups[1]);
    EXPECT_EQ(shown(), std::vector{groups[1]}) << "the beaten deck slid out and hid";
    EXPECT_EQ(LogCount("<color=#3F8CE0>Starlight Circle fan</color> beat <color=#E2457A>Moonlit Parade fan</color>."),
              2)
        << "the first result, cut short by the second, is still written";
}

TEST_F(GuildWarBattleFlow, TheStaminaButtonOpensTheChosenPagesOfTheWarsTips)
{
    link.Connect();
    war.RivalDeclares(Contested);
    war.RivalStacks(Contested, true);
    link.Deliver();
    Open();
    game.Tap("attackTeam.staminaInformationButton");
    ASSERT_EQ(Top(), ViewNames::TutorialTipsDialog);
    SavePicture("GuildWarStaminaTips");
    const auto tips = ViewDirector::Current().TopView()->Properties.As<TipsPropertiesBase>();
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->Title, "Stamina in the guild war");
    EXPECT_EQ(tips->Pages.size(), 2u) << "the third page is not among the layout's";
    EXPECT_TRUE(tips->IsCommon);
}

TEST_F(GuildWarBattleFlow, TheCountdownsRunOnTheServersClockToTheirEnds)
{
    FixedTime time("2030-06-05 12:00");
    const auto tick = [&](TimeSpan span) {
        time.Advance(span);
        game.Advance(1.1); // the countdowns are redrawn once a second
    };
    link.Connect();
    war.RivalDeclares(Contested);
    link.Deliver();
    Open();
    // The schedule has the conquest from three hours on, its check point half an hour in, its end after an hour.
    EXPECT_EQ(game.TextOf("liveTimer.timerText"), "03:00:00");
    tick(TimeSpan(0, 0, 1));
    EXPECT_EQ(game.TextOf("liveTimer.timerText"), "02:59:59");
    EXPECT_FALSE(game.FindOrNull("title")) << "no conquest yet";
    tick(TimeSpan(3, 0, 0));
    EXPECT_FALSE(game.FindOrNull("liveTimer")) << "hidden at its end";

    war.SetPhase(WarServer::Conquer);
    link.Deliver();
    EXPECT_EQ(game.TextOf("title"), "Until the check point");
    EXPECT_EQ(game.TextOf("timerText"), "00:29:59");
    tick(TimeSpan(0, 30, 0));
    EXPECT_EQ(game.TextOf("title"), "Until the conquest ends") << "past the check point, to the end";
    tick(TimeSpan(0, 30, 0));
    EXPECT_FALSE(game.FindOrNull("title")) << "after the end";
}

TEST_F(GuildWarBattleFlow, TheShortDaysScheduleAskedForInTheDeclarationsHoldsInItsConquest)
{
    FixedTime time("2030-06-05 12:00");
    war.PlayShortDay();
    link.Connect();
    const auto entity = EntityRepository::Get<GvgEntity>();
    ASSERT_EQ(entity->InternalStatus, GvgServerInternalStatus::declare_war);

    // The day's own clock moves the phase, and the client asks the API for nothing more.
    const size_t asked = server.Requests("/api/battle_list/").size();
    time.Advance(TimeSpan(0, 1, 0));
    game.Until([&] { return entity->InternalStatus == GvgServerInternalStatus::conquer; }, "the conquest to begin");
    link.Deliver();
    Open();
    EXPECT_FALSE(game.FindOrNull("liveTimer")) << "the conquest has begun by the schedule that the client holds";
    EXPECT_EQ(game.TextOf("title"), "Until the check point");
    EXPECT_EQ(game.TextOf("timerText"), "03:00:00") << "half of the conquest's six hours";
    EXPECT_EQ(server.Requests("/api/battle_list/").size(), asked);
}

} // namespace
} // namespace Orvel
