/*
 * Checks how mission lists are joined to their table rows and sorted, how a gauge's fill is
 * computed, and how seen campaign tips are stored and dropped. The list tests turn server entities
 * into cells with CellDataMaker, which finds the row and decides whether the reward is receivable,
 * and then sort the cells in place with SortMissions. One test skips the tables and compares the
 * sort with a plain ordering on random cells. The tips test works on a signed-in player and edits
 * the open campaigns of its HomeEntity between calls.
 */
#include "base/containers/collections.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "network/apis/rewards/mission_records.h"
#include "network/entities/player/home_entity.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "town/mission/mission_cells.h"
#include "town/mission/seven_days_tips_manager.h"

#include <gmock/gmock.h>
#include <limits>
#include <random>

namespace Orvel {
namespace {

using testing::ElementsAre;

// Loads daily rows whose SortOrder differs from the Id, so a list sorted by id would not pass. 3
// and 4 share order 2 to show that equals keep their places.
class MissionRules : public ApiTest {
public:
    MissionRules()
    {
        LoadMasterData(R"(
            [DailyMission]
            Id | SortOrder | AchievedCount | Point
            1  | 3         | 1             | 10
            2  | 1         | 5             | 10
            3  | 2         | 1             | 10
            4  | 2         | 2             | 10
            5  | 1         | 1             | 10
        )");
    }

