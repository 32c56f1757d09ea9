/*
 * Checks the archive's special stills from the row rules up to the dialogs. Stills are grouped
 * under the name of their issue, cut into rows of three and shown in a list whose picks clear
 * badges and open the full-screen viewer. A filter dialog narrows that list by issue and by
 * member. The row tests call the Archive functions directly, while the others tap through the
 * dialogs and read the collected count, which follows whatever the list currently holds.
 */
#include "base/containers/collections.h"
#include "common/badges/archive_badge_manager.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "masterdata/tables/media/photos.h"
#include "network/entities/player/archive_entity.h"
#include "tests/support/game_flow.h"
#include "town/archive/special_stills.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

class ArchiveSpecialStillsFlow : public GameFlow {
public:
    void SetUp() override
    {
        game.StartInTown();
        game.Open(ViewNames::TownArchive);
    }

    void OpenSpecials() { game.Tap("specialButton").UntilView(ViewNames::TownArchiveSpecialStillDialog); }
    void OpenFilter() { game.Tap("filterButton").UntilView(ViewNames::TownArchiveSpecialStillFilterDialog); }
    static ArchiveBadgeManager& Badges() { return *ComponentLocator::Get<ArchiveBadgeManager>(); }
};

// Needs no running game, since cutting and sizing work on the values passed in. The same still
// fills every place, as just the number per row matters. Seven stills give rows of 3, 3 and 1, and
// six give exactly two, with no empty row after them.
TEST(SpecialStillRows, LongGroupsAreCutIntoRowsOfThreeAndOnlyTheFirstIsTitled)
{
    const Archive::ArchiveStillModel still{New<PhotoData>(), true};
    struct Case {
        int stills;
        std::vector<size_t> rows;
    };
    for (const Case& given : {Case{3, {3}}, Case{7, {3, 3, 1}}, Case{6, {3, 3}}, Case{1, {1}}}) {
        const std::vector<Archive::ArchiveSpecialStillModel> group{
            {false, "Summer", std::vector(static_cast<size_t>(given.stills), still), 0}};
        const auto rows = Archive::SplitIntoChunks(group, 3);
        ASSERT_EQ(rows.size(), given.rows.size()) << given.stills;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].Stills.size(), given.rows[i]);
            EXPECT_EQ(rows[i].IsChunk, i != 0);
            EXPECT_EQ(rows[i].Name, "Summer");
        }
        // A titled row keeps the full height of 210, and a row that carries on a group gets the
        // 150 passed as the last argument.
        const auto sizes = Archive::RowSizes(rows, {600, 210}, 150);
        EXPECT_EQ(sizes.front().y, 210);
        // With a single row, front and back are the same titled row, whose height is 210, so the
        // check for 150 applies from two rows on.
        if (sizes.size() > 1)
            EXPECT_EQ(sizes.back().y, 150);
    }
}

TEST_F(ArchiveSpecialStillsFlow, StillsAreGroupedByIssueAndPickingOneMarksItSeen)
{
    OpenSpecials();
    // The summer issue comes first: its six stills take two rows, the last of them Shiori's as a guest.
    EXPECT_TRUE(game.Shows("Collected 3 / 7"));
    EXPECT_TRUE(game.Shows("No. 026"));
    EXPECT_TRUE(game.Shows("Summer Cover"));
    // True means that the still is still listed as new. Opening the dialog picks one by itself,
    // and that must not count as having seen it.
    EXPECT_TRUE(Badges().IsStillBadgeInfoList(19)) << "the first pick marks nothing";
    // A locked still can be picked and its name read, but it cannot be enlarged.
    game.Tap("No. 022"); // locked
    EXPECT_TRUE(game.Shows("Beach Day"));
    EXPECT_FALSE(game.Find<CommonPushButton>("zoomButton")->IsInteractable());
    game.Tap("No. 013");
    EXPECT_TRUE(game.Shows("Cover Stars"));
    // Picked by a tap and owned, so this one leaves the list of new stills even before the viewer
    // is opened.
    EXPECT_FALSE(Badges().IsStillBadgeInfoList(13));
    game.Tap("zoomButton").UntilView(ViewNames::TownArchiveStillFullScreen);
}

