#include "base/containers/collections.h"
#include "common/thumbnails/item_thumbnails.h"
#include "tests/support/master_data.h"
#include "tests/support/ui_test.h"
#include "town/member/mission/member_mission_cell.h"
#include "town/member/mission/member_mission_model.h"
#include "view/town_broker.h"

namespace Orvel {
namespace {

/// One cell, shown alone, for missions of the sample's reward groups: 21 gives one item, 22 two.
class MemberMissionCellTest : public UiTest {
public:
    MemberMissionCellTest()
    {
        LoadSampleMasterData();
        cell = Show(R"(<MemberMissionCell at="center"/>)")->GetComponentInChildren<MemberMissionCell>();
        town.Receive<MemberMissionAchievedMessage>().Subscribe(
            this, [this](const MemberMissionAchievedMessage& claim) { claims.push_back(claim.MissionIds); });
    }

    static MemberMissionModel Model(int missionId, SubUnitMissionState state)
    {
        MemberMissionModel model(Table<SubUnitMissionData>().FirstOrDefault(missionId), true);
        model.State = state;
        model.IsBadge = SubUnitMissionData::IsBadge(state);
        return model;
    }

    int ShownRewards() const
    {
        return Count(cell->GetComponentsInChildren<CommonItemTypeThumbnail>(),
                     [](const auto& thumbnail) { return thumbnail->IsActiveInHierarchy(); });
    }

    TownBroker town;
    Handle<MemberMissionCell> cell;
    std::vector<std::vector<int>> claims;
};

TEST_F(MemberMissionCellTest, ACellShowsItsOwnRewardsAndClaimsOnlyWhenAchieved)
{
    using enum SubUnitMissionState;
    cell->Setup(Model(22, Achieved));
    EXPECT_EQ(ShownRewards(), 2);
    EXPECT_TRUE(ui.FindOrNull("badge"));
    ui.Tap("receiveButton");
    EXPECT_EQ(claims, (std::vector<std::vector<int>>{{22}}));

    cell->Setup(Model(21, Received));
    EXPECT_EQ(ShownRewards(), 1) << "the second pooled thumbnail is hidden again";
    EXPECT_FALSE(ui.FindOrNull("badge"));
    EXPECT_TRUE(ui.Shows("Received"));
    ui.Tap("receiveButton");
    EXPECT_EQ(claims.size(), 1u) << "a received mission's button is inert";

    cell->Setup(Model(23, InProgress));
    EXPECT_FALSE(ui.FindOrNull("receiveButton")) << "nothing to claim yet";
}

} // namespace
} // namespace Orvel
