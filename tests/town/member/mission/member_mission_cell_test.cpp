/*
 * Shows mission cells in a pooled scrolling list and checks what a cell draws for its state and
 * which taps get through. The fixture loads the master data, builds the list from markup and
 * records the tapped indexes; the test then binds models, steps the frames and inspects or taps
 * cells by path.
 */
#include "base/containers/collections.h"
#include "common/thumbnails/item_thumbnails.h"
#include "tests/support/master_data.h"
#include "tests/support/ui_test.h"
#include "town/member/mission/member_mission_cell.h"
#include "town/member/mission/member_mission_model.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {
namespace {

/// A list of cells for missions of the sample's reward groups: 21 gives one item, 22 two.
class MemberMissionCellTest : public UiTest {
public:
    MemberMissionCellTest()
    {
        LoadSampleMasterData();
        list = Show(R"(<ListView id="list" size="1400 700" at="center" cellPrototype="cell" spacing="14">
                         <MemberMissionCell id="cell"/>
                       </ListView>)")
                   ->GetComponent<InfiniteGridScroll>();
        list->Initialize();
        list->OnCellTapped().Subscribe(this, [this](int index) { taps.push_back(index); });
    }

    // State and badge are overwritten after construction, so a test can pick a state without any
    // player records.
    static MemberMissionModel Model(int missionId, SubUnitMissionState state)
    {
        MemberMissionModel model(Table<SubUnitMissionData>().FirstOrDefault(missionId), true);
        model.State = state;
        model.IsBadge = SubUnitMissionData::IsBadge(state);
        return model;
    }

    // Pooled thumbnails stay under the cell after use, so the active ones are counted rather than
    // all that exist.
    int ShownRewards(std::string_view cell) const
    {
        return Count(ui.Find(cell)->GetComponentsInChildren<CommonItemTypeThumbnail>(),
                     [](const auto& thumbnail) { return thumbnail->IsActiveInHierarchy(); });
    }

    Handle<InfiniteGridScroll> list;
    std::vector<int> taps;
};

TEST_F(MemberMissionCellTest, ACellShowsItsOwnRewardsAndReportsATapOnlyWhenAchieved)
{
    using enum SubUnitMissionState;
    list->Bind<MemberMissionCell>(std::vector{Model(22, Achieved), Model(23, InProgress)});
    Step(3);
    EXPECT_EQ(ShownRewards("list[0]"), 2);
    EXPECT_TRUE(ui.FindOrNull("list[0].badge"));
    ui.Tap("list[0].receiveButton");
    EXPECT_EQ(taps, std::vector{0});
    EXPECT_FALSE(ui.FindOrNull("list[1].receiveButton")) << "nothing to claim yet";

    // Binding again reuses the cell, which goes from two rewards to one and from Achieved to
    // Received.
    list->Bind<MemberMissionCell>(std::vector{Model(21, Received)});
    Step(3);
    EXPECT_EQ(ShownRewards("list[0]"), 1) << "the second pooled thumbnail is hidden again";
    EXPECT_FALSE(ui.FindOrNull("list[0].badge"));
    EXPECT_TRUE(ui.Shows("Received"));
    ui.Tap("list[0].receiveButton");
    // The list of taps was not cleared, so the single 0 is the earlier tap.
    EXPECT_EQ(taps, std::vector{0}) << "a received mission's button is inert";
}

} // namespace
} // namespace Orvel