TEST_F(ArchiveSpecialStillsFlow, RowsPutTheNewestNameFirstAndNumbersInTheirOrderAsText)
{
    // Numbers as text: "10" before "9", equals in the order given, and long numbers that share their first eight
    // characters or more. A still whose special name is missing is left out.
    struct Given {
        int id;
        int nameId;
        std::string number;
    };
    const std::vector<Given> given = {
        {13, 1, "9"},  {19, 2, "002"},       {20, 1, "abcdefghij"}, {21, 99, "001"},
        {22, 1, "10"}, {23, 1, "abcdefghi"}, {24, 2, "001"},        {25, 1, "9"},
        {26, 1, "ab"}, {14, 1, "abcdefgh"},  {15, 1, "abcdefghiz"}, {16, 1, "abcdefgh0"},
    };
    Rows<PhotoData> photos;
    for (const Given& still : given) {
        const auto photo = New<PhotoData>();
        photo->Id = still.id;
        photo->SpecialNameId = still.nameId;
        photo->Number = still.number;
        photos.push_back(photo);
    }
    const auto rows = Archive::CreateSpecialStillRows(photos, 3);

    std::vector<int> ids;
    std::vector<std::pair<std::string, bool>> rowHeads;
    const auto archive = EntityRepository::Get<ArchiveEntity>();
    for (const auto& row : rows) {
        rowHeads.emplace_back(row.Name, row.IsChunk);
        for (const auto& still : row.Stills) {
            ids.push_back(still.Still->Id);
            EXPECT_EQ(still.IsPossession, archive->IsPossessionStill(still.Still->Id)) << still.Still->Id;
        }
    }
    // Name 2 comes before name 1, so its numbers "001" and "002" lead as 24 and 19. Under name 1,
    // "10" sorts before "9", 13 stays ahead of 25 because both are "9" and 13 was given first, and
    // "abcdefgh" precedes its longer forms. Still 21 is dropped, as name 99 does not exist. The
    // nine stills of name 1 fill three rows, which makes four rows in all.
    EXPECT_EQ(ids, (std::vector<int>{24, 19, 22, 13, 25, 26, 14, 16, 23, 20, 15}));
    const std::string spring = "Prism Monthly, spring issue", summer = "Prism Monthly, summer issue";
    EXPECT_EQ(rowHeads, (std::vector<std::pair<std::string, bool>>{
                            {summer, false}, {spring, false}, {spring, true}, {spring, true}}));
    // This check and the next make sure that the sample holds both owned and locked stills. Were
    // they all alike, the comparison in the loop could pass with a constant flag.
    EXPECT_TRUE(Any(
        rows, [](const auto& row) { return Any(row.Stills, [](const auto& still) { return still.IsPossession; }); }));
    EXPECT_TRUE(Any(
        rows, [](const auto& row) { return Any(row.Stills, [](const auto& still) { return !still.IsPossession; }); }));
}

TEST_F(ArchiveSpecialStillsFlow, TheFilterIsAppliedCancelledAndKeptOverARelaunch)
{
    OpenSpecials();
    OpenFilter();
    EXPECT_EQ(game.TextOf("possessionText"), "Collected 3 / 7") << "counted as the list counts them";
    game.Tap("Prism Monthly, spring issue");
    // The count in the filter dialog follows the choice at once, before it is applied, and going
    // back drops that choice.
    EXPECT_TRUE(game.Shows("Collected 1 / 1"));
    game.Back().UntilView(ViewNames::TownArchiveSpecialStillDialog);
    EXPECT_TRUE(game.Shows("Collected 3 / 7")) << "cancelled";

    OpenFilter();
    game.Tap("Prism Monthly, spring issue");
    game.Tap("Prism Monthly, spring issue");
    game.Tap("Noa Tsukishiro");
    game.Tap("Akane Hibino");
    game.Tap("Shiori Kanzaki");
    // A summer still each, Noa's collected; the graduate who left after the player began is offered too. Spring on
    // and off again still counts as a change.
    game.Tap("Apply").UntilView(ViewNames::TownArchiveSpecialStillDialog);
    EXPECT_TRUE(game.Shows("Collected 1 / 3"));
    EXPECT_TRUE(game.Find<CommonPushButton>("filterButton")->IsOn());

    game.Launch().StartInTown();
    game.Open(ViewNames::TownArchive);
    OpenSpecials();
    EXPECT_TRUE(game.Shows("Collected 1 / 3"));

    // A choice that matches nothing shows the notice.
    OpenFilter();
    // The three members are still chosen from before the relaunch. Spring's single still is none
    // of theirs, so issue and members together leave 0 of 0.
    game.Tap("Prism Monthly, spring issue");
    EXPECT_TRUE(game.Shows("Collected 0 / 0"));
    game.Tap("Apply").UntilView(ViewNames::TownArchiveSpecialStillDialog);
    EXPECT_TRUE(game.Find("alertMessage")->IsActiveInHierarchy());
    EXPECT_FALSE(game.Find<CommonPushButton>("zoomButton")->IsInteractable());
}

} // namespace
} // namespace Orvel
