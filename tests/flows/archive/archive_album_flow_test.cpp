#include "common/badges/archive_badge_manager.h"
#include "common/toast/toast.h"
#include "content/files/raw_asset.h"
#include "core/objects/component_locator.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"
#include "tests/support/game_flow.h"
#include "town/archive/album_properties.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

/// Akane (member 8): her stage movie (her first one is still to find), two voices of twelve, three stills of four.
class ArchiveAlbumFlow : public GameFlow {
public:
    void SetUp() override
    {
        game.StartInTown();
        game.Open(ViewNames::TownArchive);
    }

    void OpenAkane()
    {
        const auto album = New<TownArchiveAlbumDialogProperties>();
        album->SetCharacterId(AkaneId);
        album->SetCharacterName("Akane Hibino");
        game.Open(ViewNames::TownArchiveAlbumDialog, album);
    }
    bool IsMarked(std::string_view badge)
    {
        const auto found = game.FindOrNull(badge);
        return found && found->IsActiveInHierarchy();
    }
    static ArchiveBadgeManager& Badges() { return *ComponentLocator::Get<ArchiveBadgeManager>(); }

    static constexpr int AkaneId = 8;
};

TEST_F(ArchiveAlbumFlow, MoviesPlayAfterTheirDownloadAndTheTrashEmptiesTheDevice)
{
    OpenAkane();
    EXPECT_TRUE(game.Shows("1 / 2"));
    EXPECT_TRUE(game.Shows("Downloaded: 0B"));
    // Nothing is on the device, so Delete offers nothing.
    game.Tap("movieTab.trashButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownArchiveAlbumDialog);
    // Her stage movie marks its cell; the tab's badge follows her own movies alone.
    EXPECT_TRUE(IsMarked("movieTab.gridScroll[1].badge"));
    EXPECT_FALSE(IsMarked("movieBadge"));

    game.Tap("movieTab.gridScroll[1]").UntilView(ViewNames::CommonMovieDownload);
    EXPECT_FALSE(Badges().IsMovieBadgeInfoList(13));
    game.Tap("primaryButton").UntilView(ViewNames::CommonMoviePlayer);
    EXPECT_TRUE(RawAsset::GetFileInfo("Movies/Members/8.usm").Exists);
    game.Back().UntilView(ViewNames::TownArchiveAlbumDialog);
    EXPECT_FALSE(IsMarked("movieTab.gridScroll[1].badge"));
    EXPECT_FALSE(game.Shows("Downloaded: 0B"));

    // Now on the device, it plays at once; the locked one plays nothing.
    game.Tap("movieTab.gridScroll[1]").UntilView(ViewNames::CommonMoviePlayer);
    game.Back().UntilView(ViewNames::TownArchiveAlbumDialog);
    game.Tap("movieTab.gridScroll[0]");
    EXPECT_EQ(game.TopView(), ViewNames::TownArchiveAlbumDialog);

    game.Tap("movieTab.trashButton").UntilView(ViewNames::CommonDialog);
    game.Tap("primaryButton").UntilView(ViewNames::TownArchiveAlbumDialog);
    EXPECT_TRUE(IsShowingToast());
    EXPECT_TRUE(game.Shows("Downloaded: 0B"));
    EXPECT_FALSE(RawAsset::GetFileInfo("Movies/Members/8.usm").Exists);
    game.Tap("movieTab.trashButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownArchiveAlbumDialog);
}

TEST_F(ArchiveAlbumFlow, VoicesAndStillsLoseTheirMarksWhenPlayedOrPicked)
{
    OpenAkane();
    game.Tap("Voices");
    EXPECT_TRUE(game.Shows("2 / 12"));
    game.Tap("voiceTab.gridScroll[2]"); // not obtained
    EXPECT_TRUE(Badges().IsVoiceBadgeInfoList(803));
    game.Tap("voiceTab.gridScroll[0]");
    game.Tap("voiceTab.gridScroll[1]");
    EXPECT_FALSE(IsMarked("voiceBadge"));

    game.Tap("Stills");
    EXPECT_TRUE(game.Shows("3 / 4"));
    EXPECT_TRUE(game.Shows("Curtain Call"));
    EXPECT_TRUE(IsMarked("stillTab.stillArea"));
    EXPECT_FALSE(IsMarked("stillTab.emptyObject"));
    EXPECT_TRUE(Badges().IsStillBadgeInfoList(15)) << "the first pick marks nothing";
    game.Tap("stillTab.gridScroll[2]"); // locked
    EXPECT_TRUE(game.Shows("Backstage Nap"));
    EXPECT_TRUE(Badges().IsStillBadgeInfoList(17));
    game.Tap("stillTab.gridScroll[1]");
    EXPECT_FALSE(Badges().IsStillBadgeInfoList(16));
    EXPECT_TRUE(IsMarked("stillBadge"));

    // The viewer pages through the obtained stills only, and marks each one it shows.
    game.Tap("stillTab.zoomButton").UntilView(ViewNames::TownArchiveStillFullScreen);
    game.Back().UntilView(ViewNames::TownArchiveAlbumDialog);
    EXPECT_FALSE(IsMarked("stillTab.gridScroll[1].badge"));

    // Coming back to the tab picks its first obtained still again.
    game.Tap("Movies");
    game.Tap("Stills");
    EXPECT_TRUE(game.Shows("Curtain Call"));
}

// Hinata (member 2) has no still: her tab says so in place of a blank preview, and offers no zoom, which would open
// nothing.
TEST_F(ArchiveAlbumFlow, AMemberWithoutStillsSaysSoAndOffersNoZoom)
{
    const auto album = New<TownArchiveAlbumDialogProperties>();
    album->SetCharacterId(2);
    album->SetCharacterName("Hinata Morizono");
    game.Open(ViewNames::TownArchiveAlbumDialog, album);
    game.Tap("Stills");
    EXPECT_TRUE(game.Shows("0 / 0"));
    EXPECT_TRUE(game.Shows("There are no stills here yet."));
    EXPECT_FALSE(IsMarked("stillTab.stillArea"));
    EXPECT_FALSE(IsMarked("stillTab.zoomButton"));
    // The saying stands in the middle of the whole tab, not of the empty list's half.
    const Rect tab = ScreenRect(*game.Find("stillTab")->GetRectTransform());
    const Rect saying = ScreenRect(*game.Find("stillTab.emptyObject")->GetRectTransform());
    EXPECT_NEAR(saying.Center().x, tab.Center().x, 1.0f);
    EXPECT_NEAR(saying.Center().y, tab.Center().y, 1.0f);
}

TEST_F(ArchiveAlbumFlow, TheOtherAlbumOpensOnItsStillsAndTheExtraMoviesOnTheirs)
{
    const auto other = New<TownArchiveAlbumDialogProperties>();
    other->SetIsOther(true);
    other->SetIsExtraMovie(true);
    game.Open(ViewNames::TownArchiveAlbumDialog, other);
    EXPECT_TRUE(game.Shows("Prism Productions"));
    EXPECT_TRUE(game.Shows("Prism Hall"));
    // A title that fits its row stands still, where a longer one would scroll.
    const auto title = game.Find<Text>("stillTab.titleText")->GetRectTransform();
    const Vector3 atRest = title->WorldCorners()[0];
    game.Advance(3);
    EXPECT_EQ(title->WorldCorners()[0], atRest);
    game.Back().UntilView(ViewNames::TownArchive);

    // The extra movies, from the archive's top.
    game.Tap("albumButton").UntilView(ViewNames::TownArchiveAlbumDialog);
    EXPECT_TRUE(game.Shows("Prism Grand Prix Trailer"));
    // Without a member's name and count, the size and Delete keep their place at the right, as in her album.
    const Rect list = ScreenRect(*game.Find("movieTab")->GetRectTransform());
    const Rect trash = ScreenRect(*game.Find("movieTab.trashButton")->GetRectTransform());
    EXPECT_NEAR(trash.Max().x, list.Max().x, 1.0f);
    EXPECT_LT(ScreenRect(*game.Find("movieTab.downloadSizeText")->GetRectTransform()).Max().x, trash.x);
    game.Tap("movieTab.gridScroll[0]").UntilView(ViewNames::CommonMovieDownload);
    EXPECT_FALSE(Badges().IsExtraMovieBadgeInfoList(1));
}

} // namespace
} // namespace Orvel
