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
};

TEST_F(ArchiveStillsFlow, TheViewerStartsAtTheStillAskedForAndGoesRoundMarkingEachSeen)
{
    OpenArchive();
    const auto& photos = Table<PhotoData>();
    View({photos.FirstOrDefault(1), photos.FirstOrDefault(2), photos.FirstOrDefault(3)}, 3);
    EXPECT_TRUE(IsSeen(3)) << "The first still counts as soon as it is shown";
    EXPECT_FALSE(IsSeen(1));
    EXPECT_FALSE(IsOverlayShown()) << "The overlay waits for a tap";

    game.Tap("blockButton");
    EXPECT_TRUE(IsOverlayShown());
    game.Advance(1.2);
    EXPECT_FALSE(IsOverlayShown()) << "Hidden again 1.3 s after the last touch";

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
    game.Back();
    game.UntilView(ViewNames::TownArchive);

    View({}, 0);
    EXPECT_EQ(game.TopView(), ViewNames::TownArchive) << "With nothing to show it closes at once";
}

} // namespace
} // namespace Orvel
