#include "base/containers/collections.h"
#include "masterdata/cards/equipment_set.h"
#include "tests/support/api_test.h"
#include "tests/support/master_data.h"
#include "town/equipment/equipment_member_dialogs.h"

namespace Orvel {
namespace {

using Equipment::EquipmentTargetMemberCell;

class EquipmentTargetMembers : public ApiTest {
protected:
    static std::vector<int> AvatarIds(int equipmentId)
    {
        return Select(Equipment::TargetMembers(equipmentId), &EquipmentTargetMemberCell::Model::AvatarId);
    }
};

// Aoi's microphone with a row for Hinata first, then Aoi, then Hinata again: each sub unit's avatars once, in the order
// in which it first appears, each block by rarity.
TEST_F(EquipmentTargetMembers, EachSubUnitComesOnceInItsFirstPlaceWithItsAvatarsByRarity)
{
    LoadSampleMasterData(R"(
[EquipmentExclusiveEffect]
Id | EquipmentId>Equipment | TargetMainUnitType | TargetSubUnitId>SubUnit | TargetParameter | AddType | Value
1 | 21 | 0 | 202 | attack | ratio | 0.2
2 | 21 | 0 | 201 | max_hp | add | 1500
3 | 21 | 0 | 202 | critical | add | 300
)");
    const auto rows = Equipment::TargetSubUnitRows(21);
    EXPECT_EQ(Select(rows, &EquipmentExclusiveEffectData::Id), (std::vector{1, 3, 2}));
    // Hinata's are a rare, a super rare and an ultra rare; Aoi's a rare and a super super rare.
    EXPECT_EQ(AvatarIds(21), (std::vector{2021, 126201041, 2022, 2011, 2012}));
    const auto models = Equipment::TargetMembers(21);
    EXPECT_EQ(models.front().RarityText(), ToName(AvatarRarity::r));
}

TEST_F(EquipmentTargetMembers, APieceForAMainUnitTypeListsItsAvatarsAndOneWithoutRowsNobody)
{
    // The sample's piece 24 is for every strength-type main unit.
    const auto models = Equipment::TargetMembers(24);
    ASSERT_FALSE(models.empty());
    for (const auto& model : models) {
        EXPECT_EQ(model.UnitType, UnitType::strength);
        EXPECT_EQ(model.Rarity, AvatarRarity::none);
        EXPECT_EQ(model.RarityText(), "");
    }
    EXPECT_TRUE(Equipment::TargetMembers(25).empty()) << "a piece that is exclusive to nobody";
}

} // namespace
} // namespace Orvel
