#include "common/toast/toast.h"
#include "content/files/raw_asset.h"
#include "core/objects/component_locator.h"
#include "tests/support/game_flow.h"
#include "town/tutorial_review/tutorial_review_badge_manager.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

class TutorialReviewFlow : public GameFlow {
public:
    void SetUp() override
    {
        // The versus live's tutorial is still to come, so its movie and tip stay locked.
        server.EditDocument("shared/initialize/player", [](JsonValue& player) {
            std::erase_if(player["player_tutorial_ids"].Items(), [](const JsonValue& id) { return id.Int() == 10; });
        });
        game.StartInTown();
    }

    bool IsMarked(std::string_view badge)
    {
        const auto found = game.FindOrNull(badge);
        return found && found->IsActiveInHierarchy();
    }
    static bool IsOnDevice(const char* movie) { return RawAsset::GetFileInfo(movie).Exists; }

    static constexpr const char* RankingMovie = "Movies/Tutorial/Ranking.usm";
};

TEST_F(TutorialReviewFlow, HandyMoviesLoseTheirMarksWhenWatchedAndTheirDownloadsCanBeDeleted)
{
    // A how-to movie has started since the tab was last looked at.
    EXPECT_TRUE(IsMarked("tutorialReview.badge"));
    game.Tap("tutorialReview").UntilView(ViewNames::TownTutorialReviewDialog);
    EXPECT_FALSE(IsMarked("tutorialReview.badge"));
    EXPECT_TRUE(game.Shows("2 movies")); // the one that starts next year is not listed
    EXPECT_TRUE(game.Shows("Downloaded: 0B"));
    // Nothing is on the device, so Delete offers nothing.
    game.Tap("usefulMovieTab.trashButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownTutorialReviewDialog);
    EXPECT_TRUE(IsMarked("usefulMovieTab.gridScroll[1].badge"));

    // Its file is not on the device: the player opens once the download has been agreed to.
    game.Tap("usefulMovieTab.gridScroll[1]").UntilView(ViewNames::CommonMovieDownload);
    game.Tap("primaryButton").UntilView(ViewNames::CommonMoviePlayer);
    EXPECT_TRUE(IsOnDevice(RankingMovie));
    EXPECT_TRUE(ComponentLocator::Get<TutorialReview::TutorialReviewBadgeManager>()->IsUsefulMovieBadgeOn(2))
        << "marked until the player has closed";
    game.Back().UntilView(ViewNames::TownTutorialReviewDialog);
    EXPECT_FALSE(IsMarked("usefulMovieTab.gridScroll[1].badge"));
    EXPECT_TRUE(IsMarked("usefulMovieTab.gridScroll[0].badge"));
    EXPECT_TRUE(IsMarked("goBadge"));
    EXPECT_FALSE(game.Shows("Downloaded: 0B"));

    game.Tap("usefulMovieTab.trashButton").UntilView(ViewNames::CommonDialog);
    game.Tap("primaryButton").UntilView(ViewNames::TownTutorialReviewDialog);
    EXPECT_TRUE(IsShowingToast());
    EXPECT_TRUE(game.Shows("Downloaded: 0B"));
    EXPECT_FALSE(IsOnDevice(RankingMovie));
    game.Tap("usefulMovieTab.trashButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownTutorialReviewDialog);
}

TEST_F(TutorialReviewFlow, TutorialsPlayOnlyOnceFinishedAndTheirTipsOpen)
{
    game.Tap("tutorialReview").UntilView(ViewNames::TownTutorialReviewDialog);
    game.Tap("Tutorial movies");
    // The first-run movies and the archive's, whose tutorial is done; the versus live's is not.
    EXPECT_TRUE(game.Shows("Unlocked 8 of 9"));
    SavePicture("TownTutorialReviewDialog-Movies");
    game.Tap("movieTab.gridScroll[3]");
    EXPECT_EQ(game.TopView(), ViewNames::TownTutorialReviewDialog);
    game.Tap("movieTab.gridScroll[0]").UntilView(ViewNames::CommonMoviePlayer); // ships with the client
    game.Back().UntilView(ViewNames::TownTutorialReviewDialog);

    game.Tap("Tips");
    EXPECT_TRUE(game.Shows("Unlocked 7 of 8")) << "the backstage's among them";
    SavePicture("TownTutorialReviewDialog-Tips");
    game.Tap("Versus Live");
    EXPECT_EQ(game.TopView(), ViewNames::TownTutorialReviewDialog);
    game.Tap("The archive").UntilView(ViewNames::TutorialTipsDialog);
    game.Back().UntilView(ViewNames::TownTutorialReviewDialog);
}

} // namespace
} // namespace Orvel
