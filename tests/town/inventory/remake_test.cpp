#include "base/json/json.h"
#include "common/dialogs/common_dialog_properties.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/localization_text.h"
#include "network/entities/cards/equipment_entities.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "town/inventory/remake.h"
#include "town/inventory/remake_bundle.h"

namespace Orvel::Inventory {
namespace {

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

    const ExpectedErrors errors("Not equipment in the storehouse. player_equipment_id: 1");
    EXPECT_FALSE(EquipmentScoreEvaluater::ExistsEquipableStrongerThan(*Pieces({1})[0])) << "a worn piece";
}

// A grade that the stored list lacks joins it, so that its tick is kept; a damaged text reads as no settings.
TEST_F(Remake, TheStoredTicksKeepEveryGradeAndSurviveADamagedText)
{
    GradeTypeSettingList list;
    list.Add({1, true});
    list.Update(EquipmentGradeType::c_grade, true);
    list.Update(EquipmentGradeType::d_grade, false);
    ASSERT_EQ(list.Settings().size(), 2u);
    EXPECT_EQ(list.Settings()[1].ToValueTupple(), std::pair(EquipmentGradeType::c_grade, true));
    EXPECT_EQ(ToJson(list), R"({"settings":[{"gradeType":1,"isOn":false},{"gradeType":2,"isOn":true}]})");

    StoredSettings::SetString(StoredSettingsKeys::RemakeBundle, "{\"settings\": [");
    RemakeBundleSettings settings;
    {
        const ExpectedErrors damaged("remake_bundle");
        settings.Load();
    }
    EXPECT_TRUE(settings.SettingList().Settings().empty());
}

} // namespace
} // namespace Orvel::Inventory