    // The category matters as much as the id: it selects the table in which the cell's row is
    // looked up.
    static Ref<MissionListEntity> Daily(int id, int achieved, bool received = false)
    {
        const auto entity = New<MissionListEntity>();
        entity->mission_category = ToInt(MissionCategory::daily);
        entity->mission_id = id;
        entity->achieved_count = achieved;
        entity->is_received = received;
        return entity;
    }
};

TEST_F(MissionRules, ListsPutTheReceivableFirstAndTheReceivedLastKeepingTheServersOrderAmongEquals)
{
    const ExpectedErrors missingRow("has no Id[9]");
    const ExpectedErrors badRow("Invalid mission data");
    // 5 has order 1 but is received, so it goes last. 1 has order 3 but has reached its count of
    // 1, so it leads. 2 has 0 of 5 and stays among the unfinished.
    std::vector<Mission::CellData> list =
        Select(std::vector{Daily(5, 1, true), Daily(1, 1), Daily(2, 0), Daily(3, 0), Daily(4, 0), Daily(9, 0)},
               Mission::CellDataMaker());
    Mission::SortMissions(list);
    // 1 is the only one achieved; 3 and 4 share an order; 9 has no row and sorts as order 0, never receivable.
    EXPECT_THAT(Select(list, [](const Mission::CellData& data) { return data.Response->mission_id; }),
                ElementsAre(1, 9, 2, 3, 4, 5));
}

TEST_F(MissionRules, ACellOfAListOfTwoCategoriesHasTheRowOfItsOwn)
{
    // Ids 1 and 2 are in both tables, with other orders and counts: the rows of one category never stand for the
    // other's, however the two alternate.
    LoadMasterData(R"(
        [DailyMission]
        Id | SortOrder | AchievedCount | Point
        1  | 3         | 1             | 10
        2  | 1         | 5             | 10
        [CampaignMission]
        Id | SortOrder | AchievedCount | Point
        1  | 2         | 9             | 10
        2  | 4         | 1             | 10
    )");
    const auto campaign = [](int id, int achieved) {
        const auto entity = Daily(id, achieved);
        entity->mission_category = ToInt(MissionCategory::campaign);
        return entity;
    };
    // Each entity has a count of 1, so the row alone decides: daily 1 needs 1 and campaign 2 needs
    // 1, while campaign 1 needs 9 and daily 2 needs 5. With the daily row, campaign 1 would
    // wrongly be receivable.
    std::vector<Mission::CellData> list =
        Select(std::vector{Daily(1, 1), campaign(1, 1), campaign(2, 1), Daily(2, 1)}, Mission::CellDataMaker());
    Mission::SortMissions(list);
    const int daily = ToInt(MissionCategory::daily);
    const int other = ToInt(MissionCategory::campaign);
    // The category is part of the text because both categories have the ids 1 and 2.
    EXPECT_THAT(Select(list,
                       [](const Mission::CellData& data) {
                           return fmt::format("{} {} {} {}", data.Response->mission_category, data.Response->mission_id,
                                              data.SortOrder(), data.IsReceivable);
                       }),
                ElementsAre(fmt::format("{} 1 3 true", daily), fmt::format("{} 2 4 true", other),
                            fmt::format("{} 2 1 false", daily), fmt::format("{} 1 2 false", other)));
}

TEST(MissionOrder, ListsOfAnyOrdersSortAsTheStandardStableSortDoes)
{
    // Orders of one byte, of several, negative and at the ends of the range, each on a list long enough to hold
    // duplicates in every byte; and the lists too short to sort.
    const std::vector<std::pair<int, int>> orderRanges = {
        {0, 9}, {-300, 300}, {0, 1 << 20}, {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}};
    // A fixed seed repeats the same random sequence on each run, so a failing list can be produced
    // again.
    std::mt19937 random(7);
    for (const auto& [lowest, highest] : orderRanges) {
        for (const int size : {0, 1, 2, 3000}) {
            std::uniform_int_distribution<int> orders(lowest, highest);
            std::vector<Mission::CellData> list;
            for (int place = 0; place < size; ++place) {
                const auto entity = New<MissionListEntity>();
                // The id is the place in the unsorted list, so two equal cells that swap places
                // show up in the comparison of ids.
                entity->mission_id = place;
                entity->is_received = random() % 5 == 0;
                list.push_back({entity, Mission::MakeCellRow({{}, {}, orders(random)}), random() % 3 == 0});
            }
            // Taken before SortMissions, which reorders the list itself. False sorts before true,
            // so the received go last, and the negated flag puts the receivable first. A cell here
            // may be both at once; the first key then decides and it stays among the received.
            const std::vector<Mission::CellData> expected = OrderBy(
                list, [](const Mission::CellData& data) { return data.Response->is_received; },
                [](const Mission::CellData& data) { return !data.IsReceivable; }, &Mission::CellData::SortOrder);
            Mission::SortMissions(list);
            const auto ids = [](const std::vector<Mission::CellData>& cells) {
                return Select(cells, [](const Mission::CellData& data) { return data.Response->mission_id; });
            };
            EXPECT_EQ(ids(list), ids(expected)) << "orders " << lowest << " to " << highest << ", " << size << " cells";
        }
    }
}

TEST_F(MissionRules, AGaugeOfNothingIsEmptyAndPointsDivideAsFloats)
{
    // A goal of zero gives an empty gauge whatever the points, with no division. 1 of 3 must be a
    // third, where integer division would give 0.
    EXPECT_EQ(Mission::GaugeFill(0, 0), 0.0f);
    EXPECT_EQ(Mission::GaugeFill(30, 0), 0.0f);
    EXPECT_EQ(Mission::GaugeFill(1, 3), 1.0f / 3.0f);
    EXPECT_EQ(Mission::GaugeFill(100, 100), 1.0f);
}

class SevenDaysTips : public ApiTest {
public:
    SevenDaysTips() { SignInSamplePlayer(); }
};

TEST_F(SevenDaysTips, TipsOfCampaignsThatHaveClosedAreForgottenUnlessNoneIsOpen)
{
    using SevenDaysChallenge::SevenDaysTipsManager;
    // Reads the setting anew on each call, so the checks see what was written and not only what
    // the manager holds in memory.
    const auto stored = [] { return StoredSettings::GetString(StoredSettingsKeys::SevenDaysChallengeTips()); };
    const Handle<SevenDaysTipsManager> tips = ComponentLocator::Create<SevenDaysTipsManager>();
    tips->AddScheduleId(5);
    tips->AddScheduleId(6);
    // Adding 6 a second time must not store it twice.
    tips->AddScheduleId(6);
    EXPECT_EQ(stored(), R"({"scheduleIds":[5,6]})");

    const auto home = EntityRepository::Get<HomeEntity>();
    // With no campaign open at all, DeleteExpired must leave the stored ids alone, so 5 survives
    // here.
    home->OpenedCampaignMissions.clear();
    tips->DeleteExpired();
    EXPECT_TRUE(tips->HasTips(5));

    const auto open = New<MissionListOpenedCampaign>();
    open->schedule_id = 6;
    // Once one campaign is open, ids that are not among the open ones go: 5 is dropped, 6 stays,
    // and the stored text follows.
    home->OpenedCampaignMissions = {open};
    tips->DeleteExpired();
    EXPECT_FALSE(tips->HasTips(5));
    EXPECT_TRUE(tips->HasTips(6));
    EXPECT_EQ(stored(), R"({"scheduleIds":[6]})");
}

} // namespace
} // namespace Orvel
