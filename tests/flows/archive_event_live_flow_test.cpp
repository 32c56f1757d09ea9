/*
 * Plays event lives from the archive's list and checks how that list is built. A tap on an open
 * song goes through a possible download to the live demo scene, whose properties tell which demo
 * is performed and by which deck. A locked song just raises a toast. The last test builds the
 * models directly, with a demo whose song does not exist.
 */
#include "common/badges/archive_badge_manager.h"
#include "common/toast/toast.h"
#include "core/objects/component_locator.h"
#include "masterdata/tables/media/music.h"
#include "media/live_demo/live_demo_scene_properties.h"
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
    void SetUp() override
    {
        // The third song is not the player's: its live is locked.
        server.EditDocument("shared/initialize/player", [](JsonValue& player) {
            std::erase_if(player["possession_music_ids"].Items(), [](const JsonValue& id) { return id.Int() == 3; });
        });
        // The sign-in loads the player's songs, so the edit above has to be in place before it.
        game.StartInTown();
        game.Open(ViewNames::TownArchive).Advance(1);
        game.Tap("eventLiveButton").UntilView(ViewNames::TownArchiveEventLiveDemo).Advance(1);
    }

    // Taps the cell, then polls: the download view is confirmed if it turns up, and the wait ends
    // once the scene is on top. Both roads, with and without a download, thus end in the same
    // place.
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

TEST_F(ArchiveEventLiveFlow, ALockedSongToastsAndAnOpenOneIsPerformedByTheChosenMembers)
{
    // Newest first.
    game.Tap("gridScroll[0]").Advance(0.2);
    EXPECT_TRUE(IsShowingToast());
    EXPECT_EQ(game.TopView(), ViewNames::TownArchiveEventLiveDemo);

    // The cells run from the newest demo down, so gridScroll[1] is demo 2 and gridScroll[2] is
    // demo 1.
    EXPECT_TRUE(Badges().IsNewEventLiveBadgeInfoList(2));
    EXPECT_TRUE(game.FindOrNull("gridScroll[1].badge"));
    const auto own = PlayUntilTheScene("gridScroll[1]");
    EXPECT_EQ(own->EventLiveDemoId(), 2);
    EXPECT_FALSE(own->IsUseEventDeck());
    EXPECT_FALSE(Badges().IsNewEventLiveBadgeInfoList(2));
    // The scene's view is on top before its stage has loaded, so the stage is awaited before the
    // screen is tapped.
    game.Until([] { return ComponentLocator::Get<DanceSceneManager>()->IsLoaded(); }, "the stage").Advance(3);
    game.Tap("tapScreen").Advance(0.5).Tap("closeButton");
    game.UntilView(ViewNames::TownArchiveEventLiveDemo).Advance(0.5);
    EXPECT_FALSE(game.FindOrNull("gridScroll[1].badge"));

    game.Tap("Your event deck").Advance(0.2);
    const auto deck = PlayUntilTheScene("gridScroll[2]");
    EXPECT_EQ(deck->EventLiveDemoId(), 1);
    EXPECT_TRUE(deck->IsUseEventDeck());
}

TEST_F(ArchiveEventLiveFlow, ADemoWhoseSongIsMissingIsLoggedAndLeftOut)
{
    // Has to stand before the models are created, since the missing song 999 is logged during that
    // call.
    const ExpectedErrors missing("の楽曲 999 が存在しません");
    auto demos = Table<EventLiveDemoData>().All();
    const auto broken = New<EventLiveDemoData>();
    broken->Id = 99;
    broken->BattleMusicId = 999;
    demos.push_back(broken);
    const auto models = Archive::CreateEventLiveDemoModels(demos);
    // Four demos go in and three come out: 99 is left out, and 3 leads as the newest of the rest.
    ASSERT_EQ(models.size(), 3u);
    EXPECT_EQ(models[0].Id, 3);
    EXPECT_EQ(models[1].Title, "Midnight Parade") << "an empty override name falls back to the song's title";
    EXPECT_FALSE(models[0].IsUnlocked);
    EXPECT_TRUE(models[1].IsUnlocked);
}

} // namespace
} // namespace Orvel
