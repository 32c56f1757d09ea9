#include "common/dialogs/common_dialog_properties.h"
#include "masterdata/localization_text.h"
#include "network/entities/cards/equipment_entities.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "town/inventory/remake.h"

namespace Orvel {
namespace {

using namespace Inventory;

/// The sample player's spare pieces 18 and 19 are of grade D (5 remake points each), 20 of grade C (10).
class Remake : public ApiTest {
protected:
    void SetUp() override { SignInSamplePlayer(); }

    static EquipmentList Pieces(std::initializer_list<int> ids)
    {
        EquipmentList pieces;
        for (const int id : ids)
            pieces.push_back(EntityRepository::Get<PlayerEquipmentEntity>()->Get(id));
        return pieces;
    }
};

// The sample's remake bonus is 20 percent on Fridays, cut down after the float product: 20 + 4, 15 + 3.
TEST_F(Remake, TheWeekdayBonusAddsItsShareCutDown)
{
    time.Set("2025-06-15 12:00");
    EXPECT_EQ(RemakePoints(Pieces({18, 19, 20})), 20) << "a Sunday";
    time.Set("2025-06-20 12:00");
    EXPECT_EQ(RemakePoints(Pieces({18, 19, 20})), 24);
    EXPECT_EQ(RemakePoints(Pieces({18, 20})), 18);
}

TEST_F(Remake, TheConfirmationAsksOnlyWhenItMustOrIsToldTo)
{
    EXPECT_FALSE(RemakeConfirmUtility::CheckAndGetRemakeConfirmDialogProperties({}, false));
    const auto asked = RemakeConfirmUtility::CheckAndGetRemakeConfirmDialogProperties({}, true);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->Message(), LocalizationText::Get("RemakeTab-ConfirmMessage"));

    const ExpectedErrors errors("倉庫の装備ではありません。player_equipment_id:1");
    EXPECT_FALSE(EquipmentScoreEvaluater::ExistsEquipableStrongerThan(*Pieces({1})[0])) << "a worn piece";
}

} // namespace
} // namespace Orvel
