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

namespace Orvel {
namespace {

using testing::ElementsAre;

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
    const ExpectedErrors missingRow("存在しないId[9]");
    const ExpectedErrors badRow("不正なミッションデータ");
    std::vector<Mission::CellData> list =
        Select(std::vector{Daily(5, 1, true), Daily(1, 1), Daily(2, 0), Daily(3, 0), Daily(4, 0), Daily(9, 0)},
               Mission::CellDataMaker());
    Mission::SortMissions(list);
    // 1 is the only one achieved; 3 and 4 share an order; 9 has no row and sorts as order 0, never receivable.
    EXPECT_THAT(Select(list, [](const Mission::CellData& data) { return data.Response->mission_id; }),
                ElementsAre(1, 9, 2, 3, 4, 5));
}

TEST_F(MissionRules, AGaugeOfNothingIsEmptyAndPointsDivideAsFloats)
{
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
    const auto stored = [] { return StoredSettings::GetString(StoredSettingsKeys::SevenDaysChallengeTips()); };
    const Handle<SevenDaysTipsManager> tips = ComponentLocator::Create<SevenDaysTipsManager>();
    tips->AddScheduleId(5);
    tips->AddScheduleId(6);
    tips->AddScheduleId(6);
    EXPECT_EQ(stored(), R"({"scheduleIds":[5,6]})");

    const auto home = EntityRepository::Get<HomeEntity>();
    home->OpenedCampaignMissions.clear();
    tips->DeleteExpired();
    EXPECT_TRUE(tips->HasTips(5));

    const auto open = New<MissionListOpenedCampaign>();
    open->schedule_id = 6;
    home->OpenedCampaignMissions = {open};
    tips->DeleteExpired();
    EXPECT_FALSE(tips->HasTips(5));
    EXPECT_TRUE(tips->HasTips(6));
    EXPECT_EQ(stored(), R"({"scheduleIds":[6]})");
}

} // namespace
} // namespace Orvel
