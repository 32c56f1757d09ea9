#include "common/badges/archive_badge_manager.h"
#include "core/objects/component_locator.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/tables/media/photos.h"
#include "tests/support/game_flow.h"
#include "town/archive/archive_properties.h"
#include "town/archive/still_full_screen_properties.h"

namespace Orvel {
namespace {

/// In the sample, stills 13 (with a credit) and 14 are of no member; 1 to 12 are the memoria cards' stills.
class ArchiveStillsFlow : public GameFlow {
public:
    void OpenArchive()
    {
        const auto top = New<TownArchiveProperties>();
        top->IsFocusOnAnyBadge = false;
        game.Open(ViewNames::TownArchive, top);
    }

    void View(Rows<PhotoData> stills, int selectId)
    {
        const auto viewer = New<TownArchiveStillFullScreenProperties>();
        viewer->SetModels(std::move(stills));
        viewer->SetSelectId(selectId);
        ViewDirector::Current().Push(ViewNames::TownArchiveStillFullScreen, viewer);
        game.Settle();
    }

    static bool IsSeen(int id) { return !ComponentLocator::Get<ArchiveBadgeManager>()->IsStillBadgeInfoList(id); }
    /// While it is hidden, the screen catches every tap.
    bool IsOverlayShown() { return game.FindOrNull("blockButton") == nullptr; }
    std::string Caption() { return game.Find<Text>("titleText")->GetText(); }
    /// The arrows and lamps belong to the overlay: shown while the screen takes no tap of its own.
    bool AreArrowsShown()
    {
        const bool isShown = game.FindOrNull("rightButton") != nullptr;
        EXPECT_EQ(isShown, game.FindOrNull("leftButton") != nullptr);
        EXPECT_EQ(isShown, game.FindOrNull("lamps") != nullptr);
        return isShown;
    }
};

TEST_F(ArchiveStillsFlow, TheViewerStartsAtTheStillAskedForAndGoesRoundMarkingEachSeen)
{
    OpenArchive();
    const auto& photos = Table<PhotoData>();
    View({photos.FirstOrDefault(1), photos.FirstOrDefault(2), photos.FirstOrDefault(3)}, 3);
    EXPECT_TRUE(IsSeen(3)) << "The first still counts as soon as it is shown";
    EXPECT_FALSE(IsSeen(1));
    EXPECT_FALSE(IsOverlayShown()) << "The overlay waits for a tap";
    EXPECT_FALSE(AreArrowsShown()) << "An arrow standing over the screen's own tap would do nothing";

    game.Tap("blockButton");
    EXPECT_TRUE(IsOverlayShown());
    EXPECT_TRUE(AreArrowsShown());
    game.Advance(1.2);
    EXPECT_FALSE(IsOverlayShown()) << "Hidden again 1.3 s after the last touch";
    EXPECT_FALSE(AreArrowsShown());

    // Read while the overlay still stands: it hides 1.3 s after the page has come to rest, and the page's settling
    // already takes most of that while the next still is fetched.
    game.Tap("blockButton").Tap("rightButton");
    EXPECT_TRUE(IsSeen(1)) << "Paging on from the last still comes round to the caller's first";
    EXPECT_EQ(Caption(), Table<PhotoData>().FirstOrDefault(1)->Name);
}

TEST_F(ArchiveStillsFlow, TheViewerOpensOnTheFirstStillForAnIdNotAmongThemAndClosesWithNone)
{
    OpenArchive();
    const auto& photos = Table<PhotoData>();
    View({photos.FirstOrDefault(13), photos.FirstOrDefault(14)}, 99);
    EXPECT_TRUE(IsSeen(13));
    EXPECT_EQ(game.TopView(), ViewNames::TownArchiveStillFullScreen);
    game.Tap("blockButton");
    EXPECT_TRUE(AreArrowsShown()) << "Two stills go round";
    game.Back();
    game.UntilView(ViewNames::TownArchive);

    View({}, 0);
    EXPECT_EQ(game.TopView(), ViewNames::TownArchive) << "With nothing to show it closes at once";
}

TEST_F(ArchiveStillsFlow, TheMemoriaAlbumsBadgeGoesWhenTheViewerHasShownEveryOwnedStill)
{
    OpenArchive();
    game.Tap("memoriaButton").UntilView(ViewNames::TownArchiveAlbumMemoriaDialog);
    ASSERT_TRUE(game.FindOrNull("centerTabBadge"));

    game.Tap("centerContent.gridScroll[1]").Tap("zoomButton").UntilView(ViewNames::TownArchiveStillFullScreen);
    const auto stills = ViewDirector::Current().TopView()->Properties.As<TownArchiveStillFullScreenProperties>();
    for (size_t page = 1; page < stills->Models().size(); ++page) {
        if (!IsOverlayShown())
            game.Tap("blockButton");
        game.Tap("rightButton").Advance(0.6);
    }
    for (const auto& still : stills->Models())
        EXPECT_TRUE(IsSeen(still->Id)) << still->Name;
    game.Back().UntilView(ViewNames::TownArchiveAlbumMemoriaDialog);
    EXPECT_FALSE(game.FindOrNull("centerTabBadge")) << "Nothing is left unseen";
}

} // namespace
} // namespace Orvel
