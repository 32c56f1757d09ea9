/*
 * Walks the archive's list of event lives through the running game, then checks the function that
 * builds that list on its own. The fixture locks one song in the server's player data and stops on
 * the list view, where both tests begin. The first test taps cells and reads the properties that
 * the opened scene was given. The second calls the builder directly, changing the owned songs and
 * the server's clock between calls to see which lives come and go.
 */
#include "base/containers/collections.h"
#include "common/badges/archive_badge_manager.h"
#include "common/toast/toast.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "masterdata/tables/media/music.h"
#include "media/live_demo/live_demo_scene_properties.h"
#include "network/entities/player/player_set_list_entity.h"
#include "stage/dance/dance_scene_manager.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "town/archive/event_live_demo.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

class ArchiveEventLiveFlow : public GameFlow {
public:
    // The edit comes before the start, so that the game loads a player who already lacks the song.
    void SetUp() override
    {
        // The third song is not the player's: its live is locked.
        server.EditDocument("shared/initialize/player", [](JsonValue& player) {
            std::erase_if(player["possession_music_ids"].Items(), [](const JsonValue& id) { return id.Int() == 3; });
        });
        game.StartInTown();
        game.Open(ViewNames::TownArchive);
        game.Tap("eventLiveButton").UntilView(ViewNames::TownArchiveEventLiveDemo);
    }

    // Taps a cell and returns the properties of the live scene it opens. A download prompt on the
    // way is accepted inside the polled condition, so the wait works whether or not one appears.
    Ref<LiveDemoSceneProperties> PlayUntilTheScene(std::string_view cell)
    {
        game.Tap(cell);
        game.Until(
            [&] {
                if (game.TopView() == ViewNames::CommonDownload)
                    game.Tap("primaryButton");
                return game.TopView() == ViewNames::CommonLiveDemoScene;
            },
            "the live demo");
        return ViewDirector::Current().TopView()->Properties.As<LiveDemoSceneProperties>();
    }
    static ArchiveBadgeManager& Badges() { return *ComponentLocator::Get<ArchiveBadgeManager>(); }
};

// Newest first: the live take of the debut single, which no one has to own, then the locked third song.
TEST_F(ArchiveEventLiveFlow, ALockedSongToastsAndAnOpenOneIsPerformedByTheChosenMembers)
{
    // Cells run 6, 3, 2, 1 by live id, so cell 1 is the locked live 3 and cell 2 is live 2.
    game.Tap("gridScroll[1]");
    EXPECT_TRUE(IsShowingToast());
    EXPECT_EQ(game.TopView(), ViewNames::TownArchiveEventLiveDemo);

    EXPECT_TRUE(Badges().IsNewEventLiveBadgeInfoList(2));
    EXPECT_TRUE(game.FindOrNull("gridScroll[2].badge"));
    const auto own = PlayUntilTheScene("gridScroll[2]");
    EXPECT_EQ(own->EventLiveDemoId(), 2);
    EXPECT_FALSE(own->IsUseEventDeck());
    EXPECT_FALSE(Badges().IsNewEventLiveBadgeInfoList(2));
    // The stage must load and its opening end before tapScreen exists to be tapped.
    game.Until([] { return ComponentLocator::Get<DanceSceneManager>()->IsLoaded(); }, "the stage");
    game.Until([&] { return game.FindOrNull("tapScreen") != nullptr; }, "the stage's opening to end");
    game.Tap("tapScreen").Tap("closeButton");
    game.UntilView(ViewNames::TownArchiveEventLiveDemo);
    EXPECT_FALSE(game.FindOrNull("gridScroll[2].badge"));

    // A song that is nobody's item plays for everyone, and so is never new.
    EXPECT_TRUE(game.FindOrNull("gridScroll[0].playIconObject"));
    EXPECT_FALSE(game.FindOrNull("gridScroll[0].badge"));
    game.Tap("Your event deck");
    const auto deck = PlayUntilTheScene("gridScroll[0]");
    EXPECT_EQ(deck->EventLiveDemoId(), 6);
    EXPECT_TRUE(deck->IsUseEventDeck());
}

TEST_F(ArchiveEventLiveFlow, SongsNotOutYetOrNoLongerLicensedAndBrokenDemosAreLeftOut)
{
    // Stays in scope for the whole test, since each build of the list meets the row with song 999
    // again.
    const ExpectedErrors missing("has no song 999");
    auto demos = Table<EventLiveDemoData>().All();
    const auto broken = New<EventLiveDemoData>();
    broken->Id = 99;
    broken->BattleMusicId = 999;
    demos.push_back(broken);
    // Rebuilds the list at each call, so a later call sees songs gained since; models below keeps
    // the first result.
    const auto ids = [&] {
        return Select(Archive::CreateEventLiveDemoModels(demos), [](const auto& model) { return model.Id; });
    };

    // Summer Promise is out in July; Winter Letter's licence ran out in May, and the player never had it.
    const auto models = Archive::CreateEventLiveDemoModels(demos);
    EXPECT_EQ(ids(), (std::vector<int>{6, 3, 2, 1}));
    EXPECT_TRUE(models[0].IsUnlocked) << "not the player's, but nobody's item";
    EXPECT_FALSE(models[0].IsBadge) << "a song not possessed is never new";
    EXPECT_FALSE(models[1].IsUnlocked);
    EXPECT_EQ(models[2].Title, "Midnight Parade") << "an empty override name falls back to the song's title";

    // A player who has the expired song keeps its live.
    EntityRepository::Get<PlayerSetListEntity>()->PossessionMusicIds.insert(5);
    EXPECT_EQ(ids(), (std::vector<int>{6, 5, 3, 2, 1}));

    const auto now = ServerDateTime::Now();
    ServerDateTime::SetResponseDateTime(DateTimeOffset::Parse("2030-07-01T12:00:00+09:00"));
    const auto july = Archive::CreateEventLiveDemoModels(demos);
    // The clock goes back before the checks, because a failed ASSERT leaves the test at once.
    ServerDateTime::SetResponseDateTime(now);
    // Five lives from before plus the July one, which stands third; the size is asserted first to
    // make index 2 valid.
    ASSERT_EQ(july.size(), 6u);
    EXPECT_EQ(july[2].Title, "Summer Preview");
    EXPECT_FALSE(july[2].IsUnlocked);
}

} // namespace
} // namespace Orvel
