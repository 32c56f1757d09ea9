/*
 * Checks the tutorial tables against small data written as text, and the tip pages against the
 * sample data. Each test loads its tables before it asks anything of them. An ExpectedErrors
 * object names part of an error that the calls after it are meant to log.
 */
#include "base/containers/collections.h"
#include "masterdata/table.h"
#include "masterdata/tables/guides/tutorials.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "tutorial/tasks/tutorial_initialize_task.h"

namespace Orvel {
namespace {

TEST(TutorialTables, FindFilesByTypeAndReportWhatIsMissing)
{
    LoadMasterData(R"(
        [ResourcePaths]
        Key               | Path
        AdventureScenario | Scenarios/{0}

        [TutorialAdv]
        Id | AdvType | FileName
        1  | Deck    | deck

        [TutorialMovie]
        Id | TutorialId | MovieType | FilePath   | IsPreInstall
        1  | 0          | Opening   | first.mp4  | true
        2  | 9          | Opening   | second.mp4 | false

        [Equipment]
        Id
        1

        [InitialEquipments]
        Id | EquipmentId
        1  | 1
        2  | 2
    )");
    // The {0} of the path pattern takes the FileName of the row whose AdvType is Deck.
    EXPECT_EQ(ResourcePath(TutorialAdvType::Deck), "Scenarios/deck");
    EXPECT_EQ(ToPath(TutorialMovieType::Opening), "first.mp4");
    EXPECT_TRUE(ToPathInfo(TutorialMovieType::Opening).isPreInstall);
    // Movie 1 has TutorialId 0 and gives false with no error expected yet; movie 2 names tutorial
    // 9, which has no row, and gives false with an error.
    EXPECT_FALSE(Table<TutorialMovieData>().FirstOrDefault(1)->TutorialAfterSignup());

    const ExpectedErrors noFile("has no tutorial");
    EXPECT_EQ(ResourcePath(TutorialAdvType::Pvp), "");
    EXPECT_EQ(ToPath(TutorialMovieType::Pvp), "");
    const ExpectedErrors noTutorial("Id[9]");
    EXPECT_FALSE(Table<TutorialMovieData>().FirstOrDefault(2)->TutorialAfterSignup());
    // Equipment 1 exists but no level is loaded for it, while equipment 2 has no row, so the two
    // conversions fail with different errors.
    const ExpectedErrors noLevel("A null equipmentLevel");
    EXPECT_FALSE(ToEquipmentEquipment(*Table<InitialEquipmentsData>().FirstOrDefault(1)));
    const ExpectedErrors noEquipment("A null equipment is");
    EXPECT_FALSE(ToEquipmentEquipment(*Table<InitialEquipmentsData>().FirstOrDefault(2)));
}

// A player who meets two tips on different topics, or two pages of one, sees two pictures.
TEST(TutorialTables, EachPageOfTheSampleTipsHasAPictureOfItsOwn)
{
    LoadSampleMasterData();
    std::map<std::string, std::string> pages;
    for (const TutorialTipsPageData& page : Table<TutorialTipsPageData>()) {
        const std::string where = fmt::format("{} page {}", page.TipsId, page.Page);
        // On a clash emplace keeps the first page and returns its entry, so the message can name
        // both pages.
        const auto [shown, isNew] = pages.emplace(page.GetResourcePath(), where);
        EXPECT_TRUE(isNew) << where << " shows the picture of " << shown->second;
    }
    // An empty table would pass the loop without a single check.
    EXPECT_GT(pages.size(), 5u);
}

} // namespace
} // namespace Orvel
