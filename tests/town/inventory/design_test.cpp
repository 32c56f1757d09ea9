#include "base/containers/collections.h"
#include "masterdata/localization_text.h"
#include "network/apis/cards/equipment_filters.h"
#include "network/entities/cards/equipment_entities.h"
#include "tests/support/api_test.h"
#include "town/inventory/design.h"

namespace Orvel {
namespace {

using namespace Inventory;

/// The sample's designs cost 200, 500, 500 and 1,000 remake points.
class Design : public ApiTest {
protected:
    void SetUp() override { SignInSamplePlayer(); }

    static void FillInventory()
    {
        const auto pieces = EntityRepository::Get<PlayerEquipmentEntity>();
        pieces->UpdateMaxCount(Count(InInventory(pieces->Equipments())), 0);
    }
};

// The first piece at the dearest price, the rest at the cheapest, and never more than the room.
TEST_F(Design, ABulkDesignMakesWhatThePointsAndTheRoomAllow)
{
    struct Case {
        int64_t points, room, most;
    };
    for (const auto& [points, room, most] :
         {Case{1000, 50, 1}, Case{1199, 50, 1}, Case{1200, 50, 2}, Case{5000, 50, 21}, Case{5000, 3, 3}})
        EXPECT_EQ(BulkDesignMost(points, room), most) << points << " points, room for " << room;
    EXPECT_EQ(BulkDesignNeed(), 1000);
}

TEST_F(Design, AFullInventoryStopsBothMakesAndItsLineFollowsAShortage)
{
    DesignTabModel model(200, BulkDesignNeed());
    model.UpdateExecutable(1000);
    EXPECT_TRUE(model.Executable);
    EXPECT_TRUE(model.BulkExecutable);
    model.UpdateExecutable(999);
    EXPECT_TRUE(model.Executable);
    EXPECT_FALSE(model.BulkExecutable);
    EXPECT_EQ(model.WarningToastMessage(true), "Crafting many needs at least 1,000 remake points.");

    FillInventory();
    model.UpdateExecutable(5000);
    EXPECT_FALSE(model.Executable);
    EXPECT_FALSE(model.BulkExecutable);
    const std::string full = LocalizationText::Get("InventoryMaxMessage");
    EXPECT_EQ(model.WarningToastMessage(false), full) << "no leading line break";
    model.UpdateExecutable(100);
    EXPECT_EQ(model.WarningToastMessage(false), LocalizationText::Get("RemakePointShortenMessage") + "\n" + full);
}

} // namespace
} // namespace Orvel
