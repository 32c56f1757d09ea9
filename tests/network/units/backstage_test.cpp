#include "network/apis/units/backstage.h"
#include "network/entities/units/backstage_entity.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

class Backstage : public ApiTest {
public:
    void SetUp() override
    {
        SignInSamplePlayer();
        backstage = EntityRepository::Get<BackstageEntity>();
    }

    Ref<BackstageEntity> backstage;
};

TEST_F(Backstage, TheGaugeDrainsUnlessItIsPausedOrHasNoEnd)
{
    const struct {
        const char* endAt;
        bool isPaused;
        int points, minutesLeft;
        bool isOut;
    } cases[] = {
        {"$now+30m", false, 25, 30, false}, {"$now+30m", true, 50, 60, false}, {"$now-1m", false, 0, 0, true},
        {"$now-1m", true, 50, 29, false},   {"", false, 50, 0, false},         {"", true, 50, 0, false},
    };
    for (const auto& [endAt, isPaused, points, minutesLeft, isOut] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", endAt, isPaused));
        Apply<BackstageGaugeExtendResponse>(
            fmt::format(R"({{"gauge": {{"calculated_at": "$now-30m", "gauge_end_at": "{}",
            "max_gauge_point": 100, "remaining_gauge_point": 50}}}})",
                        endAt));
        EXPECT_EQ(backstage->Gauge()->GetRemainingPoint(isPaused), points);
        EXPECT_EQ(backstage->Gauge()->GetRemainingTime(isPaused).TotalMinutes(), minutesLeft);
        EXPECT_EQ(backstage->Gauge()->IsOutOfTime(isPaused), isOut);
    }
}

TEST_F(Backstage, TheDrainScalesWhatIsLeftByTheShareOfTimeToCome)
{
    // In single precision the product lands just above 2.5; taking the share away from the rate would land below it.
    Apply<BackstageGaugeExtendResponse>(R"({"gauge": {"calculated_at": "$now-19600s", "gauge_end_at": "$now+2000s",
        "max_gauge_point": 150, "remaining_gauge_point": 27}})");
    EXPECT_EQ(backstage->Gauge()->GetRemainingPoint(false), 3);
}

TEST_F(Backstage, ALunchRaisesTheRateAndTheSlotsAtOnce)
{
    ApplySample<BackstageRequest>();
    const ExpectedErrors inNoSlot("No such subUnitId (212)");
    Apply<BackstageBoxLunchBulkUseResponse>(R"({"gauge": {"$ref": "shared/units/gauge"},
        "box_lunches": [{"box_lunch_id": 1, "calculated_at": "$now-2h", "parameter_up_end_at": "$now"},
                        {"box_lunch_id": 2, "calculated_at": "$now", "parameter_up_end_at": "$now+1h"}],
        "updated_sub_units": [{"sub_unit_id": 212}, {"sub_unit_id": 202, "upped_parameter_value": 50}]})");

    EXPECT_FLOAT_EQ(backstage->GetStatusUpRate(), 1.1f);
    EXPECT_EQ(backstage->GetSlot(202)->ParameterValue(), 60);
    EXPECT_TRUE(backstage->IsUpdatedUnits());
    EXPECT_FALSE(backstage->IsPaused());
    backstage->GetSlot(205)->parameter_value = 60;
    EXPECT_TRUE(backstage->IsPaused());
}

TEST_F(Backstage, WithoutAnEndTheGaugesClockStillRunsForTheBoxLunches)
{
    // The first lunch's effect ended an hour ago; the second's runs for another hour.
    ApplySample<BackstageRequest>();
    Apply<BackstageBoxLunchBulkUseResponse>(R"({"gauge": {"calculated_at": "$now-2h", "gauge_end_at": "",
        "max_gauge_point": 100, "remaining_gauge_point": 50},
        "box_lunches": [{"box_lunch_id": 1, "calculated_at": "$now-3h", "parameter_up_end_at": "$now-1h"},
                        {"box_lunch_id": 2, "calculated_at": "$now-2h", "parameter_up_end_at": "$now+1h"}]})");
    ASSERT_FALSE(backstage->IsPaused());
    const DateTimeOffset gaugeAt = backstage->Gauge()->GetGaugeAt(false);
    EXPECT_TRUE(backstage->BoxLunches()[0]->IsOutOfTime(gaugeAt));
    EXPECT_EQ(backstage->BoxLunches()[1]->GetRemainingTime(gaugeAt).TotalMinutes(), 60);
    EXPECT_FLOAT_EQ(backstage->GetStatusUpRate(), 1.1f);
}

TEST_F(Backstage, TheBadgeLightsWhenTheFoodHasRunOut)
{
    EXPECT_FALSE(backstage->IsBadge());
    Apply<BackstageGaugeExtendResponse>(R"({"gauge": {"calculated_at": "$now-2h", "gauge_end_at": "$now-1h"}})");
    EXPECT_TRUE(backstage->IsBadge());
    EXPECT_EQ(backstage->GetStatusUpRate(), 0);
}

} // namespace
} // namespace Orvel
