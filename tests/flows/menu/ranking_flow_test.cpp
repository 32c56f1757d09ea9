#include "base/json/json.h"
#include "common/arguments/other_player_profile_properties.h"
#include "engine/ui/graphics/text.h"
#include "network/api_request_task.h"
#include "network/apis/guild/friend.h"
#include "tests/flows/newcomer_sign_up.h"
#include "tests/support/game_flow.h"
#include "view/view_director.h"
#include "view/view_names.h"

#include <gmock/gmock.h>

#include <set>

namespace Orvel {
namespace {

constexpr std::string_view PlayersPath = "/api/worldgroup_ranking/player_ranking";

/// The stand-in ranks a hundred players a list: over every member, the players she knows where their power puts them
/// and the others fitted around her; outside the places for strength; a list of one type or member ranks her strongest
/// unit of it, 37th, and one of which she holds none leaves her out.
class RankingFlow : public GameFlow {
public:
    void OpenFromMenu()
    {
        game.StartInTown();
        game.Tap("menu").Tap("ranking").UntilView(ViewNames::TownRanking);
    }

    JsonValue LastPlayersBody() const { return server.LastBody(PlayersPath); }

    /// The players' list's cell of hers, scrolled to, or empty when the list has none.
    std::string OwnCell()
    {
        for (int turn = 0; turn < 150; ++turn) {
            for (int index = 0; index < 100; ++index) {
                const std::string cell = "totalPowerScroll[" + std::to_string(index) + "]";
                if (game.FindOrNull(cell + ".playerName") && game.TextOf(cell + ".playerName") == "Producer") {
                    game.Wheel("totalPowerScroll", -1);
                    return cell;
                }
            }
            game.Wheel("totalPowerScroll", -1);
        }
        return {};
    }
    size_t PlayersRequests() const { return server.Requests(PlayersPath).size(); }
};

TEST_F(RankingFlow, FromTheMenuThePlayersDeckPowerAndItsFilters)
{
    OpenFromMenu();
    EXPECT_EQ(PlayersRequests(), 1u);
    EXPECT_EQ(LastPlayersBody(), JsonValue::Parse(R"({"character_id": 0, "ranking_type": 1, "unit_type": 0})"));
    EXPECT_EQ(game.TextOf("myNameText"), "Producer");
    EXPECT_EQ(game.TextOf("myDataFirst.titleText"), "Total power");
    EXPECT_EQ(game.TextOf("myDataFirst.bodyText"), "[New Center] Aoi Kirisawa");
    EXPECT_THAT(game.TextOf("myDataFirst.rankText"), testing::MatchesRegex("[1-9][0-9]?")) << "a place in the list";
    EXPECT_FALSE(game.FindOrNull("myDataSecond")) << "one record, one row";
    EXPECT_EQ(game.TextOf("totalPowerScroll[0].rank"), "1");

    // A unit type asks again with the tab and member kept; outside the places the border shows.
    game.Tap("unitTypeStrengthButton");
    EXPECT_EQ(LastPlayersBody(), JsonValue::Parse(R"({"character_id": 0, "ranking_type": 1, "unit_type": 1})"));
    EXPECT_EQ(game.TextOf("myDataFirst.titleText"), "Total power (Strength)");
    EXPECT_EQ(game.TextOf("myDataFirst.rankText"), "Below 100th");
    game.Tap("unitTypeStrengthButton");
    EXPECT_EQ(PlayersRequests(), 2u) << "the type shown asks nothing";

    // Of a type, her strongest unit of it, with the power that her members' list shows for her: Sakura's 7,157.
    game.Tap("unitTypeIntelligenceButton");
    EXPECT_EQ(game.TextOf("myDataFirst.rankText"), "37");
    EXPECT_EQ(game.TextOf("myDataFirst.pointText"), "7,157");

    // The rank tab keeps the unit type.
    game.Tap("tabPersonalRankButton");
    EXPECT_EQ(LastPlayersBody(), JsonValue::Parse(R"({"character_id": 0, "ranking_type": 2, "unit_type": 3})"));
    EXPECT_TRUE(game.Find("rankScroll")->IsActiveInHierarchy());

    // A member from the member dialog reloads the list and the summary, named on the filter.
    game.Tap("filterButton").UntilView(ViewNames::CommonMemberSelectDialog);
    game.Tap("Hinata Morizono");
    ASSERT_EQ(game.TopView(), ViewNames::TownRanking);
    EXPECT_EQ(LastPlayersBody(), JsonValue::Parse(R"({"character_id": 2, "ranking_type": 2, "unit_type": 3})"));
    EXPECT_EQ(game.TextOf("filterLabel"), "Hinata Morizono");
    EXPECT_EQ(game.TextOf("myDataFirst.rankText"), "Not taking part") << "her Hinata is of agility";
    EXPECT_EQ(game.TextOf("myDataFirst.pointText"), "—");
}

TEST_F(RankingFlow, TheGuildRankingHeadsWithThePlayersGuild)
{
    OpenFromMenu();
    game.Tap("guildButton");
    EXPECT_EQ(server.LastBody("/api/worldgroup_ranking/guild_ranking"),
              JsonValue::Parse(R"({"character_id": 0, "ranking_type": 1})"));
    EXPECT_EQ(game.TextOf("guildNameText"), "Starlight Circle");
    EXPECT_FALSE(game.FindOrNull("myNameText"));
    EXPECT_EQ(game.TextOf("myDataFirst.titleText"), "Total power");

    game.Tap("tabGuildLevelButton");
    EXPECT_EQ(server.LastBody("/api/worldgroup_ranking/guild_ranking")["ranking_type"].Int(), 2);
    EXPECT_EQ(game.TextOf("myDataSecond.titleText"), "Guild level");
    EXPECT_EQ(game.TextOf("myDataSecond.bodyText"), "");
    // Her guild stands where its own figures put it: 275,890 power from its four members, behind the leading ranked
    // guilds, ahead of those whose members are of low rank, and level 3 after the ten guilds of each level above.
    EXPECT_EQ(game.TextOf("myDataFirst.rankText"), "7");
    EXPECT_EQ(game.TextOf("myDataSecond.rankText"), "81") << "after the ranked guilds of level 3";
    EXPECT_EQ(game.TextOf("guildLevelScroll[0].rank"), "1");

    game.Tap("personalButton");
    EXPECT_EQ(game.TextOf("myNameText"), "Producer") << "the player's own header comes back";
}

TEST_F(RankingFlow, ARankedGuildOpensItsInformationOnEveryTabAndOneThatIsGoneOnlyItsBox)
{
    const std::string DetailPath = "/api/guild/detail";
    OpenFromMenu();
    game.Tap("guildButton");
    const std::string name = game.TextOf("guildTotalPowerScroll[0].guildName");
    game.Tap("guildTotalPowerScroll[0].guildThumbnail").UntilView(ViewNames::TownGuildInformationDialog);
    EXPECT_EQ(server.LastBody(DetailPath)["guild_id"].Int(), 101) << "the first of the ranked guilds, the strongest";
    EXPECT_TRUE(game.Shows(name));
    SavePicture("TownGuildInformationDialogOfARankedGuild");
    game.Back().UntilView(ViewNames::TownRanking);

    // The level's tab is headed by a guild of level 10, whose information opens as well.
    game.Tap("tabGuildLevelButton");
    const std::string head = game.TextOf("guildLevelScroll[0].guildName");
    game.Tap("guildLevelScroll[0].guildThumbnail").UntilView(ViewNames::TownGuildInformationDialog);
    EXPECT_EQ(server.LastBody(DetailPath)["guild_id"].Int(), 101);
    EXPECT_TRUE(game.Shows(head));
    game.Back().UntilView(ViewNames::TownRanking);

    // A guild gone meanwhile: the box of the error, and back to the list, with no request after it.
    server.FailNext(DetailPath, 400, "Orvel.Guild.GuildNotFoundError");
    game.Tap("guildLevelScroll[1].guildThumbnail").UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("That guild could not be found."));
    game.Tap("primaryButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownRanking);
    EXPECT_EQ(server.Requests(DetailPath).size(), 3u);
}

TEST_F(RankingFlow, TheProduceRankingShowsTheDeckPowerAndTheStageReached)
{
    OpenFromMenu();
    const std::string place = game.TextOf("myDataFirst.rankText");
    game.Tap("produceButton");
    EXPECT_EQ(server.LastBody("/api/worldgroup_ranking/produce_ranking"), JsonValue::Parse(R"({"ranking_type": 1})"));
    EXPECT_TRUE(game.Shows("Lessons"));
    EXPECT_FALSE(game.Shows("Deck power")) << "only the display's own tabs";
    // Her deck power as the players' ranking tells it, and the place that her seventh stage gives her: nobody of her
    // group has gone further, and she got there first.
    EXPECT_EQ(game.TextOf("myDataFirst.titleText"), "Total power");
    EXPECT_EQ(game.TextOf("myDataFirst.bodyText"), "[New Center] Aoi Kirisawa");
    EXPECT_EQ(game.TextOf("myDataFirst.rankText"), place);
    EXPECT_EQ(game.TextOf("myDataSecond.titleText"), "Stage reached");
    EXPECT_EQ(game.TextOf("myDataSecond.bodyText"), "Rooftop Garden");
    EXPECT_EQ(game.TextOf("myDataSecond.rankText"), "1");
    EXPECT_FALSE(game.TextOf("stageScroll[0].stageProgressValue").empty());

    game.Tap("tabProduceLessonButton");
    EXPECT_EQ(server.LastBody("/api/worldgroup_ranking/produce_ranking"), JsonValue::Parse(R"({"ranking_type": 2})"));
    EXPECT_EQ(game.TextOf("myDataSecond.titleText"), "Lesson reached");
    EXPECT_EQ(game.TextOf("myDataSecond.rankText"), "91");
    EXPECT_TRUE(game.Find("lessonScroll[0].lessonProgressRoot")->IsActiveInHierarchy());

    game.Tap("personalButton");
    EXPECT_EQ(LastPlayersBody()["ranking_type"].Int(), 1) << "a display starts on its first tab";
    EXPECT_EQ(game.TextOf("myNameText"), "Producer");
}

// A ranked producer's profile says she cleared the stage, or the lesson stage, that her row says she reached.
TEST_F(RankingFlow, AProducersProfileTellsTheStageThatHerRowTells)
{
    OpenFromMenu();
    game.Tap("produceButton");
    struct Tab {
        const char* button;
        const char* cell;
        const char* line;
    };
    for (const Tab& tab : {Tab{"tabProduceStageButton", "stageScroll[4].stageProgressValue", "produceStageText"},
                           Tab{"tabProduceLessonButton", "lessonScroll[4].lessonProgressValue", "produceLessonText"}}) {
        SCOPED_TRACE(tab.button);
        game.Tap(tab.button).Settle();
        const std::string cell = tab.cell;
        const std::string reached = game.TextOf(cell);
        ASSERT_FALSE(reached.empty());
        game.Tap(cell.substr(0, cell.find('.')) + ".profileThumbnail").UntilView(ViewNames::TownOtherPlayerProfile);
        EXPECT_EQ(game.TextOf(tab.line), reached);
        game.Back().UntilView(ViewNames::TownRanking);
    }
}

TEST_F(RankingFlow, FromAMemberDetailTheListIsFilteredToHerThenTheMenuOpensItUnfiltered)
{
    game.StartInTown();
    game.Tap("footerButtons.member").Tap("Members").UntilView(ViewNames::TownMember);
    game.Tap("icon2").Tap("unitDetailButton").UntilView(ViewNames::TownMemberSubUnitDetail);
    game.Tap("rankingButton").UntilView(ViewNames::TownRanking);
    const JsonValue filtered = LastPlayersBody();
    EXPECT_NE(filtered["character_id"].Int(), 0);
    EXPECT_NE(filtered["unit_type"].Int(), 0) << "her unit type is chosen";
    EXPECT_NE(game.TextOf("filterLabel"), "Everyone");

    ViewDirector::Current().PopAll();
    game.Settle().Tap("menu").Tap("ranking").UntilView(ViewNames::TownRanking);
    EXPECT_EQ(LastPlayersBody(), JsonValue::Parse(R"({"character_id": 0, "ranking_type": 1, "unit_type": 0})"));
}

TEST_F(RankingFlow, TheOwnRowOpensTheOwnProfileWithNoRequest)
{
    OpenFromMenu();
    const std::string own = OwnCell();
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(game.TextOf(own + ".rank"), game.TextOf("myDataFirst.rankText")) << "the place that her banner tells";
    game.Tap(own + ".avatarThumbnailButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownMyProfile);
    EXPECT_TRUE(server.Requests("/api/player/detail").empty());
}

TEST_F(RankingFlow, AnAvatarOpensItsPlayerAsOfTheRowsWorld)
{
    OpenFromMenu();
    // Down the list, the rows on the screen, until one of either world has opened.
    std::set<int> worlds;
    std::set<int> tapped;
    for (int turn = 0; turn < 30 && worlds.size() < 2; ++turn, game.Wheel("totalPowerScroll", -1)) {
        for (int index = 0; index < 100 && worlds.size() < 2; ++index) {
            const std::string button = "totalPowerScroll[" + std::to_string(index) + "].avatarThumbnailButton";
            if (tapped.contains(index) || !game.FindOrNull(button))
                continue;
            try {
                game.Tap(button);
            } catch (const DriverError&) {
                continue; // off the screen for now
            }
            tapped.insert(index);
            ASSERT_EQ(game.TopView(), ViewNames::TownOtherPlayerProfile);
            const int worldId = server.LastBody("/api/player/detail")["world_id"].Int();
            const auto shown = ViewDirector::Current().TopView()->Properties.As<OtherPlayerProfileProperties>();
            ASSERT_TRUE(shown && shown->PlayerDetail);
            EXPECT_EQ(shown->IsOtherWorld, worldId != 1) << "no friend or guild actions across worlds";
            worlds.insert(worldId);
            ViewDirector::Current().Pop();
            game.Settle();
        }
    }
    EXPECT_EQ(worlds, (std::set<int>{1, 2}));
}

// A ranked player is nobody of her lists: the button tells no relation, and a request to her is kept as any other,
// on her profile when it opens again, on the list of requests sent, and by the server that refuses it twice.
TEST_F(RankingFlow, ARequestToARankedPlayerIsKeptWhereverSheIsShown)
{
    OpenFromMenu();
    const auto relation = [&] {
        return std::pair{game.TextOf("friendButton"), game.Find<Icon>("friendButton.face.icon")->GetIcon()};
    };
    using Relation = std::pair<std::string, std::string>;
    const std::string name = game.TextOf("totalPowerScroll[0].playerName");
    game.Tap("totalPowerScroll[0].profileThumbnail").UntilView(ViewNames::TownOtherPlayerProfile);
    EXPECT_EQ(relation(), (Relation{"Add friend", "person_add"}));
    game.Tap("friendButton");
    game.Until([&] { return game.Toasted("Your friend request was sent."); }, "the toast");
    EXPECT_EQ(relation(), (Relation{"Cancel request", "cancel_schedule_send"}));

    game.Back().UntilView(ViewNames::TownRanking);
    game.Tap("totalPowerScroll[0].profileThumbnail").UntilView(ViewNames::TownOtherPlayerProfile);
    EXPECT_EQ(relation(), (Relation{"Cancel request", "cancel_schedule_send"})) << "as the server keeps it";

    FriendRequestRequest again;
    again.target_player_id = server.LastBody("/api/friend/request")["target_player_id"].String();
    again.target_player_world_id = 1;
    QueueRequest(std::move(again));
    game.Until([&] { return game.Toasted("You have already sent that player a request."); }, "the refusal");

    game.Back().Back().UntilView(ViewNames::TownHome);
    game.Tap("other").Tap("friendButton").UntilView(ViewNames::TownFriendDialog).Tap("Sent");
    EXPECT_EQ(game.TextOf("scroll[1].nameText"), name) << "after the one that the sample had sent";
    EXPECT_TRUE(game.TextOf("scroll[1].friendNumberValueText").ends_with("/30")) << "her own friends, of her limit";
}

// A newcomer of another world finds the ranked players in hers, as the sample player finds them in hers: the profile
// opened from the ranking offers her friendship, and her request names them in her world.
TEST_F(RankingFlow, ANewcomerOfAnotherWorldMayBefriendTheRankedPlayers)
{
    SignUpSkippingTheTutorial(game, "Yuna", 1);
    PassTheWelcome(game);
    game.Tap("menu").Tap("ranking").UntilView(ViewNames::TownRanking);
    const std::string name = game.TextOf("totalPowerScroll[0].playerName");
    game.Tap("totalPowerScroll[0].profileThumbnail").UntilView(ViewNames::TownOtherPlayerProfile);
    ASSERT_TRUE(game.FindOrNull("friendButton") && game.Find("friendButton")->IsActiveInHierarchy())
        << name << " is of her world";
    EXPECT_EQ(game.TextOf("friendButton"), "Add friend");
    game.Tap("friendButton");
    game.Until([&] { return game.Toasted("Your friend request was sent."); }, "the toast");
    EXPECT_EQ(server.LastBody("/api/friend/request")["target_player_world_id"].Int(), NewWorldId);
    EXPECT_EQ(game.TextOf("friendButton"), "Cancel request");
}

} // namespace
} // namespace Orvel
